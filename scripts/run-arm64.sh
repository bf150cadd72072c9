#!/usr/bin/env bash
# Runs the arm64 build of trelvo under qemu-user, for a quick look: scripts/run-arm64.sh ARGS...
# (scripts/build-arm64.sh builds it). The window module beside it and the arm64 libraries of
# build/arm64/sysroot come along; the program's files are those beside out/arm64/trelvo.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
exec "$top/scripts/qemu-arm64-run.sh" "$top/build/arm64/sysroot" "$top/out/arm64/trelvo" "$@"
