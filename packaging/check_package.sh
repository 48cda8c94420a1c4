#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks what it holds and what it depends on.
# Usage: check_package.sh <build dir> <application id>
set -euo pipefail
build=$1
id=$2
here=$(cd "$(dirname "$0")" && pwd)
cd "$build"
rm -rf package
cpack -G DEB >/dev/null
deb=$(ls package/*.deb)
echo "package: $deb"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/resection ./usr/share/applications/$id.desktop \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/doc/interseccion-inversa/copyright; do
  grep -q " $path\$" <<<"$contents" || { echo "FAIL: $path missing" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in fonts-wine libqt6widgets6 libqt6svg6 libc6; do
  grep -q "$needed" <<<"$depends" || { echo "FAIL: no dependency on $needed" >&2; exit 1; }
done

# The copyright file parses in Debian's machine-readable format, strictly, and gives the
# program the GPL, with a text for every licence it names.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
/usr/bin/python3 "$here/check_copyright.py" "$unpacked/usr/share/doc/interseccion-inversa/copyright"
