#!/usr/bin/env bash
# Configures (once) and builds everything into build/. KOLV_WERROR=ON in the environment makes
# every compiler warning an error (the test script sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [[ -n "${KOLV_WERROR:-}" ]]; then
  cmake -B build -DKOLV_WERROR="$KOLV_WERROR" >/dev/null
fi
cmake --build build -- -j"$(nproc)"
