#!/usr/bin/env bash
# Builds the arm64 Linux build (scripts/build-arm64.sh) and runs its whole test suite under
# qemu-user: the unit tests, the window on Qt's offscreen platform, the real executable end to
# end (the window under a private Xvfb), the fault suite and the kernel tests on NEON; then
# checks the arm64 package as the amd64 one is checked (scripts/test_package.sh). The test
# programs start the arm64 programs they run through the emulator themselves, so no binfmt_misc
# handler is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

TESTS=ON WERROR=ON bash scripts/build-arm64.sh
ctest --test-dir build/arm64/build --output-on-failure -j "$(nproc)"

source scripts/arm64-package-settings.sh
PACKAGE_SHLIBDEPS_OPTIONS="$(cat "$shlibs/options")" bash scripts/test_package.sh
