#!/usr/bin/env bash
# The window of the real trelvo.exe after a run, as docs/windows-window.png: Wine on a private
# Xvfb display, the run typed with xdotool, the picture cut to the window's frame.
#   bash tests/windows_window/screenshot.sh [display number, default 71]
set -euo pipefail
cd "$(dirname "$0")/../.."
here=$(pwd)
exe="$here/build/windows/app/trelvo.exe"
[ -f "$exe" ] || { echo "build first: bash scripts/build-windows.sh" >&2; exit 1; }

export WINEPREFIX="${WINEPREFIX:-$here/build/windows/wine-screenshot}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=d" LANG=de_DE.UTF-8
display=":${1:-71}"
work=$(mktemp -d)
Xvfb "$display" -screen 0 800x600x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }

cp "$exe" "$work/trelvo.exe"
printf 'Haus und Maus\r\n' > "$work/brief.txt"
source="C:\\trelvo-beispiel\\brief.txt"
mkdir -p "$WINEPREFIX/drive_c/trelvo-beispiel"
cp "$work/brief.txt" "$WINEPREFIX/drive_c/trelvo-beispiel/brief.txt"
cd "$work"
wine explorer /desktop=trelvo-bild,800x600 trelvo.exe >/dev/null 2>&1 &
sleep 6
desktop=$(xdotool search --limit 1 --name "^trelvo-bild - Wine desktop$")
xdotool windowfocus "$desktop"
sleep 1
# The source field has the focus first; Tab goes on in the window's order to the target, the
# search and the replace field, then to Execute, which the timer has enabled by then. The result
# box and the question whether the source is overwritten are both answered with Return.
xdotool type --delay 20 "$source"
xdotool key Tab Tab
xdotool type --delay 20 "$source"
xdotool key Tab Tab
xdotool type --delay 20 "aus"
xdotool key Tab
xdotool type --delay 20 "of"
sleep 1
xdotool key Tab space
sleep 2
xdotool key Return
sleep 1
xdotool key Return
sleep 2
import -window root "$work/desktop.png"
# The desktop around the window is one colour: what remains is the window's frame.
convert "$work/desktop.png" -fuzz 3% -trim +repage "$here/docs/windows-window.png"
echo "docs/windows-window.png: $(identify -format '%wx%h' "$here/docs/windows-window.png")"
