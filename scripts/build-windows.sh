#!/usr/bin/env bash
# Cross-compiles the native 64-bit Windows build with mingw-w64 and packs the release:
#   out/windows/trelvo.exe, out/trelvo-VERSION-win64.zip (the exe, the README, the licence),
#   out/trelvo-VERSION-x64.msi (the installer of the same files, scripts/build-msi.sh).
# BUILD_TYPE (default Release) and TESTS (default ON) choose what build/windows holds; WERROR=ON
# makes every compiler warning an error (the test scripts set it).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix googletest zip
build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DTRELVO_TESTS="${TESTS:-ON}" \
  -DTRELVO_WERROR="${WERROR:-OFF}" >/dev/null
cmake --build "$build"

version=$(sed -n 's/^project(trelvo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p out/windows
cp "$build/app/trelvo.exe" out/windows/trelvo.exe
x86_64-w64-mingw32-strip out/windows/trelvo.exe
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir "$staging/trelvo-$version"
cp out/windows/trelvo.exe "$staging/trelvo-$version/"
cp README.md "$staging/trelvo-$version/README.md"
cp LICENSE "$staging/trelvo-$version/LICENSE.txt"
rm -f "out/trelvo-$version-win64.zip"
(cd "$staging" && zip -q -r -X "$OLDPWD/out/trelvo-$version-win64.zip" "trelvo-$version")
bash scripts/build-msi.sh "$version" out/windows/trelvo.exe "out/trelvo-$version-x64.msi"
echo "out/windows/trelvo.exe ($(stat -c %s out/windows/trelvo.exe) bytes), out/trelvo-$version-win64.zip, out/trelvo-$version-x64.msi"
