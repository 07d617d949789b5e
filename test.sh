#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors, and runs every
# test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --tests
./scripts/check-format.sh
KOLV_WERROR=ON ./scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)"
