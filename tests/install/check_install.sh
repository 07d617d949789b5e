#!/usr/bin/env bash
# The installed program: the menu entry is valid, `cmake --install` puts every file in
# place, and the Debian package names its runtime packages.
set -euo pipefail
src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

desktop-file-validate "$src/packaging/kolvetra.desktop"

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
for f in bin/kolvetra bin/kolvetra-cli share/applications/kolvetra.desktop \
         share/icons/hicolor/scalable/apps/kolvetra.svg share/doc/kolvetra/README.md; do
  [[ -e "$tmp/usr/$f" ]] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$tmp/usr/share/applications/kolvetra.desktop"

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >/dev/null)
deb=$(ls "$tmp"/pkg/*.deb)
info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for p in libqt6widgets6 libqt6sql6-ibase qt6-qpa-plugins libfbclient2 firebird3.0-server-core fonts-dejavu-core libxlsxwriter4; do
  grep -qw -- "$p" <<<"$depends" || { echo "Depends lacks $p: $depends"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/kolvetra ./usr/bin/kolvetra-cli ./usr/share/applications/kolvetra.desktop; do
  grep -q -- " $f\$" <<<"$contents" || { echo "not in the package: $f"; exit 1; }
done
