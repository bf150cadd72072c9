"""Turns one run of bench/run.sh into the table of bench/README.md: each ratio between two
commands of one hyperfine run, each goal beside its ratio.

Usage: python3 bench/table.py RESULTS-FOLDER TEXT-FILE ONLY-A-FILE OCCURRENCES LETTERS AB-FILE
(OCCURRENCES: of `Haus` in the text; LETTERS: of `e`; AB-FILE: the 64 MiB of `ab`)
Rows of a peer that the machine lacks (sd) are left out.
"""

import json
import os
import re
import sys

results, text, only_a = sys.argv[1], sys.argv[2], sys.argv[3]
occurrences, letters = int(sys.argv[4]), int(sys.argv[5])
ab = sys.argv[6]
runs = {}
for group in ("large", "small", "many"):
    with open(os.path.join(results, f"times-{group}.json")) as file:
        runs.update({run["command"]: run for run in json.load(file)["results"]})


def ms(name):
    return runs[name]["mean"] * 1000


def figure(name):
    run = runs[name]
    digits = 2 if run["mean"] < 0.01 else 0
    return (f"{run['mean'] * 1000:.{digits}f} ± {(run['stddev'] or 0) * 1000:.{digits}f} ms "
            f"(user {run['user'] * 1000:.{digits}f}, sys {run['system'] * 1000:.{digits}f})")


def verdict(ratio, limit, at_most=True):
    met = ratio <= limit if at_most else ratio >= limit
    sign = "≤" if at_most else "≥"
    return f"{sign} {limit:g} × : {'met' if met else 'not met'}"


text_mib = os.path.getsize(text) / 2**20
only_a_mib = os.path.getsize(only_a) / 2**20
rows = []


def row(case, name, ratio_text="", target=""):
    if name not in runs:
        return
    rows.append(f"| {case} | {name} | {figure(name)} | {ratio_text} | {target} |")


def ratio(name, base):
    return ms(name) / ms(base)


def compare(case, name, base, goal, at_most=True, label=None):
    """A row whose ratio is name ÷ base, with a goal of at most or at least `goal`."""
    if name not in runs or base not in runs:
        return
    r = ratio(name, base)
    row(case, name, label or f"{r:.2f} × {base}", verdict(r, goal, at_most))


ab_mib = os.path.getsize(ab) / 2**20
row("reading the file: the limit", "dd to /dev/null")
compare(f"`Haus` → `Hof`, {occurrences} occurrences", "trelvo to /dev/null", "dd to /dev/null", 2.0,
        label=f"{ratio('trelvo to /dev/null', 'dd to /dev/null'):.2f} × dd")
row("search text absent (`Qzxj`), 0 occurrences", "trelvo absent to /dev/null",
    f"{ratio('trelvo absent to /dev/null', 'dd to /dev/null'):.2f} × dd")
row(f"dense: one letter (`e` → `E`), {letters} occurrences", "trelvo dense to /dev/null",
    f"{ratio('trelvo dense to /dev/null', 'dd to /dev/null'):.2f} × dd")
per_byte = (ms("trelvo adversarial to /dev/null") / only_a_mib) / (
    ms("trelvo to /dev/null") / text_mib)
row("adversarial: 1023 × `a` + `b` over `a`", "trelvo adversarial to /dev/null",
    f"{per_byte:.2f} × `Haus` per byte", verdict(per_byte, 2))
per_byte = (ms("trelvo broken rhythm to /dev/null") / ab_mib) / (
    ms("trelvo to /dev/null") / text_mib)
row("defeats the two rarest bytes: (`ab`×256 `a` `ab`×255 `b`) over 64 MiB of `ab`",
    "trelvo broken rhythm to /dev/null", f"{per_byte:.2f} × `Haus` per byte", verdict(per_byte, 1.5))
row("every byte an occurrence: `a` → `bb` over 64 MiB of `a`, to /dev/null",
    "C byte loop a to bb to /dev/null")
hits = 64 * 2**20  # every byte of the 64 MiB of `a`
r = ratio("trelvo a to bb to /dev/null", "C byte loop a to bb to /dev/null")
row("", "trelvo a to bb to /dev/null",
    f"{r:.2f} × the C loop, {ms('trelvo a to bb to /dev/null') * 1e6 / hits:.2f} ns an occurrence",
    verdict(r, 1.0))
row("copy to tmpfs: no disk", "cp to tmpfs")
compare("", "trelvo to tmpfs", "cp to tmpfs", 1.15, label=f"{ratio('trelvo to tmpfs', 'cp to tmpfs'):.2f} × cp")
row("in place on tmpfs", "C copy in place on tmpfs")
compare("", "trelvo in place on tmpfs", "C copy in place on tmpfs", 1.10,
        label=f"{ratio('trelvo in place on tmpfs', 'C copy in place on tmpfs'):.2f} × the C copy")
compare("", "sd -s in place on tmpfs", "trelvo in place on tmpfs", 2.0, at_most=False)
compare("", "sed -i in place on tmpfs", "trelvo in place on tmpfs", 4.0, at_most=False,
        label=f"{ratio('sed -i in place on tmpfs', 'trelvo in place on tmpfs'):.2f} × trelvo")
row("in place, no occurrence (the file left alone)", "dd of the file in place on tmpfs")
compare("", "trelvo in place, no occurrence, on tmpfs", "dd of the file in place on tmpfs", 1.5,
        label=f"{ratio('trelvo in place, no occurrence, on tmpfs', 'dd of the file in place on tmpfs'):.2f} × dd")
row("durable copy on disk", "cp + sync to disk")
compare("", "trelvo to disk (flushed)", "cp + sync to disk", 1.0,
        label=f"{ratio('trelvo to disk (flushed)', 'cp + sync to disk'):.2f} × cp + sync")
row("start-up: a 1 KiB file (no shell)", "trelvo start-up: 1 KiB to /dev/null")
row("", "sed -i start-up: 1 KiB in place on tmpfs")
compare("", "trelvo start-up: 1 KiB in place on tmpfs", "sed -i start-up: 1 KiB in place on tmpfs",
        0.8, label=f"trelvo {ratio('trelvo start-up: 1 KiB in place on tmpfs', 'sed -i start-up: 1 KiB in place on tmpfs'):.2f} × sed -i")
if "sd -s start-up: 1 KiB in place on tmpfs" in runs:
    row("", "sd -s start-up: 1 KiB in place on tmpfs",
        f"trelvo {ratio('trelvo start-up: 1 KiB in place on tmpfs', 'sd -s start-up: 1 KiB in place on tmpfs'):.2f} × sd (one thread per visible core)")
row("1 000 files of 4 KiB, a shell loop", "sed -i: 1 000 files of 4 KiB in place on tmpfs")
compare("", "trelvo: 1 000 files of 4 KiB in place on tmpfs",
        "sed -i: 1 000 files of 4 KiB in place on tmpfs", 0.9,
        label=f"trelvo {ratio('trelvo: 1 000 files of 4 KiB in place on tmpfs', 'sed -i: 1 000 files of 4 KiB in place on tmpfs'):.2f} × sed -i")
if "sd -s: 1 000 files of 4 KiB in place on tmpfs" in runs:
    row("", "sd -s: 1 000 files of 4 KiB in place on tmpfs",
        f"trelvo {ratio('trelvo: 1 000 files of 4 KiB in place on tmpfs', 'sd -s: 1 000 files of 4 KiB in place on tmpfs'):.2f} × sd")

for note in ("machine.txt", "load.txt"):
    with open(os.path.join(results, note)) as file:
        print(file.read().strip())
print()
print("| case | command | mean ± σ | ratio | goal |")
print("|---|---|---|---|---|")
print("\n".join(rows))

memory = {}
with open(os.path.join(results, "memory.txt")) as file:
    for line in file:
        label, kib = line.rsplit(" ", 1)
        memory[label] = int(kib)
small, large = [memory[label] for label in memory if label.startswith("trelvo")]
sd_small = [memory[label] for label in memory if label.startswith("sd")]
growth = (large - small) / 1024
print()
print("| peak resident memory of an in-place run (GNU time, the highest of 5) | KiB |")
print("|---|---|")
for label, kib in memory.items():
    print(f"| {label} | {kib} |")
if sd_small:
    print(f"| trelvo ÷ sd, 1 KiB | {small / sd_small[0]:.2f} |")
print(f"| trelvo, 1 KiB and {text_mib:.0f} MiB: at most 4 MiB | "
      f"{'met' if max(small, large) <= 4096 else 'not met'} |")
print(f"| trelvo: growth from 1 KiB to {text_mib:.0f} MiB | {large - small} "
      f"({'met' if growth <= 1 else 'not met'}: at most 1 MiB) |")

memory_map = os.path.join(results, "memory-map.txt")
if os.path.exists(memory_map):
    print()
    print("| resident set after start-up, before the source is read (/proc/PID/status, smaps) | KiB |")
    print("|---|---|")
    with open(memory_map) as file:
        for line in file:
            label, kib = line.rstrip("\n").rsplit(" ", 1)
            print(f"| {label.rstrip(':')} | {kib} |")

gui = os.path.join(results, "gui.txt")
if os.path.exists(gui):
    with open(gui) as file:
        found = dict(re.findall(r"^(window mode|command-line mode): ([0-9.]+) s", file.read(), re.M))
    if len(found) == 2:
        window, cli = float(found["window mode"]), float(found["command-line mode"])
        print()
        print("| window run (bench/gui.sh, Xvfb, 3 runs, target on disk) | mean |")
        print("|---|---|")
        print(f"| window | {window:.2f} s |")
        print(f"| command line | {cli:.2f} s |")
        print(f"| difference | {window - cli:.2f} s |")

commands = []
with open(os.path.join(results, "commands.tsv")) as file:
    for line in file:
        name, prepare, command = line.rstrip("\n").split("\t")
        commands.append((name, prepare, command))


def shorten(command):
    command = re.sub(r"a{1023}b", "a…a(1023×)b", command)
    command = re.sub(r"(ab){256}a(ab){255}b", "(ab)…(256×)a(ab)…(255×)b", command)
    command = command.replace(text, "FILE").replace(only_a, "A").replace(ab, "AB")
    command = command.replace("bench/data/only-a-64m.txt", "A64")
    command = command.replace("/dev/shm/trelvo-bench", "SHM").replace("bench/data/", "")
    return command.replace("SHM/many-original", "FILES")


print()
print("Commands (FILE: the text, A: the file of `a`, A64: 64 MiB of `a`, AB: 64 MiB of `ab`, SHM: a")
print("folder on /dev/shm, FILES: the 1 000 files of 4 KiB; the preparation runs before each timing")
print("and is not timed).")
print("sd starts one thread per core it may run on, so its start-up depends on how many it sees;")
print("sed is the peer of the start-up and the 1 000 files.")
print()
for name, prepare, command in commands:
    before = "" if prepare == "true" else f" (prepared by `{shorten(prepare)}`)"
    print(f"- {name}: `{shorten(command)}`{before}")
