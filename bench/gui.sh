#!/usr/bin/env bash
# Times a window-mode run of the benchmark file under Xvfb against the same run in command-line
# mode. Run bench/run.sh first (it builds the release and the file; it runs this script itself).
# Usage: bash bench/gui.sh [size-in-MiB] [runs]   (defaults 256 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

size_mib=${1:-256}
runs=${2:-5}
text="bench/data/text-${size_mib}m.txt"
[ -f "$text" ] || { echo "no $text: run bash bench/run.sh $size_mib first" >&2; exit 1; }
work=bench/data/gui
mkdir -p "$work"
cp bench/data/trelvo "$work/trelvo"  # the build that bench/run.sh timed, with its window module
[ -f bench/data/trelvo-window.so ] || { echo "no window module beside bench/data/trelvo" >&2; exit 1; }
cp bench/data/trelvo-window.so "$work/trelvo-window.so"
out="$work/out.txt"

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
program=
trap 'kill $program $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
until [ -s "$displayfile" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$displayfile")"

now() { date +%s.%N; }
# The program's messages, so that a window that never comes is explained.
messages="$work/messages.txt"
wait_for() {  # the id of the first visible window with this title; fails after 60 seconds
  local id limit=$((SECONDS + 60))
  until id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ]; do
    if [ "$SECONDS" -ge "$limit" ] || ! kill -0 "$program" 2>/dev/null; then
      echo "bench/gui.sh: no window \"$1\" appeared; the program said:" >&2
      cat "$messages" >&2
      return 1
    fi
    sleep 0.005
  done
  echo "$id"
}

gui_times=()
for _ in $(seq "$runs"); do
  "$work/trelvo" -q "$text" -z "$out" -s Haus -e Hof >"$messages" 2>&1 &
  program=$!
  window=$(wait_for "trelvo 2.0.3")
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 0.7  # the timer enables Execute one tick after the fields are filled
  # "Ausführen und speichern" at 1680, 2400 twips (15 twips to a pixel)
  xdotool mousemove --sync $((X + 118)) $((Y + 166)) click 1
  question=$(wait_for "grosse Datei!")
  xdotool windowfocus --sync "$question" key Return
  start=$(now)
  wait_for "fertig..." >/dev/null
  end=$(now)
  gui_times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  kill "$program"; wait "$program" 2>/dev/null || true
done

cli_times=()
for _ in $(seq "$runs"); do
  start=$(now)
  DISPLAY= "$work/trelvo" -h 1 -q "$text" -z "$out" -s Haus -e Hof
  end=$(now)
  cli_times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
done
rm -f "$out"

mean() { printf '%s\n' "$@" | awk '{ s += $1 } END { printf "%.3f", s / NR }'; }
gui=$(mean "${gui_times[@]}")
cli=$(mean "${cli_times[@]}")
echo "window mode: ${gui} s (runs: ${gui_times[*]})"
echo "command-line mode: ${cli} s (runs: ${cli_times[*]})"
echo "ratio: $(awk -v g="$gui" -v c="$cli" 'BEGIN { printf "%.2f", g / c }')"
