#!/usr/bin/env bash
# Installs, checks that every C and C++ file is formatted by .clang-format, builds with every
# compiler warning an error (here, for Windows and for arm64), runs clang-tidy over the
# program's sources (scripts/tidy.sh), and runs every test: the unit, window, end-to-end and
# fault tests; then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# then a short run of every fuzz target (FUZZ_SECONDS, default 60, all targets at once); the
# Debian package, built and checked without installing it; the Windows build, cross-compiled
# with mingw-w64, with its tests under Wine; last the arm64 build, cross-compiled, with the same
# suite under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh clang libclang-rt-14-dev
bash scripts/check-format.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_WERROR=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build/test
bash scripts/tidy.sh build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

bash scripts/sanitize.sh
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
bash scripts/test_package.sh
bash scripts/test-windows.sh
bash scripts/test-arm64.sh
