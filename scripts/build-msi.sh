#!/usr/bin/env bash
# Builds the Windows installer from a built trelvo.exe with wixl (msitools):
#   bash scripts/build-msi.sh VERSION EXE OUTPUT.msi
# scripts/build-windows.sh calls it with the project's version; the installer test builds a
# second one with a lower version to install the real one over it.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 VERSION EXE OUTPUT.msi" >&2
  exit 2
fi
version=$1
executable=$(realpath "$2")
output=$(realpath -m "$3")
cd "$(dirname "$0")/.."
# wixl takes its sources by relative names only.
executable=$(realpath --relative-to=. "$executable")

bash scripts/install-deps.sh wixl

# Every version is a product of its own, so that a newer package removes the older one (a major
# upgrade). The code is derived from the fixed upgrade code and the version, not drawn at
# random: the same version built twice is the same product. A name-based GUID (SHA-1, with the
# version nibble 5 and the variant bits 10xx of RFC 4122).
wxs=packaging/windows/trelvo.wxs
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$wxs")
[ -n "$upgrade_code" ] || { echo "$wxs names no upgrade code" >&2; exit 1; }
hash=$(printf 'trelvo %s x64 %s' "$upgrade_code" "$version" | sha1sum | cut -c1-32)
variant=$(printf '%x' $(((0x${hash:16:1} & 0x3) | 0x8)))
product_code=$(printf '%s-%s-5%s-%s%s-%s' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
  "$variant" "${hash:17:3}" "${hash:20:12}" | tr '[:lower:]' '[:upper:]')

wixl --arch x64 \
  -D Version="$version" \
  -D ProductCode="$product_code" \
  -D Executable="$executable" \
  -D Readme=README.md \
  -D Licence=LICENSE \
  -D Icon=app/windows/res/trelvo.ico \
  -o "$output" "$wxs"
