#!/usr/bin/env python3
"""Times the batch programs on large piped batches against three references.

Every program gets the same batch (a count, then one pair per line) on a
pipe, its console output going to a file, in a fresh scratch folder of its
own. divstream, divtotal and divprompt take batches of each size (default
10,000, 100,000 and 1,000,000 divisions); divbatch and divslash take at most
65,535, their largest count, and read the pairs written "a/b".

The references take the very same batch:
  copy bound  bench/copy_bound.c reading the batch and writing the console
              and report bytes that the program's checking run made, through
              a 1 MiB buffer of its own: only reading the input and writing
              the output, which no program that makes those bytes can beat.
              One per program, since each writes its own bytes.
  awk         the system's awk (its real name is reported: mawk or gawk)
              doing only the arithmetic and the report lines;
  plain C     bench/plain_reference.c playing each program's dialogue (the
              same prompts, console and report lines) with scanf, printf, an
              fflush of console and report before every read and the
              machine's divide.
The two C references are the build's, or compiled here with cc -O2.

With --before BUILD, the programs of another build (say the code before a
change) run too, labelled "before", in the same rounds: their console and
report must be byte for byte this build's.

Each program and reference first runs once untimed, under GNU time for its
peak resident memory (max RSS), and is checked: exit status 0 and a report
holding exactly the right quotient and remainder for every pair, so that a
program fast because it is wrong fails the benchmark. Then the timed runs
alternate (every program and reference once per round, in an order shuffled
anew each round from the seed) so that a load on the machine, and whatever
a run leaves to the next one, falls on all alike; the figures are the
medians over the rounds of wall time and processor time (user plus system).

Writes to --out: programs.md (a Markdown table, with the goals: at most
twice the copy bound's time on the largest batch, wall and processor time,
and under 8 MiB of memory at every size; awk and the plain C program are
shown beside), programs.dat (the data) and programs.png (time per batch
size and the ratio to the copy bound; needs gnuplot).

    python3 bench/programs.py --build build/default
"""

import argparse
import datetime
import fcntl
import filecmp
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
AWK, PLAIN, COPY = "awk", "plain C", "copy bound"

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

GOAL_COPY = 2.0     # at most twice the time of only moving the bytes
GOAL_RSS_KIB = 8 * 1024


class Job:
    """One program or reference on one batch.  name is the program's name,
    or the reference's (AWK, PLAIN, COPY); for the plain C program and the
    copy bound, program names the program they stand beside.  tag marks the
    programs of the --before build."""

    def __init__(self, name, cmd, batch, report, program=None, tag=""):
        self.name, self.cmd, self.batch, self.report = name, cmd, batch, report
        self.program, self.tag = program, tag
        self.wall, self.cpu, self.rss = [], [], []

    def label(self):
        if self.name == PLAIN:
            return "%s as %s" % (PLAIN, self.program)
        if self.name == COPY:
            return "%s of %s" % (COPY, self.program)
        return self.name + (" (%s)" % self.tag if self.tag else "")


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


def find_reference(build, scratch, name):
    """The build's C reference program, or one compiled here."""
    built = os.path.join(build, "bench", name)
    if os.path.isfile(built) and os.access(built, os.X_OK):
        return built, "the build's"
    cc = os.environ.get("CC") or shutil.which("cc") or shutil.which("gcc")
    if cc is None:
        fail("no %s in the build and no C compiler to make it" % name)
    exe = os.path.join(scratch, name)
    subprocess.run([cc, "-O2", "-o", exe,
                    os.path.join(HERE, name + ".c")], check=True)
    return exe, "compiled here with cc -O2"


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
    """The run ended well and its report holds every division, right.
    Returns the report's path."""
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
    return path


def kept_folder(scratch, program, batch):
    """Where the console and report of a program's checking run on a batch
    are kept, for its copy bound."""
    return os.path.join(scratch, "kept-%s-%d-%s" % (
        program, batch.size, "slash" if batch.sep == "/" else "space"))


def keep_or_compare(job, scratch, folder, report, kept):
    """The first run of a program on a batch leaves its console and report
    for the copy bound (kept[program, batch]); any other run that writes
    them (the --before build, the copy bound) must write the same bytes."""
    console = os.path.join(folder, "console.txt")
    if job.name in (AWK, PLAIN):
        return
    program = job.program or job.name
    key = (program, job.batch.path)
    if key not in kept:
        if job.name == COPY:
            fail("%s ran before %s" % (job.label(), program))
        keep = kept_folder(scratch, program, job.batch)
        os.makedirs(keep)
        os.replace(console, os.path.join(keep, "console.txt"))
        os.replace(report, os.path.join(keep, job.report))
        kept[key] = keep
        return
    for mine, theirs in ((console, "console.txt"), (report, job.report)):
        if not filecmp.cmp(mine, os.path.join(kept[key], theirs),
                           shallow=False):
            fail("%s on %d divisions: its %s differs from %s's"
                 % (job.label(), job.batch.size, theirs, program))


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
    """The references of a program's job on its batch: the copy bound of
    its bytes, awk, and the plain C program playing it."""
    refs = {}
    for j in jobs:
        if j.batch is job.batch and (j.name == AWK or (
                j.name in (PLAIN, COPY) and j.program == job.name)):
            refs[j.name] = j
    return refs[COPY], refs[AWK], refs[PLAIN]


def ratios(job, jobs):
    """Wall and processor time over each reference's: copy bound, awk,
    plain C."""
    out = []
    for ref in refs_of(job, jobs):
        out += [median(job.wall) / median(ref.wall),
                median(job.cpu) / median(ref.cpu)]
    return out


def write_outputs(out, jobs, info, programs):
    os.makedirs(out, exist_ok=True)
    lines = []
    lines.append("Taken %s on %s (%d processors), %s." % (
        info["date"], info["cpu"], os.cpu_count() or 0, info["system"]))
    lines.append("Load average (1 min) %.2f before, %.2f after; "
                 "%d alternating timed runs each, medians shown." % (
                     info["load_before"], info["load_after"], info["repeat"]))
    lines.append("copy bound: %s copy_bound, moving each program's bytes. "
                 "awk: %s. plain C: %s plain_reference, playing each "
                 "program's dialogue. Max RSS: %s." % (
                     info["copy"], info["awk"], info["plain"], info["rss"]))
    if info["before"]:
        lines.append("(before): the programs of %s, in the same rounds; "
                     "their console and report bytes are this build's."
                     % info["before"])
    lines.append("")
    lines.append("| Program | Divisions | Wall ms | CPU ms | Max RSS MiB "
                 "| Wall / copy | CPU / copy | Wall / awk | CPU / awk "
                 "| Wall / plain C | CPU / plain C |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for job in jobs:
        cells = ["-"] * 6
        if job.name in programs:
            cells = ["%.3f" % r for r in ratios(job, jobs)]
        lines.append("| %s | %d | %.1f | %.1f | %s | %s |" % (
            job.label(), job.batch.size, median(job.wall), median(job.cpu),
            mib(job.rss), " | ".join(cells)))
    lines.append("")
    lines.append("Goals, on each program's largest batch: at most %g times "
                 "the copy bound's time, wall and processor time; max RSS "
                 "under %d MiB at every size. awk and the plain C program "
                 "are shown beside (their goals, at most 0.5 and 0.1 of "
                 "their time, were met and are retired)." % (
                     GOAL_COPY, GOAL_RSS_KIB // 1024))
    lines.append("")
    lines.append("| Program | Divisions | Wall / copy bound "
                 "| CPU / copy bound | Largest max RSS MiB | Wall / awk "
                 "| CPU / awk | Wall / plain C | CPU / plain C |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for name in programs:
        for tag in ("", "before"):
            mine = [j for j in jobs if j.name == name and j.tag == tag]
            if not mine:
                continue
            top = max(mine, key=lambda j: j.batch.size)
            r = ratios(top, jobs)
            rss = [kib for j in mine for kib in j.rss]
            memory = "not measured"
            if rss:
                memory = "%s (%s)" % (
                    mib(rss), "met" if max(rss) < GOAL_RSS_KIB else "missed")
            lines.append("| %s | %d | %s | %s | %s | %s |" % (
                top.label(), top.batch.size,
                ratio_text(r[0], GOAL_COPY), ratio_text(r[1], GOAL_COPY),
                memory, " | ".join("%.3f" % x for x in r[2:])))
    table = "\n".join(lines) + "\n"
    with open(os.path.join(out, "programs.md"), "w") as f:
        f.write(table)

    # One gnuplot data block per curve: each program (and its before), the
    # plain C program playing it, its copy bound, and awk.
    curves = []
    for name in programs:
        for label in (name, "%s (before)" % name, "%s as %s" % (PLAIN, name),
                      "%s of %s" % (COPY, name)):
            if any(j.label() == label for j in jobs):
                curves.append(label)
    curves.append(AWK)
    with open(os.path.join(out, "programs.dat"), "w") as f:
        f.write("# divisions  wall_ms  cpu_ms  max_rss_kib  wall/copy  "
                "cpu/copy  (medians; one block per curve; the ratios to "
                "the copy bound of the program's own bytes)\n")
        for label in curves:
            f.write("\n\n# %s\n" % label)
            seen = set()
            for job in sorted((j for j in jobs if j.label() == label),
                              key=lambda j: j.batch.size):
                if job.batch.size in seen:
                    continue
                seen.add(job.batch.size)
                to_copy = ["NaN", "NaN"]
                if job.name in programs:
                    to_copy = ["%.4f" % r for r in ratios(job, jobs)[:2]]
                f.write("%d %.3f %.3f %s %s\n" % (
                    job.batch.size, median(job.wall), median(job.cpu),
                    max(job.rss) if job.rss else "NaN", " ".join(to_copy)))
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
    before = any(label.endswith("(before)") for label in curves)

    def style_of(label):
        program = label.split(" ")[-1]
        if label.endswith("(before)"):
            program = label.split(" ")[0]
        colour = COLOURS.get(program, "#7f7f7f")
        if label.startswith(PLAIN):
            return "lines lw 1.5 dt 2 lc rgb '%s' notitle" % colour
        if label.startswith(COPY):
            return "lines lw 2 dt 3 lc rgb '%s' notitle" % colour
        if label.endswith("(before)"):
            return ("linespoints lw 1 dt 4 pt 6 ps 1 lc rgb '%s' notitle"
                    % colour)
        if label == AWK:
            return ("linespoints lw 2.5 dt 3 pt 5 ps 1.3 lc rgb '%s' "
                    "title 'awk'" % colour)
        return ("linespoints lw 2 pt 7 ps 1.3 lc rgb '%s' title '%s'"
                % (colour, label))

    def key_lines(styles):
        return ["NaN with lines lw 1.5 dt %d lc rgb '#000000' title '%s'"
                % (dt, text) for dt, text in styles]

    def times(column):
        parts = ["'%s' index %d using 1:%d with %s"
                 % (data, i, column, style_of(label))
                 for i, label in enumerate(curves)]
        styles = [(2, "plain C playing it (its colour)"),
                  (3, "copy bound of its bytes (its colour)")]
        if before:
            styles.append((4, "before (its colour)"))
        parts += key_lines(styles)
        return "plot " + ", \\\n     ".join(parts)

    def to_copy(column):
        parts = ["'%s' index %d using 1:%d with %s"
                 % (data, i, column, style_of(label))
                 for i, label in enumerate(curves)
                 if not label.startswith((PLAIN, COPY)) and label != AWK]
        parts.append("%g with lines lw 1.5 lc rgb '#000000' title 'goal: "
                     "at most %gx'" % (GOAL_COPY, GOAL_COPY))
        if before:
            parts += key_lines([(4, "before (its colour)")])
        return "plot " + ", \\\n     ".join(parts)

    script = "\n".join([
        "set terminal pngcairo size 1400,1200 font ',11'",
        "set output '%s'" % os.path.join(out, "programs.png"),
        "set multiplot layout 2,2 title 'Whole batch piped in, medians of "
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
        times(2),
        "set title 'processor time (user + system)'",
        times(3),
        "unset logscale y",
        "set yrange [0:*]",
        "set ylabel 'time / copy bound of its bytes'",
        "set title 'wall time against the copy bound'",
        to_copy(5),
        "set title 'processor time against the copy bound'",
        to_copy(6),
        "unset multiplot",
        "",
    ])
    subprocess.run([gnuplot], input=script, text=True, check=True)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default",
                        help="the build folder holding the programs")
    parser.add_argument("--before", default=None, metavar="BUILD",
                        help="another build whose programs run too, in the "
                             "same rounds (say the code before a change)")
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
    builds = [(args.build, "")]
    if args.before:
        builds.append((args.before, "before"))
        for p in programs:
            if not os.path.isfile(os.path.join(args.before, p, p)):
                fail("%s not built under %s" % (p, args.before))
    if shutil.which(args.awk) is None:
        fail("no awk: " + args.awk)

    scratch = tempfile.mkdtemp(prefix="div-programs-bench-")
    try:
        plain, plain_from = find_reference(args.build, scratch,
                                           "plain_reference")
        copier, copy_from = find_reference(args.build, scratch, "copy_bound")
        plain, copier = os.path.abspath(plain), os.path.abspath(copier)
        gnu_time = find_gnu_time()
        info = {
            "date": datetime.datetime.now(datetime.timezone.utc)
                    .strftime("%Y-%m-%d %H:%M UTC"),
            "cpu": cpu_model(),
            "system": "%s %s" % (platform.system(), platform.release()),
            "awk": awk_name(args.awk),
            "plain": plain_from,
            "copy": copy_from,
            "before": args.before,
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
                batch = batches[key]
                for build, tag in builds:
                    exe = os.path.abspath(os.path.join(build, name, name))
                    jobs.append(Job(name, [exe], batch, report, tag=tag))
                jobs.append(Job(PLAIN, [plain, name], batch, report,
                                program=name))
                # What the program's checking run wrote (keep_or_compare).
                kept = kept_folder(scratch, name, batch)
                jobs.append(Job(COPY, [copier,
                                       os.path.join(kept, "console.txt"),
                                       os.path.join(kept, report), report],
                                batch, report, program=name))
        # Table order: by batch; each program, its before, the plain C
        # program playing it and its copy bound, then awk.  The program of
        # this build runs first: the others are checked against its bytes.
        order = {n: i for i, n in enumerate(PROGRAMS)}
        kinds = {PLAIN: 2, COPY: 3}
        jobs.sort(key=lambda j: (
            j.batch.size, j.batch.sep,
            len(order) if j.name == AWK else order[j.program or j.name],
            kinds.get(j.name, 1 if j.tag else 0)))

        kept = {}
        for job in jobs:
            status, folder = run_once(job, scratch, env, gnu_time)
            report = check(job, status, folder)
            keep_or_compare(job, scratch, folder, report, kept)
            shutil.rmtree(folder)

        info["load_before"] = os.getloadavg()[0]
        # Shuffled, not rotated: in a rotation every run follows the same
        # one each round, so whatever a run leaves behind (a page cache
        # filled and freed, a writeback under way) always weighs on the
        # same next one.
        rounds = random.Random(args.seed)
        for _ in range(args.repeat):
            order = list(jobs)
            rounds.shuffle(order)
            for job in order:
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
