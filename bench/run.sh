#!/usr/bin/env bash
# Times trelvo against the limits of the machine and against its peers, like with like, each
# ratio within one hyperfine run, and measures its peak memory; then the window run
# (bench/gui.sh) when a virtual display can be started. The table goes to bench/results/table.md.
#
# Usage: bash bench/run.sh [size-in-MiB]          (default 256)
#        TRELVO=/path/to/trelvo bash bench/run.sh  (times another build instead of a fresh release;
#                                                   its trelvo-window.so beside it, for the window)
#        GUI=0 bash bench/run.sh                   (leaves out the window run)
#        PIN=3 bash bench/run.sh                   (every timed command on that core, taskset)
# Needs: hyperfine, GNU sed, GNU time, python3, a C compiler (installed when missing), a tmpfs on
# /dev/shm; sd where the system has it (its rows are left out without it).
#
# sd starts one thread per core it may run on (rayon's pool), also for a file of 1 KiB: its
# start-up, and its time on the 1 000 small files, depend on how many cores it sees, so sed is
# the peer for those two rows. PIN restricts what every command sees to one core.
set -euo pipefail
cd "$(dirname "$0")/.."

size_mib=${1:-256}
runs=${RUNS:-10}
small_runs=${SMALL_RUNS:-200}
bash scripts/install-deps.sh hyperfine time python3 gcc
bash scripts/install-deps.sh sd >/dev/null 2>&1 || true
have_sd=$(command -v sd >/dev/null && echo 1 || echo 0)
pin=()
if [ -n "${PIN:-}" ]; then
  pin=(taskset -c "$PIN")
fi

work=bench/data
results=bench/results
mkdir -p "$work" "$results"
# The window module goes beside the executable, as in a portable copy: bench/gui.sh opens the
# window; the command-line runs never load it.
if [ -n "${TRELVO:-}" ]; then
  cp "$TRELVO" "$work/trelvo"
  module="$(dirname "$TRELVO")/trelvo-window.so"
else
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_TESTS=OFF >/dev/null
  cmake --build build/release --target trelvo >/dev/null
  cp build/release/app/trelvo "$work/trelvo"
  module=build/release/app/trelvo-window.so
fi
rm -f "$work/trelvo-window.so"
if [ -f "$module" ]; then
  cp "$module" "$work/trelvo-window.so"
fi
trelvo="$work/trelvo"
# The two floors written in C: a copy of the file to a new file, flushed and renamed; and a loop
# over the bytes that replaces every "a" by "bb".
cc -O2 -o "$work/plain-copy" bench/plain_copy.c
cc -O2 -o "$work/byte-loop" bench/byte_loop.c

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
# 64 MiB whatever the size: every byte an occurrence of "a"; and "ab" repeated, over which the
# search text (ab)×256 a (ab)×255 b matches the two rarest bytes nearly everywhere.
only_a_64="$work/only-a-64m.txt"
if [ ! -f "$only_a_64" ]; then
  head -c $((64 * 1048576)) /dev/zero | tr '\0' 'a' > "$only_a_64"
fi
ab_64="$work/ab-64m.txt"
if [ ! -f "$ab_64" ]; then
  python3 -c "import sys; sys.stdout.write('ab' * (32 * 1048576))" > "$ab_64"
fi
small="$work/text-1k.txt"
head -c 1024 "$text" > "$small"
# 1 000 files of 4 KiB, the first 4 000 KiB of the text: a batch of small files, one call each.
many="$shm/many-original"
mkdir -p "$many"
head -c $((1000 * 4096)) "$text" | split -b 4096 -a 3 -d --additional-suffix=.txt - "$many/f"
adversarial="$(printf 'a%.0s' $(seq 1023))b"
rhythm_broken="$(printf 'ab%.0s' $(seq 256))a$(printf 'ab%.0s' $(seq 255))b"

machine="$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo),"
machine+=" $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(uname -sr),"
machine+=" disk $(df -T "$work" | awk 'NR == 2 {print $2}'), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine: $machine" | tee "$results/machine.txt"
load_at_start="$(cut -d' ' -f1-3 /proc/loadavg)"

# Like with like: every tool gets the same input, and the in-place tools the same result.
"$trelvo" -h 1 -q "$text" -z "$shm/trelvo.txt" -s Haus -e Hof
sed 's/Haus/Hof/g' "$text" > "$shm/sed.txt"
cmp "$shm/trelvo.txt" "$shm/sed.txt"
cp "$text" "$shm/sed-i.txt"
sed -i 's/Haus/Hof/g' "$shm/sed-i.txt"
cmp "$shm/trelvo.txt" "$shm/sed-i.txt"
if [ "$have_sd" = 1 ]; then
  cp "$text" "$shm/sd.txt"
  sd -s Haus Hof "$shm/sd.txt"
  cmp "$shm/trelvo.txt" "$shm/sd.txt"
fi
cp "$text" "$shm/copy.txt"
"$work/plain-copy" "$shm/copy.txt" "$shm/copy.txt"
cmp "$text" "$shm/copy.txt"
cmp <("$trelvo" -h 1 -q "$only_a_64" -z /dev/stdout -s a -e bb) <("$work/byte-loop" "$only_a_64" /dev/stdout)
cp -R "$many" "$shm/many-trelvo"
cp -R "$many" "$shm/many-sed"
for file in "$shm"/many-trelvo/*.txt; do "$trelvo" -h 1 -q "$file" -s Haus -e Hof; done
for file in "$shm"/many-sed/*.txt; do sed -i 's/Haus/Hof/g' "$file"; done
diff -r "$shm/many-trelvo" "$shm/many-sed"
# An in-place run that replaces nothing leaves the file alone: the same inode, the same bytes.
cp "$text" "$shm/absent.txt"
inode_before=$(stat -c %i "$shm/absent.txt")
"$trelvo" -h 1 -q "$shm/absent.txt" -s Qzxj -e Hof
[ "$(stat -c %i "$shm/absent.txt")" = "$inode_before" ] && cmp "$text" "$shm/absent.txt" ||
  { echo "an in-place run without an occurrence changed the file" >&2; exit 1; }
occurrences=$(grep -o Haus "$text" | wc -l)
letters=$(tr -cd e < "$text" | wc -c)
rm -rf "$shm"/*.txt "$shm/many-trelvo" "$shm/many-sed"

fresh_copy="cp $text $shm/in.txt"
no_target="rm -f $shm/out.txt $work/out.txt"
job="-h 1 -s Haus -e Hof"
# Each command has its own preparation, run before every timing and not timed.
names=() prepares=() commands=()
bench() { names+=("$1"); prepares+=("$2"); commands+=("$3"); }
bench "dd to /dev/null" true "dd if=$text of=/dev/null bs=256K status=none"
bench "trelvo to /dev/null" true "$trelvo $job -q $text -z /dev/null"
bench "trelvo absent to /dev/null" true "$trelvo -h 1 -s Qzxj -e Hof -q $text -z /dev/null"
bench "trelvo dense to /dev/null" true "$trelvo -h 1 -s e -e E -q $text -z /dev/null"
bench "trelvo adversarial to /dev/null" true "$trelvo -h 1 -s $adversarial -e x -q $only_a -z /dev/null"
bench "trelvo broken rhythm to /dev/null" true "$trelvo -h 1 -s $rhythm_broken -e x -q $ab_64 -z /dev/null"
bench "C byte loop a to bb to /dev/null" true "$work/byte-loop $only_a_64 /dev/null"
bench "trelvo a to bb to /dev/null" true "$trelvo -h 1 -s a -e bb -q $only_a_64 -z /dev/null"
bench "cp to tmpfs" "$no_target" "cp $text $shm/out.txt"
bench "trelvo to tmpfs" "$no_target" "$trelvo $job -q $text -z $shm/out.txt"
bench "trelvo in place on tmpfs" "$fresh_copy" "$trelvo $job -q $shm/in.txt"
bench "C copy in place on tmpfs" "$fresh_copy" "$work/plain-copy $shm/in.txt $shm/in.txt"
if [ "$have_sd" = 1 ]; then
  bench "sd -s in place on tmpfs" "$fresh_copy" "sd -s Haus Hof $shm/in.txt"
fi
bench "sed -i in place on tmpfs" "$fresh_copy" "sed -i 's/Haus/Hof/g' $shm/in.txt"
bench "dd of the file in place on tmpfs" "$fresh_copy" "dd if=$shm/in.txt of=/dev/null bs=256K status=none"
bench "trelvo in place, no occurrence, on tmpfs" "$fresh_copy" "$trelvo -h 1 -s Qzxj -e Hof -q $shm/in.txt"
bench "cp + sync to disk" "$no_target" "cp $text $work/out.txt && sync $work/out.txt"
bench "trelvo to disk (flushed)" "$no_target" "$trelvo $job -q $text -z $work/out.txt"

# Each group is one hyperfine run of its own, and every ratio is between two commands of one
# group. HYPERFINE_OPTIONS: what the group's run is given besides the commands.
: > "$results/commands.tsv"
time_group() {  # time_group NAME: times the commands collected so far, then forgets them
  local arguments=() i
  for i in "${!names[@]}"; do
    arguments+=(-n "${names[$i]}" -p "${prepares[$i]}" "${commands[$i]}")
    printf '%s\t%s\t%s\n' "${names[$i]}" "${prepares[$i]}" "${commands[$i]}" >> "$results/commands.tsv"
  done
  # shellcheck disable=SC2086
  "${pin[@]}" hyperfine $HYPERFINE_OPTIONS --export-json "$results/times-$1.json" "${arguments[@]}"
  names=() prepares=() commands=()
}
HYPERFINE_OPTIONS="--warmup 2 --runs $runs" time_group large

# A call on a small file is mostly start-up. Timed without a shell (a shell's start-up, which
# hyperfine subtracts, is about as long as the call and varies as much), with many runs.
small_copy="cp $small $shm/small.txt"
bench "trelvo start-up: 1 KiB to /dev/null" true "$trelvo $job -q $small -z /dev/null"
bench "trelvo start-up: 1 KiB in place on tmpfs" "$small_copy" "$trelvo $job -q $shm/small.txt"
bench "sed -i start-up: 1 KiB in place on tmpfs" "$small_copy" "sed -i s/Haus/Hof/g $shm/small.txt"
if [ "$have_sd" = 1 ]; then
  bench "sd -s start-up: 1 KiB in place on tmpfs" "$small_copy" "sd -s Haus Hof $shm/small.txt"
fi
HYPERFINE_OPTIONS="--shell=none --warmup 20 --runs $small_runs" time_group small

# A batch over many small files, as a user's shell loop makes it: one call per file.
fresh_files="rm -rf $shm/many && cp -R $many $shm/many"
bench "trelvo: 1 000 files of 4 KiB in place on tmpfs" "$fresh_files" \
  "for f in $shm/many/*.txt; do $trelvo $job -q \$f; done"
bench "sed -i: 1 000 files of 4 KiB in place on tmpfs" "$fresh_files" \
  "for f in $shm/many/*.txt; do sed -i 's/Haus/Hof/g' \$f; done"
if [ "$have_sd" = 1 ]; then
  bench "sd -s: 1 000 files of 4 KiB in place on tmpfs" "$fresh_files" \
    "for f in $shm/many/*.txt; do sd -s Haus Hof \$f; done"
fi
HYPERFINE_OPTIONS="--warmup 1 --runs $runs" time_group many

# The peak resident set of an in-place run (GNU time), the highest of five, each on a fresh copy.
peak_kib() {  # peak_kib FILE COMMAND...: COMMAND is given the copy of FILE last
  local file=$1 kib=()
  shift
  for _ in 1 2 3 4 5; do
    cp "$file" "$shm/in.txt"
    kib+=("$(/usr/bin/time -f '%M' "$@" "$shm/in.txt" 2>&1 >/dev/null | tail -n 1)")
  done
  printf '%s\n' "${kib[@]}" | sort -n | tail -n 1
}
{
  echo "trelvo 1 KiB $(peak_kib "$small" "$trelvo" $job -q)"
  echo "trelvo ${size_mib} MiB $(peak_kib "$text" "$trelvo" $job -q)"
  if [ "$have_sd" = 1 ]; then
    echo "sd 1 KiB $(peak_kib "$small" sd -s Haus Hof)"
    echo "sd ${size_mib} MiB $(peak_kib "$text" sd -s Haus Hof)"
  fi
} | tee "$results/memory.txt"

# What those pages are: the resident set of a run that waits for its source (a FIFO) after
# start-up, by kind: anonymous memory (heap, stacks) and pages of mapped files.
mkfifo "$shm/source.fifo"
"$trelvo" $job -q "$shm/source.fifo" -z /dev/null &
waiting=$!
sleep 1
{
  grep -E '^(VmRSS|RssAnon|RssFile)' "/proc/$waiting/status" | tr -s ' \t' ' ' | sed 's/ kB$//'
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
       /^Rss:/ { if (name ~ /\/(libc|libm|ld-linux-x86-64)\.so/) runtime += $2
                 else if (name ~ /\.so/) other += $2
                 else if (name ~ /^\/usr\/lib\/locale\/|gconv/) locale += $2
                 else if (name ~ /trelvo$/) program += $2 }
       END { print "the C library and the dynamic loader (libm where loaded): " runtime + 0
             print "other shared libraries: " other + 0
             print "locale data (setlocale): " locale + 0
             print "the program file itself (with the C++ runtime): " program + 0 }' \
    "/proc/$waiting/smaps"
} | tee "$results/memory-map.txt"
echo > "$shm/source.fifo"
wait "$waiting"

if [ "${GUI:-1}" != 0 ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  # A window run that fails is reported; the table is made without it.
  bash bench/gui.sh "$size_mib" 3 | tee "$results/gui.txt" || rm -f "$results/gui.txt"
else
  rm -f "$results/gui.txt"
fi

echo "load average (1, 5, 15 minutes) at the start: $load_at_start, at the end: $(cut -d' ' -f1-3 /proc/loadavg)" |
  tee "$results/load.txt"
python3 bench/table.py "$results" "$text" "$only_a" "$occurrences" "$letters" "$ab_64" |
  tee "$results/table.md"
