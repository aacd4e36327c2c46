#!/usr/bin/env python3
"""Times the batch programs on large piped batches against two references.

Every program gets the same batch (a count, then one pair per line) on a
pipe, its console output going to a file, in a fresh scratch folder of its
own. divstream, divtotal and divprompt take batches of each size (default
10,000, 100,000 and 1,000,000 divisions); divbatch and divslash take at most
65,535, their largest count, and read the pairs written "a/b".

The references divide the very same batch:
  awk      the system's awk (its real name is reported: mawk or gawk) doing
           only the arithmetic and the report lines;
  plain C  bench/plain_reference.c: scanf, printf, an fflush before every
           read and the machine's divide (the build's plain_reference, or
           compiled here with cc -O2).

The runs alternate (every program and reference once per round, the order
rotated each round) so that a load on the machine falls on all alike; the
figures are the medians over the rounds: wall time, processor time (user
plus system) and the peak resident memory (max RSS) of the process. The
first run of each program is checked: exit status 0 and a report holding
exactly the right quotient and remainder for every pair, so a program that
is fast because it is wrong fails the benchmark.

Writes to --out: programs.md (a Markdown table, with the goals: at most
half of awk's time and a tenth of the plain C program's on the largest
batch, and under 8 MiB of memory at every size), programs.dat (the data)
and programs.png (time per batch size; needs gnuplot).

    python3 bench/programs.py --build build/default
"""

import argparse
import datetime
import os
import platform
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# Program: (report file, pair separator, largest count it accepts).
PROGRAMS = {
    "divstream": ("solution.txt", " ", None),
    "divtotal": ("resultats.txt", " ", None),
    "divprompt": ("resultats.txt", " ", None),
    "divbatch": ("reponse.txt", "/", 65535),
    "divslash": ("reponse.txt", "/", 65535),
}
AWK, PLAIN = "awk", "plain C"

# The awk reference: only the arithmetic and the report lines.
AWK_PROGRAM = r"""
BEGIN { FS = "[ \t/]+" }
NR == 1 { next }
{ printf("Division %d: %d / %d = %d reste %d\r\n", NR - 1, $1, $2,
         int($1 / $2), $1 % $2) > "resultats.txt" }
"""

RECORD = re.compile(
    rb"Division \d+ ?: (\d+) ?/ ?(\d+) +=? +(\d+) +reste (\d+)")

GOAL_AWK = 0.5      # at most half of awk's time
GOAL_PLAIN = 0.1    # at most a tenth of the plain C program's
GOAL_RSS_KIB = 8 * 1024


class Job:
    """One program or reference on one batch."""

    def __init__(self, name, cmd, batch, report):
        self.name, self.cmd, self.batch, self.report = name, cmd, batch, report
        self.wall, self.cpu, self.rss = [], [], []
        self.checked = False


class Batch:
    def __init__(self, folder, size, sep, seed):
        self.size, self.sep = size, sep
        rng = random.Random(seed)
        self.pairs = [(rng.randint(0, 65535), rng.randint(1, 65535))
                      for _ in range(size)]
        name = "slash" if sep == "/" else "space"
        self.path = os.path.join(folder, "batch-%d-%s.txt" % (size, name))
        with open(self.path, "w", newline="\n") as f:
            f.write("%d\n" % size)
            f.write("".join("%d%s%d\n" % (a, sep, b) for a, b in self.pairs))


def fail(message):
    print("programs.py: " + message, file=sys.stderr)
    sys.exit(1)


def find_plain(build, scratch):
    built = os.path.join(build, "bench", "plain_reference")
    if os.path.isfile(built) and os.access(built, os.X_OK):
        return built
    cc = os.environ.get("CC") or shutil.which("cc") or shutil.which("gcc")
    if cc is None:
        fail("no plain_reference in the build and no C compiler to make it")
    exe = os.path.join(scratch, "plain_reference")
    subprocess.run([cc, "-O2", "-o", exe,
                    os.path.join(HERE, "plain_reference.c")], check=True)
    return exe


def find_gnu_time():
    for candidate in ("/usr/bin/time", shutil.which("time")):
        if candidate and os.access(candidate, os.X_OK):
            probe = subprocess.run([candidate, "-f", "%M", "true"],
                                   capture_output=True, text=True)
            if probe.returncode == 0 and probe.stderr.strip().isdigit():
                return candidate
    return None


def awk_name(awk):
    real = os.path.basename(os.path.realpath(awk))
    for probe in (["-W", "version"], ["--version"]):
        try:
            out = subprocess.run([awk] + probe, capture_output=True,
                                 text=True, timeout=10, stdin=subprocess.DEVNULL)
        except (OSError, subprocess.TimeoutExpired):
            continue
        line = (out.stdout or "").strip().splitlines()
        if out.returncode == 0 and line:
            return "%s (%s)" % (real, line[0].strip())
    return real


def run_once(job, scratch, env, gnu_time):
    """Runs the job in a fresh folder; returns (status, folder)."""
    folder = tempfile.mkdtemp(prefix="run-", dir=scratch)
    console = open(os.path.join(folder, "console.txt"), "wb")
    errors = open(os.path.join(folder, "stderr.txt"), "wb")
    rss_file = folder + ".rss"  # beside the folder, not in it
    cmd = job.cmd
    if gnu_time:
        # A process started from here inherits this interpreter's peak
        # memory in its own count, exec or not: GNU time starts the program
        # from a small process of its own and reports the program's peak.
        cmd = [gnu_time, "-f", "%M", "-o", rss_file] + cmd
    feeder = subprocess.Popen(["cat", job.batch.path], stdout=subprocess.PIPE)
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdin=feeder.stdout, stdout=console,
                            stderr=errors, cwd=folder, env=env)
    feeder.stdout.close()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    feeder.wait()
    console.close()
    errors.close()
    job.wall.append(wall * 1000.0)
    # With GNU time this also counts GNU time itself: a few hundred
    # microseconds, the same for every program and reference.
    job.cpu.append((usage.ru_utime + usage.ru_stime) * 1000.0)
    if gnu_time:
        with open(rss_file) as f:
            job.rss.append(int(f.read().split()[-1]))  # KiB
        os.remove(rss_file)
    return proc.returncode, folder


def check(job, status, folder):
    """The run ended well and its report holds every division, right."""
    if status != 0:
        with open(os.path.join(folder, "stderr.txt"), "rb") as f:
            err = f.read()[:500].decode(errors="replace")
        fail("%s on %d divisions ended with status %d: %s"
             % (job.name, job.batch.size, status, err))
    path = os.path.join(folder, job.report)
    if not os.path.isfile(path):
        fail("%s left no %s" % (job.name, job.report))
    with open(path, "rb") as f:
        found = RECORD.findall(f.read())
    if len(found) != job.batch.size:
        fail("%s wrote %d results for %d divisions"
             % (job.name, len(found), job.batch.size))
    for (a, b), got in zip(job.batch.pairs, found):
        want = (a, b, a // b, a % b)
        if tuple(int(x) for x in got) != want:
            fail("%s: %s for %d / %d, expected quotient %d reste %d"
                 % (job.name, b" ".join(got).decode(), a, b, want[2], want[3]))
    job.checked = True


def median(values):
    return statistics.median(values) if values else float("nan")


def mib(kib_values):
    return "%.2f" % (max(kib_values) / 1024.0) if kib_values else "-"


def ratio_text(value, goal):
    mark = "met" if value <= goal else "missed"
    return "%.3f (%s)" % (value, mark)


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or platform.machine()


def write_outputs(out, jobs, refs, info, programs):
    os.makedirs(out, exist_ok=True)
    lines = []
    lines.append("Taken %s on %s (%d processors), %s." % (
        info["date"], info["cpu"], os.cpu_count() or 0, info["system"]))
    lines.append("Load average (1 min) %.2f before, %.2f after; "
                 "%d alternating runs each, medians shown." % (
                     info["load_before"], info["load_after"], info["repeat"]))
    lines.append("awk: %s. plain C: %s." % (info["awk"], info["plain"]))
    lines.append("")
    lines.append("| Program | Divisions | Wall ms | CPU ms | Max RSS MiB "
                 "| Time / awk | Time / plain C |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|")
    for job in jobs:
        awk, plain = refs[job.batch.size, job.batch.sep]
        wall = median(job.wall)
        if job.name in (AWK, PLAIN):
            vs_awk = vs_plain = "-"
        else:
            vs_awk = "%.3f" % (wall / median(awk.wall))
            vs_plain = "%.3f" % (wall / median(plain.wall))
        lines.append("| %s | %d | %.1f | %.1f | %s | %s | %s |" % (
            job.name, job.batch.size, wall, median(job.cpu),
            mib(job.rss), vs_awk, vs_plain))
    lines.append("")
    lines.append("Goals, on each program's largest batch: at most %.1f of "
                 "awk's time and %.1f of the plain C program's; max RSS "
                 "under %d MiB at every size." % (
                     GOAL_AWK, GOAL_PLAIN, GOAL_RSS_KIB // 1024))
    lines.append("")
    lines.append("| Program | Divisions | Wall time / awk "
                 "| Wall time / plain C | CPU time / awk | CPU time / plain C "
                 "| Largest max RSS MiB |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|")
    for name in programs:
        mine = [j for j in jobs if j.name == name]
        if not mine:
            continue
        top = max(mine, key=lambda j: j.batch.size)
        awk, plain = refs[top.batch.size, top.batch.sep]
        rss = [kib for j in mine for kib in j.rss]
        memory = "not measured"
        if rss:
            memory = "%s (%s)" % (
                mib(rss), "met" if max(rss) < GOAL_RSS_KIB else "missed")
        lines.append("| %s | %d | %s | %s | %s | %s | %s |" % (
            name, top.batch.size,
            ratio_text(median(top.wall) / median(awk.wall), GOAL_AWK),
            ratio_text(median(top.wall) / median(plain.wall), GOAL_PLAIN),
            ratio_text(median(top.cpu) / median(awk.cpu), GOAL_AWK),
            ratio_text(median(top.cpu) / median(plain.cpu), GOAL_PLAIN),
            memory))
    table = "\n".join(lines) + "\n"
    with open(os.path.join(out, "programs.md"), "w") as f:
        f.write(table)

    # One gnuplot data block per program or reference: programs first.
    order = list(programs) + [AWK, PLAIN]
    names = [n for n in order if any(j.name == n for j in jobs)]
    with open(os.path.join(out, "programs.dat"), "w") as f:
        f.write("# divisions  wall_ms  cpu_ms  max_rss_kib  (medians; "
                "one block per program)\n")
        for name in names:
            f.write("\n\n# %s\n" % name)
            seen = set()
            for job in sorted((j for j in jobs if j.name == name),
                              key=lambda j: j.batch.size):
                if job.batch.size in seen:
                    continue
                seen.add(job.batch.size)
                f.write("%d %.3f %.3f %s\n" % (
                    job.batch.size, median(job.wall), median(job.cpu),
                    max(job.rss) if job.rss else "NaN"))
    return table, names


COLOURS = {"divstream": "#1f77b4", "divtotal": "#2ca02c",
           "divprompt": "#9467bd", "divbatch": "#ff7f0e",
           "divslash": "#8c564b", AWK: "#d62728", PLAIN: "#000000"}


def plot(out, names, info):
    gnuplot = shutil.which("gnuplot")
    if gnuplot is None:
        print("programs.py: gnuplot not found, no plot made", file=sys.stderr)
        return False
    data = os.path.join(out, "programs.dat")

    def curves(column):
        parts = []
        for i, name in enumerate(names):
            dashed = name in (AWK, PLAIN)
            parts.append(
                "'%s' index %d using 1:%d with linespoints lw 2 dt %d pt %d "
                "ps 1.3 lc rgb '%s' title '%s'" % (
                    data, i, column, 2 if dashed else 1, 5 if dashed else 7,
                    COLOURS.get(name, "#7f7f7f"), name))
        return "plot " + ", \\\n     ".join(parts)

    script = "\n".join([
        "set terminal pngcairo size 1300,620 font ',11'",
        "set output '%s'" % os.path.join(out, "programs.png"),
        "set multiplot layout 1,2 title 'Whole batch piped in, medians of "
        "%d runs (%s, %s; load average %.1f before, %.1f after)'" % (
            info["repeat"], info["cpu"], info["date"][:10],
            info["load_before"], info["load_after"]),
        "set logscale xy",
        "set format x '%.0s%c'",
        "set grid xtics ytics mytics",
        "set key top left box opaque",
        "set xlabel 'divisions in the batch'",
        "set title 'wall time'",
        "set ylabel 'milliseconds (log scale)'",
        curves(2),
        "set title 'processor time (user + system)'",
        curves(3),
        "unset multiplot",
        "",
    ])
    subprocess.run([gnuplot], input=script, text=True, check=True)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default",
                        help="the build folder holding the programs")
    parser.add_argument("--sizes", default="10000,100000,1000000",
                        help="batch sizes, comma-separated")
    parser.add_argument("--repeat", type=int, default=7,
                        help="alternating runs of each program and reference")
    parser.add_argument("--out", default=HERE,
                        help="where the table, data and plot go")
    parser.add_argument("--awk", default=shutil.which("awk") or "awk")
    parser.add_argument("--seed", type=int, default=20261216)
    args = parser.parse_args()

    sizes = sorted({int(s) for s in args.sizes.split(",") if s.strip()})
    if not sizes or min(sizes) < 1 or args.repeat < 1:
        fail("need at least one size of 1 or more and one run")
    programs = [p for p in PROGRAMS
                if os.path.isfile(os.path.join(args.build, p, p))]
    missing = [p for p in PROGRAMS if p not in programs]
    if missing:
        print("programs.py: not built, left out: " + ", ".join(missing),
              file=sys.stderr)
    if not programs:
        fail("no program found under " + args.build)
    if shutil.which(args.awk) is None:
        fail("no awk: " + args.awk)

    scratch = tempfile.mkdtemp(prefix="div-programs-bench-")
    try:
        plain = find_plain(args.build, scratch)
        info = {
            "date": datetime.datetime.now(datetime.timezone.utc)
                    .strftime("%Y-%m-%d %H:%M UTC"),
            "cpu": cpu_model(),
            "system": "%s %s" % (platform.system(), platform.release()),
            "awk": awk_name(args.awk),
            "plain": ("the build's plain_reference"
                      if not plain.startswith(scratch)
                      else "compiled here with cc -O2"),
            "repeat": args.repeat,
        }
        gnu_time = find_gnu_time()
        if gnu_time is None:
            print("programs.py: no GNU time (Debian package time), "
                  "peak memory not measured", file=sys.stderr)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "LC_ALL": "C"}

        batches = {}
        jobs = []
        refs = {}
        for name in programs:
            report, sep, cap = PROGRAMS[name]
            for size in sorted({min(s, cap or s) for s in sizes}):
                key = (size, sep)
                if key not in batches:
                    batches[key] = Batch(scratch, size, sep,
                                         args.seed + size)
                    batch = batches[key]
                    refs[key] = (
                        Job(AWK, [args.awk, AWK_PROGRAM], batch,
                            "resultats.txt"),
                        Job(PLAIN, [os.path.abspath(plain)], batch,
                            "resultats.txt"))
                exe = os.path.abspath(os.path.join(args.build, name, name))
                jobs.append(Job(name, [exe], batches[key], report))
        for key in sorted(refs):
            jobs.extend(refs[key])
        # Table order: by batch, programs before their references.
        order = {n: i for i, n in enumerate(list(PROGRAMS) + [AWK, PLAIN])}
        jobs.sort(key=lambda j: (j.batch.size, j.batch.sep, order[j.name]))

        info["load_before"] = os.getloadavg()[0]
        for round_ in range(args.repeat):
            shift = round_ % len(jobs)
            for job in jobs[shift:] + jobs[:shift]:
                status, folder = run_once(job, scratch, env, gnu_time)
                if not job.checked:
                    check(job, status, folder)
                elif status != 0:
                    fail("%s ended with status %d" % (job.name, status))
                shutil.rmtree(folder)
        info["load_after"] = os.getloadavg()[0]

        table, names = write_outputs(args.out, jobs, refs, info, programs)
        plotted = plot(args.out, names, info)
        print(table, end="")
        print("\nwritten: %s%s" % (
            os.path.join(args.out, "programs.md"),
            ", programs.dat, programs.png" if plotted else ", programs.dat"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
