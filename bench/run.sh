#!/usr/bin/env bash
# Times trelvo against the limits of the machine and against its peers, like with like, in one
# hyperfine run, and measures its peak memory; then the window run (bench/gui.sh) when a virtual
# display can be started. The table goes to bench/results/table.md.
#
# Usage: bash bench/run.sh [size-in-MiB]          (default 256)
#        TRELVO=/path/to/trelvo bash bench/run.sh  (times another build instead of a fresh release)
#        GUI=0 bash bench/run.sh                   (leaves out the window run)
# Needs: hyperfine, sd, GNU sed, GNU time, python3 (installed when missing), a tmpfs on /dev/shm.
set -euo pipefail
cd "$(dirname "$0")/.."

size_mib=${1:-256}
runs=${RUNS:-10}
bash scripts/install-deps.sh hyperfine sd time python3

work=bench/data
results=bench/results
mkdir -p "$work" "$results"
if [ -n "${TRELVO:-}" ]; then
  cp "$TRELVO" "$work/trelvo"
else
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_TESTS=OFF >/dev/null
  cmake --build build/release --target trelvo >/dev/null
  cp build/release/app/trelvo "$work/trelvo"
fi
trelvo="$work/trelvo"

shm=/dev/shm/trelvo-bench
[ "$(stat -f -c %T /dev/shm)" = tmpfs ] || { echo "/dev/shm is not a tmpfs" >&2; exit 1; }
mkdir -p "$shm"
trap 'rm -rf "$shm" "$work/out.txt"' EXIT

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
small="$work/text-1k.txt"
head -c 1024 "$text" > "$small"
adversarial="$(printf 'a%.0s' $(seq 1023))b"

machine="$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo),"
machine+=" $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(uname -sr),"
machine+=" disk $(df -T "$work" | awk 'NR == 2 {print $2}'), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine: $machine" | tee "$results/machine.txt"

# Like with like: every tool gets the same input, and the three in-place tools the same result.
"$trelvo" -h 1 -q "$text" -z "$shm/trelvo.txt" -s Haus -e Hof
sed 's/Haus/Hof/g' "$text" > "$shm/sed.txt"
cp "$text" "$shm/sd.txt" && sd -s Haus Hof "$shm/sd.txt"
cmp "$shm/trelvo.txt" "$shm/sed.txt" && cmp "$shm/trelvo.txt" "$shm/sd.txt"
occurrences=$(grep -o Haus "$text" | wc -l)
letters=$(tr -cd e < "$text" | wc -c)
rm -f "$shm"/*.txt

fresh_copy="cp $text $shm/in.txt"
no_target="rm -f $shm/out.txt $work/out.txt"
job="-h 1 -s Haus -e Hof"
# Each command has its own preparation, run before every timing and not timed.
names=() prepares=() commands=()
bench() { names+=("$1"); prepares+=("$2"); commands+=("$3"); }
bench "dd to /dev/null" true "dd if=$text of=/dev/null bs=256K status=none"
bench "trelvo start-up: 1 KiB to /dev/null" true "$trelvo $job -q $small -z /dev/null"
bench "trelvo to /dev/null" true "$trelvo $job -q $text -z /dev/null"
bench "trelvo absent to /dev/null" true "$trelvo -h 1 -s Qzxj -e Hof -q $text -z /dev/null"
bench "trelvo dense to /dev/null" true "$trelvo -h 1 -s e -e E -q $text -z /dev/null"
bench "trelvo adversarial to /dev/null" true "$trelvo -h 1 -s $adversarial -e x -q $only_a -z /dev/null"
bench "cp to tmpfs" "$no_target" "cp $text $shm/out.txt"
bench "trelvo to tmpfs" "$no_target" "$trelvo $job -q $text -z $shm/out.txt"
bench "trelvo in place on tmpfs" "$fresh_copy" "$trelvo $job -q $shm/in.txt"
bench "sd -s in place on tmpfs" "$fresh_copy" "sd -s Haus Hof $shm/in.txt"
bench "sed -i in place on tmpfs" "$fresh_copy" "sed -i 's/Haus/Hof/g' $shm/in.txt"
bench "cp + sync to disk" "$no_target" "cp $text $work/out.txt && sync $work/out.txt"
bench "trelvo to disk (flushed)" "$no_target" "$trelvo $job -q $text -z $work/out.txt"

arguments=()
: > "$results/commands.tsv"
for i in "${!names[@]}"; do
  arguments+=(-n "${names[$i]}" -p "${prepares[$i]}" "${commands[$i]}")
  printf '%s\t%s\t%s\n' "${names[$i]}" "${prepares[$i]}" "${commands[$i]}" >> "$results/commands.tsv"
done
hyperfine --warmup 2 --runs "$runs" --export-json "$results/times.json" "${arguments[@]}"

peak_kib() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }
{
  echo "trelvo 1 KiB $(peak_kib "$trelvo" $job -q "$small" -z "$shm/out.txt")"
  echo "trelvo ${size_mib} MiB $(peak_kib "$trelvo" $job -q "$text" -z "$shm/out.txt")"
  cp "$text" "$shm/in.txt"
  echo "sd ${size_mib} MiB $(peak_kib sd -s Haus Hof "$shm/in.txt")"
} | tee "$results/memory.txt"

# What those pages are: the resident set of a run that waits for its source (a FIFO) after
# start-up, by kind: anonymous memory (heap, stacks) and pages of mapped files, the window
# toolkit's shared libraries among them, which the program maps in command-line mode too.
mkfifo "$shm/source.fifo"
"$trelvo" $job -q "$shm/source.fifo" -z /dev/null &
waiting=$!
sleep 1
{
  grep -E '^(VmRSS|RssAnon|RssFile)' "/proc/$waiting/status" | tr -s ' \t' ' ' | sed 's/ kB$//'
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
       /^Rss:/ { if (name ~ /\/(libc|libm|libstdc\+\+|libgcc_s|ld-linux-x86-64)\.so/) runtime += $2
                 else if (name ~ /\.so/) toolkit += $2
                 else if (name ~ /trelvo$/) program += $2 }
       END { print "the C and C++ runtime libraries: " runtime
             print "Qt and the libraries it loads (ICU, glib, X11, GL, D-Bus, ...): " toolkit
             print "the program file itself: " program }' \
    "/proc/$waiting/smaps"
} | tee "$results/memory-map.txt"
echo > "$shm/source.fifo"
wait "$waiting"

if [ "${GUI:-1}" != 0 ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  bash bench/gui.sh "$size_mib" 3 | tee "$results/gui.txt"
else
  rm -f "$results/gui.txt"
fi

python3 bench/table.py "$results" "$text" "$only_a" "$occurrences" "$letters" | tee "$results/table.md"
