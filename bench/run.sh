#!/usr/bin/env bash
# Times trelvo against the floor (cp) and its peers on a 256 MiB text file with CR LF lines, and
# measures its peak memory. Usage: bash bench/run.sh [size-in-MiB]   (default 256)
# Needs: a release build (scripts/demo.sh makes one), hyperfine, sd, GNU sed and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."

size_mib=${1:-256}
bash scripts/install-deps.sh hyperfine sd time
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_TESTS=OFF >/dev/null
cmake --build build/release --target trelvo >/dev/null

work=bench/data
results=bench/results
mkdir -p "$work" "$results"
cp build/release/app/trelvo "$work/trelvo"

text="$work/text-${size_mib}m.txt"
if [ ! -f "$text" ]; then
  # One MiB of German-looking lines with CR LF, repeated: the same file on every machine.
  awk 'BEGIN {
         srand(1); n = split("und der die das Haus Hof Garten ist nicht mit zu den ein eine " \
           "Straße Tür wird auch für über Brot Milch Käse", w, " ");
         while (bytes < 1048576) {
           line = ""; words = 4 + int(rand() * 10);
           for (i = 0; i < words; i++) line = line (i ? " " : "") w[1 + int(rand() * n)];
           printf "%s\r\n", line; bytes += length(line) + 2 } }' > "$work/block.txt"
  for _ in $(seq "$size_mib"); do cat "$work/block.txt"; done > "$text"
fi
only_a="$work/only-a-${size_mib}m.txt"
if [ ! -f "$only_a" ]; then
  head -c $((size_mib * 1048576)) /dev/zero | tr '\0' 'a' > "$only_a"
fi
adversarial="$(printf 'a%.0s' $(seq 1023))b"
out="$work/out.txt"

echo "machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo)," \
     "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(uname -sr)" | tee "$results/machine.txt"

hyperfine --warmup 1 --runs 5 --export-markdown "$results/times.md" \
  -n "cp (the floor)" "cp $text $out" \
  -n "cp + sync (a durable copy)" "cp $text $out && sync $out" \
  -n "trelvo und→oder" "$work/trelvo -h 1 -q $text -z $out -s und -e oder" \
  -n "sd -s und→oder" "sd -s und oder < $text > $out" \
  -n "sed und→oder" "sed 's/und/oder/g' $text > $out" \
  -n "trelvo CR LF→LF" "$work/trelvo -h 1 -q $text -z $out -s '<!wCR!>' -e '<!LiF!>'" \
  -n "trelvo adversarial" "$work/trelvo -h 1 -q $only_a -z $out -s $adversarial -e x"

for case in "-s und -e oder:$text" "-s <!wCR!> -e <!LiF!>:$text" "-s $adversarial -e x:$only_a"; do
  switches=${case%%:*}
  file=${case##*:}
  # shellcheck disable=SC2086
  kib=$(/usr/bin/time -f '%M' "$work/trelvo" -h 1 -q "$file" -z "$out" $switches 2>&1 >/dev/null | tail -n 1)
  echo "peak resident memory: ${kib} KiB  (trelvo ${switches:0:24}…)"
done | tee "$results/memory.txt"
rm -f "$out"
