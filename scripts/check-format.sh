#!/usr/bin/env bash
# Fails when clang-format would change a tracked C++ file (the repository's .clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
((${#files[@]} == 0)) && exit 0
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Format these files with: clang-format -i FILES" >&2
  exit 1
fi
