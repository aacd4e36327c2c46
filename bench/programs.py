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
  plain C  bench/plain_reference.c playing each program's dialogue (the
           same prompts, console and report lines) with scanf, printf, an
           fflush of console and report before every read and the
           machine's divide (the build's plain_reference, or compiled here
           with cc -O2).

Each program and reference first runs once untimed, under GNU time for its
peak resident memory (max RSS), and is checked: exit status 0 and a report
holding exactly the right quotient and remainder for every pair, so that a
program fast because it is wrong fails the benchmark. Then the timed runs
alternate (every program and reference once per round, the order rotated
each round) so that a load on the machine falls on all alike; the figures
are the medians over the rounds of wall time and processor time (user plus
system).

Writes to --out: programs.md (a Markdown table, with the goals: at most
half of awk's time and a tenth of the plain C program's on the largest
batch, and under 8 MiB of memory at every size), programs.dat (the data)
and programs.png (time per batch size; needs gnuplot).

    python3 bench/programs.py --build build/default
"""

import argparse
import datetime
import fcntl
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

PIPE_SIZE = 1 << 20  # Linux's largest pipe for an unprivileged process

GOAL_AWK = 0.5      # at most half of awk's time
GOAL_PLAIN = 0.1    # at most a tenth of the plain C program's
GOAL_RSS_KIB = 8 * 1024


class Job:
    """One program or reference on one batch.  For a plain C reference,
    program names the program whose dialogue it plays."""

    def __init__(self, name, cmd, batch, report, program=None):
        self.name, self.cmd, self.batch, self.report = name, cmd, batch, report
        self.program = program
        self.wall, self.cpu, self.rss = [], [], []

    def label(self):
        return self.name if self.program is None else "%s as %s" % (
            self.name, self.program)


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


def run_once(job, scratch, env, gnu_time=None):
    """Runs the job in a fresh folder, under GNU time if given (for the
    peak memory; untimed then).  Returns (status, folder)."""
    folder = tempfile.mkdtemp(prefix="run-", dir=scratch)
    console = open(os.path.join(folder, "console.txt"), "wb")
    errors = open(os.path.join(folder, "stderr.txt"), "wb")
    rss_file = folder + ".rss"  # beside the folder, not in it
    cmd = job.cmd
    if gnu_time:
        # A process started from here carries this interpreter's peak
        # memory in its own count, exec or not: GNU time starts the program
        # from a small process of its own and reports the program's peak.
        cmd = [gnu_time, "-f", "%M", "-o", rss_file] + cmd
    read_end, write_end = os.pipe()
    try:
        # A wide pipe: with the usual 64 KiB, a program that reads faster
        # than cat refills waits for cat to be scheduled some two hundred
        # times per million divisions, and on a loaded machine those waits,
        # not the program, would make its wall time.
        fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, PIPE_SIZE)
    except (AttributeError, OSError):
        pass  # the system's own size, then
    feeder = subprocess.Popen(["cat", job.batch.path], stdout=write_end)
    os.close(write_end)
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdin=read_end, stdout=console,
                            stderr=errors, cwd=folder, env=env)
    os.close(read_end)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    feeder.wait()
    console.close()
    errors.close()
    if gnu_time:
        with open(rss_file) as f:
            job.rss.append(int(f.read().split()[-1]))  # KiB
        os.remove(rss_file)
    else:
        job.wall.append(wall * 1000.0)
        job.cpu.append((usage.ru_utime + usage.ru_stime) * 1000.0)
    return proc.returncode, folder


def check(job, status, folder):
    """The run ended well and its report holds every division, right."""
    if status != 0:
        with open(os.path.join(folder, "stderr.txt"), "rb") as f:
            err = f.read()[:500].decode(errors="replace")
        fail("%s on %d divisions ended with status %d: %s"
             % (job.label(), job.batch.size, status, err))
    path = os.path.join(folder, job.report)
    if not os.path.isfile(path):
        fail("%s left no %s" % (job.label(), job.report))
    with open(path, "rb") as f:
        found = RECORD.findall(f.read())
    if len(found) != job.batch.size:
        fail("%s wrote %d results for %d divisions"
             % (job.label(), len(found), job.batch.size))
    for (a, b), got in zip(job.batch.pairs, found):
        want = (a, b, a // b, a % b)
        if tuple(int(x) for x in got) != want:
            fail("%s: %s for %d / %d, expected quotient %d reste %d"
                 % (job.label(), b" ".join(got).decode(), a, b, want[2],
                    want[3]))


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


def refs_of(job, jobs):
    """The awk reference on the job's batch, and the plain C program
    playing the job's program on it."""
    awk = plain = None
    for j in jobs:
        if j.batch is job.batch and j.name == AWK:
            awk = j
        if j.batch is job.batch and j.name == PLAIN and j.program == job.name:
            plain = j
    return awk, plain


def write_outputs(out, jobs, info, programs):
    os.makedirs(out, exist_ok=True)
    lines = []
    lines.append("Taken %s on %s (%d processors), %s." % (
        info["date"], info["cpu"], os.cpu_count() or 0, info["system"]))
    lines.append("Load average (1 min) %.2f before, %.2f after; "
                 "%d alternating timed runs each, medians shown." % (
                     info["load_before"], info["load_after"], info["repeat"]))
    lines.append("awk: %s. plain C: %s, playing each program's dialogue. "
                 "Max RSS: %s." % (info["awk"], info["plain"], info["rss"]))
    lines.append("")
    lines.append("| Program | Divisions | Wall ms | CPU ms | Max RSS MiB "
                 "| Wall / awk | Wall / plain C | CPU / awk | CPU / plain C |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for job in jobs:
        cells = ["-"] * 4
        if job.name in programs:
            awk, plain = refs_of(job, jobs)
            cells = ["%.3f" % (median(job.wall) / median(awk.wall)),
                     "%.3f" % (median(job.wall) / median(plain.wall)),
                     "%.3f" % (median(job.cpu) / median(awk.cpu)),
                     "%.3f" % (median(job.cpu) / median(plain.cpu))]
        lines.append("| %s | %d | %.1f | %.1f | %s | %s |" % (
            job.label(), job.batch.size, median(job.wall), median(job.cpu),
            mib(job.rss), " | ".join(cells)))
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
        awk, plain = refs_of(top, jobs)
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

    # One gnuplot data block per curve: each program, the plain C program
    # playing it, and awk.
    curves = []
    for name in programs:
        for label in (name, "%s as %s" % (PLAIN, name)):
            if any(j.label() == label for j in jobs):
                curves.append(label)
    curves.append(AWK)
    with open(os.path.join(out, "programs.dat"), "w") as f:
        f.write("# divisions  wall_ms  cpu_ms  max_rss_kib  (medians; "
                "one block per curve)\n")
        for label in curves:
            f.write("\n\n# %s\n" % label)
            seen = set()
            for job in sorted((j for j in jobs if j.label() == label),
                              key=lambda j: j.batch.size):
                if job.batch.size in seen:
                    continue
                seen.add(job.batch.size)
                f.write("%d %.3f %.3f %s\n" % (
                    job.batch.size, median(job.wall), median(job.cpu),
                    max(job.rss) if job.rss else "NaN"))
    return table, curves


COLOURS = {"divstream": "#1f77b4", "divtotal": "#2ca02c",
           "divprompt": "#9467bd", "divbatch": "#ff7f0e",
           "divslash": "#8c564b", AWK: "#d62728"}


def plot(out, curves, info):
    gnuplot = shutil.which("gnuplot")
    if gnuplot is None:
        print("programs.py: gnuplot not found, no plot made", file=sys.stderr)
        return False
    data = os.path.join(out, "programs.dat")

    def panel(column):
        parts = []
        for i, label in enumerate(curves):
            program = label.split(" as ")[-1]
            colour = COLOURS.get(program, "#7f7f7f")
            if label.startswith(PLAIN):
                style = "lines lw 1.5 dt 2 lc rgb '%s' notitle" % colour
            elif label == AWK:
                style = ("linespoints lw 2.5 dt 3 pt 5 ps 1.3 lc rgb '%s' "
                         "title 'awk'" % colour)
            else:
                style = ("linespoints lw 2 pt 7 ps 1.3 lc rgb '%s' title '%s'"
                         % (colour, label))
            parts.append("'%s' index %d using 1:%d with %s"
                         % (data, i, column, style))
        parts.append("NaN with lines lw 1.5 dt 2 lc rgb '#000000' "
                     "title 'plain C playing it (dashed, its colour)'")
        return "plot " + ", \\\n     ".join(parts)

    script = "\n".join([
        "set terminal pngcairo size 1400,650 font ',11'",
        "set output '%s'" % os.path.join(out, "programs.png"),
        "set multiplot layout 1,2 title 'Whole batch piped in, medians of "
        "%d runs (%s, %s; load average %.1f before, %.1f after)'" % (
            info["repeat"], info["cpu"], info["date"][:10],
            info["load_before"], info["load_after"]),
        "set logscale xy",
        "set format x '%.0s%c'",
        "set grid xtics ytics mytics",
        "set key top left box opaque font ',10'",
        "set xlabel 'divisions in the batch'",
        "set title 'wall time'",
        "set ylabel 'milliseconds (log scale)'",
        panel(2),
        "set title 'processor time (user + system)'",
        panel(3),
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
                        help="alternating timed runs of each program and "
                             "reference")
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
        plain = os.path.abspath(find_plain(args.build, scratch))
        gnu_time = find_gnu_time()
        info = {
            "date": datetime.datetime.now(datetime.timezone.utc)
                    .strftime("%Y-%m-%d %H:%M UTC"),
            "cpu": cpu_model(),
            "system": "%s %s" % (platform.system(), platform.release()),
            "awk": awk_name(args.awk),
            "plain": ("the build's plain_reference"
                      if not plain.startswith(scratch)
                      else "compiled here with cc -O2"),
            "rss": ("GNU time, one untimed run each" if gnu_time
                    else "not measured (no GNU time, Debian package time)"),
            "repeat": args.repeat,
        }
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "LC_ALL": "C"}

        batches = {}
        jobs = []
        for name in programs:
            report, sep, cap = PROGRAMS[name]
            for size in sorted({min(s, cap or s) for s in sizes}):
                key = (size, sep)
                if key not in batches:
                    batches[key] = Batch(scratch, size, sep, args.seed + size)
                    jobs.append(Job(AWK, [args.awk, AWK_PROGRAM],
                                    batches[key], "resultats.txt"))
                exe = os.path.abspath(os.path.join(args.build, name, name))
                jobs.append(Job(name, [exe], batches[key], report))
                jobs.append(Job(PLAIN, [plain, name], batches[key], report,
                                program=name))
        # Table order: by batch; each program, the plain C program playing
        # it, then awk.
        order = {n: i for i, n in enumerate(PROGRAMS)}
        jobs.sort(key=lambda j: (
            j.batch.size, j.batch.sep,
            len(order) if j.name == AWK else order[j.program or j.name],
            j.name == PLAIN))

        for job in jobs:
            status, folder = run_once(job, scratch, env, gnu_time)
            check(job, status, folder)
            shutil.rmtree(folder)

        info["load_before"] = os.getloadavg()[0]
        for round_ in range(args.repeat):
            shift = round_ % len(jobs)
            for job in jobs[shift:] + jobs[:shift]:
                status, folder = run_once(job, scratch, env)
                if status != 0:
                    fail("%s ended with status %d" % (job.label(), status))
                shutil.rmtree(folder)
        info["load_after"] = os.getloadavg()[0]

        table, curves = write_outputs(args.out, jobs, info, programs)
        plotted = plot(args.out, curves, info)
        print(table, end="")
        print("\nwritten: %s%s" % (
            os.path.join(args.out, "programs.md"),
            ", programs.dat, programs.png" if plotted else ", programs.dat"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
