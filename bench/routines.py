#!/usr/bin/env python3
"""Runs every routine benchmark of a build and tables the figures.

Each <program>_bench times its program's division routine and the
machine's own divide on the same operands in the same run (Google
Benchmark, repetitions interleaved at random so that a load on the machine
falls on both alike). This prints, and writes to --out/routines.md, the
median nanoseconds per division of each and their ratio.  There is no goal
on that ratio any more: at most three times the machine's divide was below
what sixteen dependent steps can reach on a processor whose divide takes a
few cycles (docs/benchmarks.md).

    python3 bench/routines.py --build build/default
"""

import argparse
import datetime
import glob
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
NOTES = {"divsub": "repeated subtraction: as many passes as the quotient"}
# The fair reference: the machine's divide doing the same job.  divalign's
# routine writes its remainder line itself, so its match is the machine's
# divide writing that line too.
FAIR_REFERENCE = {"divalign": "MachineWithLine"}
ORDER = ["divbatch", "divstream", "divalign", "divsub", "divtotal",
         "divprompt"]


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown processor"


def medians(exe, repetitions, min_time):
    out = subprocess.run(
        [exe, "--benchmark_format=json",
         "--benchmark_repetitions=%d" % repetitions,
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true",
         "--benchmark_min_time=%g" % min_time],
        capture_output=True, text=True, check=True)
    found = {}
    for run in json.loads(out.stdout)["benchmarks"]:
        if run.get("error_occurred"):
            sys.exit("routines.py: %s %s: %s" % (
                os.path.basename(exe), run["name"], run.get("error_message")))
        if run.get("aggregate_name") == "median":
            found[run["run_name"]] = (run["cpu_time"], run["real_time"])
        elif repetitions == 1 and run.get("run_type") == "iteration":
            found[run["name"]] = (run["cpu_time"], run["real_time"])
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--repetitions", type=int, default=10)
    parser.add_argument("--min-time", type=float, default=0.2,
                        help="seconds each repetition runs at least")
    parser.add_argument("--out", default=HERE)
    args = parser.parse_args()

    exes = {os.path.basename(p)[:-len("_bench")]: p for p in glob.glob(
        os.path.join(args.build, "bench", "*_bench"))}
    if not exes:
        sys.exit("routines.py: no benchmark under %s/bench" % args.build)
    load_before = os.getloadavg()[0]
    rows = []
    for program in sorted(exes, key=lambda p: (p not in ORDER,
                                               ORDER.index(p)
                                               if p in ORDER else 0, p)):
        found = medians(exes[program], args.repetitions, args.min_time)
        references = {n: found.pop(n) for n in list(found)
                      if n.startswith("Machine")}
        fair = FAIR_REFERENCE.get(program, "Machine")
        for name, (cpu, real) in found.items():
            for ref_name, machine in sorted(references.items()):
                ratio = cpu / machine[0]
                note = NOTES.get(program, "")
                if ref_name != fair:
                    note = "the fair reference is %s" % fair
                rows.append(
                    "| %s | %s | %.2f | %.2f | %s | %.2f | %.2f | %.2f | %s |"
                    % (program, name, cpu, real, ref_name, machine[0],
                       machine[1], ratio, note))
    load_after = os.getloadavg()[0]

    lines = [
        "Taken %s on %s (%d processors); load average (1 min) %.2f before, "
        "%.2f after; %d interleaved repetitions, medians shown." % (
            datetime.datetime.now(datetime.timezone.utc)
            .strftime("%Y-%m-%d %H:%M UTC"), cpu_model(), os.cpu_count() or 0,
            load_before, load_after, args.repetitions),
        "",
        "| Program | Benchmark | Routine ns (CPU) | Routine ns (wall) "
        "| Reference | Reference ns (CPU) | Reference ns (wall) "
        "| Ratio (CPU) | Note |",
        "|---|---|---:|---:|---|---:|---:|---:|---|",
    ] + rows
    table = "\n".join(lines) + "\n"
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "routines.md"), "w") as f:
        f.write(table)
    print(table, end="")


if __name__ == "__main__":
    main()
