#!/usr/bin/env bash
# Loads every core with a busy loop, to see whether the window and end-to-end tests hold on a
# machine that is busy with other work. A developer's tool; no part of CI.
#
#   bash scripts/load.sh [SECONDS]    # without SECONDS: until interrupted
set -euo pipefail

seconds="${1:-}"
loops=()
stopLoops() {
    for pid in "${loops[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap stopLoops EXIT
trap 'exit 130' INT TERM

for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    loops+=("$!")
done
echo "load.sh: ${#loops[@]} busy loops running" >&2
# The shell waits with `wait`, which a signal interrupts at once, not in a foreground sleep.
sleep "${seconds:-infinity}" &
sleeper=$!
loops+=("$sleeper")
wait "$sleeper"
