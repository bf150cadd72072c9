#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer in
# build/fuzz and runs every target at once for SECONDS seconds each (default 60). Each target
# starts from a copy of its seed corpus in fuzz/corpus/, so that a short run does not grow the
# repository's corpus. Fails when any target finds a crash, a leak, undefined behaviour, a broken
# property, a hang or runs out of memory; the input that did it is kept in build/fuzz/findings/.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift $(($# > 0 ? 1 : 0))
build=build/fuzz

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzzer.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTRELVO_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
findings="$build/findings"
logs="$build/logs"
rm -rf "$findings" "$logs"
mkdir -p "$findings" "$logs"

# Leaks are reported at the end of each input; undefined behaviour aborts at once.
export ASAN_OPTIONS="detect_leaks=1:symbolize=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

declare -A runs
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target" "$findings/$target"
  if [ -d "fuzz/corpus/$target" ]; then
    cp -R "fuzz/corpus/$target/." "$scratch/$target/"
  fi
  # Quick inputs are run more often, so that the few large engine sources do not eat the time.
  options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1
           -entropic_scale_per_exec_time=1 -artifact_prefix="$findings/$target/")
  if [ -f "fuzz/$target.dict" ]; then
    options+=(-dict="fuzz/$target.dict")
  fi
  "$build/fuzz/$target" "${options[@]}" "$scratch/$target" >"$logs/$target.log" 2>&1 &
  runs[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  if ! wait "${runs[$target]}"; then
    failed+=("$target")
  fi
  done_line="$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$logs/$target.log" | tail -n 1 || true)"
  final_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$logs/$target.log" | tail -n 1 || true)"
  seeds="$(find "fuzz/corpus/$target" -type f 2>/dev/null | wc -l)"
  grown="$(find "$scratch/$target" -type f | wc -l)"
  printf '%-28s %s | %s | seeds %s, corpus after the run %s\n' "$target" \
    "${done_line:-no final line}" "${final_line:-}" "$seeds" "$grown"
done

if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "== $target failed; its log, $logs/$target.log, ends:" >&2
    tail -n 60 "$logs/$target.log" >&2
    ls "$findings/$target" >&2
  done
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "Fuzzing: ${#targets[@]} targets ran ${seconds} s each without a finding."
