#!/usr/bin/env bash
# Runs one Windows program under Wine: CTest's emulator for the Windows build. The prefix and the
# server come from scripts/test-windows.sh; run alone, it uses the build tree's prefix.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/build/windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=d}"
exec wine "$@"
