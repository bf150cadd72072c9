#!/usr/bin/env bash
# Cross-compiles trelvo for arm64 Linux with Debian's g++-aarch64-linux-gnu and packs it:
#   out/arm64/trelvo and out/arm64/trelvo-window.so (the program and its window module, side by
#   side as in a portable copy), out/trelvo_VERSION_arm64.deb (scripts/package.sh, with the same
#   contents as the amd64 package). The arm64 libraries are unpacked into build/arm64/sysroot
#   (scripts/arm64-sysroot.sh); build/arm64/build holds the build with its tests, which
#   scripts/test-arm64.sh runs under qemu. BUILD_TYPE (default Release) and TESTS (default ON)
#   choose what build/arm64/build holds; WERROR=ON makes every compiler warning an error (the
#   test scripts set it).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user dpkg-dev
source scripts/arm64-package-settings.sh
bash scripts/arm64-sysroot.sh "$sysroot"

build=build/arm64/build
cmake -S . -B "$build" -G Ninja --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DTRELVO_ARM64_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    -DTRELVO_TESTS="${TESTS:-ON}" -DTRELVO_WERROR="${WERROR:-OFF}" >/dev/null
cmake --build "$build" ${JOBS:+-j "$JOBS"}
mkdir -p out/arm64
cp "$build/app/trelvo" "$build/app/trelvo-window.so" out/arm64/

# The package's dependencies are found by dpkg-shlibdeps in the shlibs and symbols files of the
# arm64 packages that hold the libraries the program links (scripts/arm64-shlibdeps.sh).
bash scripts/arm64-shlibdeps.sh "$sysroot" "$shlibs" "$build/app/trelvo" "$build/app/trelvo-window.so"
PACKAGE_SHLIBDEPS_OPTIONS="$(cat "$shlibs/options")" bash scripts/package.sh | tail -n 1
