#!/usr/bin/env bash
# Builds the Windows test programs and runs them under Wine on a private Xvfb display (the window
# and the message boxes need one). One wineserver serves the whole suite: without it, every
# program would pay Wine's start-up again.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

bash scripts/install-deps.sh wine wine64 xvfb xdotool imagemagick locales wixl msitools
# Wine takes its locale from the C library's: the German one must exist.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
# The configuration that ships: a fault that only the optimiser brings out must show here.
BUILD_TYPE=Release TESTS=ON WERROR=ON bash scripts/build-windows.sh

export WINEPREFIX="$here/build/windows/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
# A German Windows: code page 1252, dates as 23.12.2026.
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8

display_number=${TRELVO_WINE_DISPLAY:-97}
Xvfb ":$display_number" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display_number"
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing the Wine prefix in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # Every window lives on one virtual desktop: the keyboard focus then stays with Wine's windows.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  wineserver -w
fi
# A server that is already running for this prefix (a developer's own) serves as well.
wineserver -p 2>/dev/null || true
# Wine's own services start with the first program and live as long as the server. Started here,
# away from CTest's output pipes, they cannot keep a finished test's pipe open.
wine cmd /c exit 0 </dev/null >/dev/null 2>&1
ctest --test-dir build/windows --output-on-failure -j "$(nproc)"
# The installer: installed, upgraded, run and removed in a Wine prefix of its own.
version=$(sed -n 's/^project(trelvo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bash tests/windows_msi/msi_test.sh "out/trelvo-$version-x64.msi" out/windows/trelvo.exe
