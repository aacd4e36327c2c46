#!/usr/bin/env python3
"""Where each batch program spends its time, on programs.py's batches.

Two views of every batch program of a build, each on the batch that
programs.py gives it:
  perf       perf record (the kernel's cpu-clock, sampled) on its largest
             batch, console to a file as in programs.py: the share of the
             samples by function, the kernel's included, and by program,
             C library and kernel.  Left out when perf cannot sample here.
  callgrind  valgrind's callgrind on a smaller batch: the instructions run
             per division, in all and by function (its own, without what it
             calls).  A count, not a time: it does not move with the
             machine's load, so a change is judged by it first.

Writes --out/profile.md.

    python3 bench/profile.py --build build/default
"""

import argparse
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

import programs

HERE = os.path.dirname(os.path.abspath(__file__))

PERF_LINE = re.compile(r"^\s*([0-9.]+)%\s+(.*?)\s*$")
CALLGRIND_LINE = re.compile(r"^\s*([0-9,]+)\s+\(\s*[0-9.]+%\)\s+(.*)$")


def fail(message):
    print("profile.py: " + message, file=sys.stderr)
    sys.exit(1)


def short(symbol):
    """A function's name without its argument list, file and object."""
    symbol = re.sub(r"\s+\[[^\]]*\]$", "", symbol)  # [object]
    symbol = symbol.split(":", 1)[1] if re.match(r"^[^:(]*:[^:]", symbol) \
        else symbol  # file:
    depth, out = 0, []
    for c in symbol:
        if c == "(":
            depth += 1
        if depth == 0:
            out.append(c)
        if c == ")":
            depth -= 1
    return "".join(out).strip() or symbol


def run_in(folder, cmd, batch, console):
    with open(batch, "rb") as stdin, open(console, "wb") as stdout:
        subprocess.run(cmd, stdin=stdin, stdout=stdout,
                       stderr=subprocess.PIPE, cwd=folder, check=True)


def perf_works():
    perf = shutil.which("perf")
    if perf is None:
        return None
    probe = subprocess.run(
        [perf, "record", "-e", "cpu-clock", "-o", os.devnull, "true"],
        capture_output=True)
    return perf if probe.returncode == 0 else None


def perf_profile(perf, exe, batch, folder, top):
    data = os.path.join(folder, "perf.data")
    run_in(folder, [perf, "record", "-q", "-e", "cpu-clock", "-F", "20000",
                    "-o", data, exe], batch,
           os.path.join(folder, "console.txt"))

    def report(sort):
        out = subprocess.run(
            [perf, "report", "-i", data, "--no-children", "--stdio",
             "-g", "none", "--sort", sort, "--percent-limit", "0.1"],
            capture_output=True, text=True, check=True).stdout
        rows = []
        for line in out.splitlines():
            m = PERF_LINE.match(line)
            if m and not line.lstrip().startswith("#"):
                rows.append((float(m.group(1)), m.group(2)))
        return rows

    by_object = []
    for share, name in report("dso"):
        by_object.append((share, "kernel" if "kernel" in name else name))
    by_symbol = []
    for share, name in report("sym"):
        kernel = name.startswith("[k]")
        name = re.sub(r"^\[[.k]\]\s+", "", name)
        by_symbol.append((share, short(name) + (" (kernel)" if kernel
                                                 else "")))
    return by_object, by_symbol[:top]


def callgrind_profile(exe, batch, folder, top):
    out = os.path.join(folder, "callgrind.out")
    run_in(folder, ["valgrind", "--tool=callgrind", "--callgrind-out-file="
                    + out, exe], batch, os.path.join(folder, "console.txt"))
    text = subprocess.run(["callgrind_annotate", "--threshold=100", out],
                          capture_output=True, text=True, check=True).stdout
    total, rows = None, []
    for line in text.splitlines():
        m = CALLGRIND_LINE.match(line)
        if not m:
            continue
        count = int(m.group(1).replace(",", ""))
        if "PROGRAM TOTALS" in m.group(2):
            total = count
        else:
            rows.append((count, short(m.group(2))))
    if total is None:
        fail("no total in callgrind_annotate's output for " + exe)
    return total, rows[:top]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--sizes", default="1000000",
                        help="the batch perf samples (capped at each "
                             "program's largest count)")
    parser.add_argument("--count-size", type=int, default=100000,
                        help="the batch callgrind counts on")
    parser.add_argument("--top", type=int, default=8)
    parser.add_argument("--out", default=HERE)
    parser.add_argument("--seed", type=int, default=20261216)
    args = parser.parse_args()

    names = [p for p in programs.PROGRAMS
             if os.path.isfile(os.path.join(args.build, p, p))]
    if not names:
        fail("no program found under " + args.build)
    if shutil.which("valgrind") is None:
        fail("valgrind not found (Debian package valgrind)")
    perf = perf_works()
    size = max(int(s) for s in args.sizes.split(","))

    lines = ["Taken %s on %s, build %s; load average (1 min) %.2f at the "
             "start." % (datetime.datetime.now(datetime.timezone.utc)
                         .strftime("%Y-%m-%d %H:%M UTC"), programs.cpu_model(),
                         args.build, os.getloadavg()[0]), ""]
    if perf is None:
        lines += ["perf cannot sample here: callgrind's counts only.", ""]
    scratch = tempfile.mkdtemp(prefix="div-profile-")
    try:
        batches = {}

        def batch_of(n, sep):
            if (n, sep) not in batches:
                batches[n, sep] = programs.Batch(scratch, n, sep,
                                                 args.seed + n)
            return batches[n, sep].path

        for name in names:
            exe = os.path.abspath(os.path.join(args.build, name, name))
            _, sep, cap = programs.PROGRAMS[name]
            folder = tempfile.mkdtemp(prefix=name + "-", dir=scratch)
            lines.append("### %s" % name)
            lines.append("")
            if perf:
                n = min(size, cap or size)
                by_object, by_symbol = perf_profile(
                    perf, exe, batch_of(n, sep), folder, args.top)
                lines.append("perf, %d divisions, share of the processor "
                             "time: %s." % (n, ", ".join(
                                 "%s %.1f%%" % (o, s) for s, o in by_object
                                 if s >= 0.5)))
                lines.append("")
                lines.append("| perf: function | share |")
                lines.append("|---|---:|")
                lines += ["| %s | %.1f%% |" % (f, s) for s, f in by_symbol]
                lines.append("")
            n = min(args.count_size, cap or args.count_size)
            total, rows = callgrind_profile(exe, batch_of(n, sep), folder,
                                            args.top)
            lines.append("callgrind, %d divisions: %d instructions per "
                         "division in all." % (n, round(total / n)))
            lines.append("")
            lines.append("| callgrind: function (own instructions) "
                         "| per division | share |")
            lines.append("|---|---:|---:|")
            lines += ["| %s | %d | %.1f%% |" % (f, round(c / n),
                                                100.0 * c / total)
                      for c, f in rows]
            lines.append("")
            shutil.rmtree(folder)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    text = "\n".join(lines)
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "profile.md"), "w") as f:
        f.write(text)
    print(text, end="")
    print("written: " + os.path.join(args.out, "profile.md"))


if __name__ == "__main__":
    main()
