#!/usr/bin/env bash
# Builds the whole test suite with clang under AddressSanitizer and UndefinedBehaviorSanitizer in
# build/sanitize and runs it with ctest. The executable that the end-to-end tests start is built
# the same way, so a fault in it fails those tests too. Any undefined behaviour ends the test
# that meets it; leaks are reported when a test program or the executable ends. The tests of the
# window and of the Qt adapters run offscreen by their own ctest environment.
#
#   bash scripts/sanitize.sh [CTEST ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/sanitize
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# -O1 keeps the stacks readable and the tests of long sources fast enough; assertions stay on.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build"

# Leaks inside the system's own libraries are theirs, not the program's: D-Bus keeps a buffer
# that Qt's session-bus connection never hands back.
suppressions="$PWD/$build/leaks-of-system-libraries.supp"
cat >"$suppressions" <<'EOF'
leak:libdbus-1.so
EOF
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
