#!/usr/bin/env bash
# Runs one arm64 program under qemu-user: scripts/qemu-arm64-run.sh SYSROOT PROGRAM ARGS...
# CTest's emulator for the arm64 build, and how its tests start the arm64 programs they run.
# qemu looks up every absolute path in SYSROOT first (the dynamic loader, the libraries, Qt's
# plugins), so the programs find their arm64 libraries without an installed one.
set -euo pipefail
sysroot=$1
shift
export QEMU_LD_PREFIX=$sysroot
export QT_PLUGIN_PATH=$sysroot/usr/lib/aarch64-linux-gnu/qt6/plugins
# A test program's death tests start it again by its name: its launcher (tests/CMakeLists.txt),
# which the machine can run.
if [ -x "$1.emulated" ]; then
    set -- -0 "$1.emulated" "$@"
fi
exec qemu-aarch64 "$@"
