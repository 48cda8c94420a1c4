#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and what it depends on.
# Usage: check_package.sh <build dir> <application id>
set -euo pipefail
build=$1
id=$2
cd "$build"
rm -rf package
cpack -G DEB >/dev/null
deb=$(ls package/*.deb)
echo "package: $deb"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/resection ./usr/share/applications/$id.desktop \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml; do
  grep -q " $path\$" <<<"$contents" || { echo "FAIL: $path missing" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in fonts-wine libqt6widgets6 libc6; do
  grep -q "$needed" <<<"$depends" || { echo "FAIL: no dependency on $needed" >&2; exit 1; }
done
