#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; only what is
# missing, so a second run costs nothing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache clang-format
  qt6-base-dev libqt6sql6-ibase
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  fonts-dejavu-core libxlsxwriter-dev
)
# The tests also start a real Firebird server, render PDF pages and read workbooks back.
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(firebird3.0-server xvfb xauth poppler-utils desktop-file-utils unzip)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0
echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Root rights are needed to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
# The server package would try to start a service; there is none to start here.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
