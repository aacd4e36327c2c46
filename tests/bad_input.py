#!/usr/bin/env python3
"""Feeds a program thousands of malformed and cut-short inputs and checks
that it stays sound on every one of them.

Two families of input, both fixed by a seed so that every run is the
same:
  - random mixes of numbers (small, at the edges of 16 and 32 bits, too
    large, signed, hexadecimal, octal), slashes, letters, white space,
    line ends of every kind and bytes above 127;
  - the standard input of each dialogue case, cut at every byte (at a
    sample of the bytes of a long one).

For every run: the program ends within --timeout seconds, by exit status
0 or 1 and not by a signal; standard error is empty or the one line
saying that the input ended; the folder holds the report and nothing
else; every result in the report (and on the console, for the programs
that show results there) parses, is numbered in order, carries operands
that one of the numbers typed converts to, and has the quotient and
remainder the program's routine gives for those operands.

For an input cut between two tokens (not inside a number or a word), the
run must also agree with the run of the whole input: when it ended for
lack of input (status 1), its console output and its report are a prefix
of the whole run's; when it finished, they are the whole run's.  From one
such cut to the next (one token more) at most one result may appear, so a
finished result lost at the end of input is caught.

    python3 tests/bad_input.py --program divbatch \\
        --exe build/default/divbatch/divbatch --cases divbatch/dialogues.json
"""

import argparse
import bisect
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialogues import text  # noqa: E402

M32 = 1 << 32
EOI = ": fin de l'entree avant la fin du dialogue\n"


# --- What one typed number can become --------------------------------------

RUN = re.compile(rb"[+-]?[0-9]+")
DIGITS = {8: re.compile(rb"[0-7]*"), 10: re.compile(rb"[0-9]*"),
          16: re.compile(rb"[0-9a-fA-F]*")}


class Typed:
    """The numbers typed in data, as every value each converts to, with
    where it stands.  conv is "i" (%i), "u" (%u, %d, stream extraction:
    decimal) or "hu" (%hu: decimal, low 16 bits).  Each byte a number
    could start at is tried, so this holds whatever the program can have
    read.  With shorter set, every leading part of each number too: the
    number that the end of a cut input splits.  offset is where data
    stands in the whole input."""

    def __init__(self, data, conv, shorter=False, offset=0):
        self.at = {}   # value -> [(start, end)], by start
        for m in RUN.finditer(data):
            # Every digit of a run may start a number: "09" read by %i
            # is 0 then 9.
            for start in range(m.start(), m.end()):
                self.add(data, start, conv, shorter, offset)
        for spots in self.at.values():
            spots.sort()

    def add(self, data, i, conv, shorter, offset):
        start = i
        negative = False
        if data[i] in b"+-":
            negative = data[i] == ord("-")
            i += 1
        if conv == "i" and data[i] == ord("0"):
            self.put(0, start, i + 1, offset)
            if data[i + 1:i + 2] in (b"x", b"X"):
                base, first = 16, i + 2
            else:
                base, first = 8, i
        else:
            base, first = 10, i
        last = DIGITS[base].match(data, first).end()
        for end in (range(first + 1, last + 1) if shorter else [last]):
            if end <= first:
                continue
            v = int(data[first:end], base)
            if v >= M32:
                break
            if negative:
                v = (M32 - v) % M32
            self.put(v & 0xFFFF if conv == "hu" else v, start, end, offset)

    def put(self, value, start, end, offset):
        self.at.setdefault(value, []).append((start + offset, end + offset))

    def __contains__(self, value):
        return value in self.at

    def after(self, value, pos, limit):
        """The end of the first number worth value that starts at or
        after pos and ends by limit, or None."""
        spots = self.at.get(value, ())
        k = bisect.bisect_left(spots, (pos, -1))
        best = None
        for j in range(k, len(spots)):
            start, end = spots[j]
            if best is not None and start >= best:
                break
            if end <= limit and (best is None or end < best):
                best = end
        return best


def in_order(results, sources, limit):
    """Whether the operands of the results stand in the input in the
    order they were used, each result's after the last one's: a result
    made of values read for an earlier one is not."""
    pos = 0
    for number, a, b, q, r in results:
        for value in (a, b):
            if value is None:
                continue
            ends = [e for e in (t.after(value, pos, limit) for t in sources)
                    if e is not None]
            if not ends:
                return False
            pos = min(ends)
    return True


# --- The programs --------------------------------------------------------

def exact(a, b):
    return a // b, a % b


def low16(a, b):
    # The 16-step long divisions: only the dividend's low 16 bits take
    # part; a divisor of 0 passes every step.
    a &= 0xFFFF
    if b == 0:
        return 0xFFFF, a
    return a // b, a % b


def in_range(a, b):
    return a <= 65535 and 1 <= b <= 65535


def lines(data, end, problems, what):
    """data split into lines each ended by end; a piece after the last
    line end is a problem."""
    if not data:
        return []
    parts = data.split(end)
    if parts[-1] != b"":
        problems.append("%s does not end with a line end: %r"
                        % (what, parts[-1][-80:]))
    return parts[:-1]


def parse(pattern, items, problems, what):
    rx = re.compile(pattern)
    out = []
    for item in items:
        m = rx.fullmatch(item)
        if not m:
            problems.append("%s: line %r is no result line" % (what, item))
            continue
        out.append(tuple(int(g) for g in m.groups()))
    return out


class Program:
    """How to read one program's results.  results() returns a list of
    (number, a, b, q, r), with q and r None for a refused division, and
    appends to problems whatever does not parse."""
    report = None
    first = 1          # number of the first division
    conv = "u"
    checked = False    # only operands in the meant range are divided
    routine = staticmethod(exact)
    numbered = True

    def __init__(self, name):
        self.name = name

    def ok_end(self, status, err, out, files):
        """The allowed endings: status and standard error."""
        if status == 0 and err == b"":
            return True
        return status == 1 and err == (self.name + EOI).encode()

    def results(self, out, files, problems):
        raise NotImplementedError

    def complete(self, out, files, results, problems):
        """Checks on a run that finished (status 0)."""


class Divbatch(Program):
    report = "reponse.txt"
    conv = "i"
    checked = True

    def results(self, out, files, problems):
        rows = lines(files.get(self.report, b""), b"\r\n", problems,
                     self.report)
        return parse(rb"Division (\d+): (\d+)/(\d+) = (\d+) reste (\d+)",
                     rows, problems, self.report)


class Divslash(Program):
    report = "reponse.txt"
    conv = "i"
    checked = True
    first = 0

    def results(self, out, files, problems):
        data = files.get(self.report, b"")
        if data and not data.startswith(b"\r\n"):
            problems.append("%s does not start with a line end" % self.report)
        rows = data.split(b"\r\n")[1:]
        return parse(rb"Division (\d+): (\d+) / (\d+) = (\d+) reste (\d+)",
                     rows, problems, self.report)


class Divstream(Program):
    report = "solution.txt"
    routine = staticmethod(low16)

    def results(self, out, files, problems):
        rows = lines(files.get(self.report, b""), b"\r\n", problems,
                     self.report)
        return parse(rb"Division (\d+): (\d+) / (\d+) = (\d+) reste (\d+)",
                     rows, problems, self.report)


class Divprompt(Divstream):
    """divstream's records, its own file and a closing line."""
    report = "resultats.txt"

    def complete(self, out, files, results, problems):
        closing = ("Les résultats ont été écrits dans le fichier "
                   "'resultats.txt'.\n").encode()
        if not out.endswith(closing):
            problems.append("no closing line at the end: %r" % out[-120:])


class Divtotal(Program):
    report = "resultats.txt"
    checked = True

    def results(self, out, files, problems):
        data = files.get(self.report, b"")
        # Each record is followed by CR LF and a space.
        rows = lines(data, b"\r\n ", problems, self.report)
        got = parse(rb"Division (\d+) : (\d+) / (\d+)  = (\d+)  reste (\d+) ",
                    rows, problems, self.report)
        shown = [tuple(int(g) for g in m.groups()) for m in re.finditer(
            rb"Division (\d+) : (\d+) / (\d+) = (\d+) reste (\d+) \n", out)]
        if shown != got:
            problems.append("the console shows the results %r, the report %r"
                            % (shown[:5], got[:5]))
        self.sums = (sum(g[3] for g in got) % M32, sum(g[4] for g in got) % M32)
        return got

    def complete(self, out, files, results, problems):
        if not out.endswith(b"Les resultats ont ete enregistres dans le "
                            b"fichier 'resultats.txt'. \n"):
            problems.append("no closing line at the end: %r" % out[-120:])
        m = re.search(rb"RESULTAT FINAL : Quotient = (\d+) \t \t Reste = (\d+)"
                      rb" \n", out)
        if not m:
            problems.append("no totals line")
        elif (int(m.group(1)), int(m.group(2))) != self.sums:
            problems.append("totals %s %s, the results sum to %r"
                            % (m.group(1), m.group(2), self.sums))


class Divalign(Program):
    report = "Untitled1.txt"
    numbered = False
    refusal = b"Erreur: La division ne peut pas etre zero."

    def ok_end(self, status, err, out, files):
        # A divisor of 0 ends with status 1 and nothing on standard error.
        return (super().ok_end(status, err, out, files) or
                (status == 1 and err == b"" and
                 files.get(self.report, b"").endswith(self.refusal + b"\r\n")))

    def results(self, out, files, problems):
        rows = lines(files.get(self.report, b""), b"\r\n", problems,
                     self.report)
        got = []
        labels = [b"Dividende : ", b"Diviseur : "]
        values = []
        for k, row in enumerate(rows):
            if k < 2:
                m = re.fullmatch(re.escape(labels[k]) + rb"(\d+)", row)
                if not m:
                    problems.append("line %d of the report: %r" % (k + 1, row))
                    return got
                values.append(int(m.group(1)))
            elif k == 2 and row == self.refusal:
                if values[1] != 0:
                    problems.append("divisor %d refused" % values[1])
                got.append((1, values[0], values[1], None, None))
            elif k == 2:
                m = re.fullmatch(rb"Quotient : (\d+)", row)
                if not m:
                    problems.append("line 3 of the report: %r" % row)
                    return got
                shown = re.search(rb"Reste : (\d+)\nQuotient : (\d+)\n\Z", out)
                if not shown or int(shown.group(2)) != int(m.group(1)):
                    problems.append("the console does not end with the "
                                    "remainder and the same quotient")
                    return got
                got.append((1, values[0], values[1], int(m.group(1)),
                            int(shown.group(1))))
            else:
                problems.append("extra line in the report: %r" % row)
        return got


    def complete(self, out, files, results, problems):
        if len(results) != 1 or results[0][3] is None:
            problems.append("status 0 without a quotient")


class Divsub(Program):
    conv = "hu"
    numbered = False

    def results(self, out, files, problems):
        got = []
        for m in re.finditer(rb"(\d+) / (\d+) = (\d+), reste = (\d+)\n", out):
            got.append((1,) + tuple(int(g) for g in m.groups()))
        if b"Division impossible.\n" in out:
            got.append((1, None, 0, None, None))
        if len(got) > 1:
            problems.append("more than one result: %r" % out[-200:])
        return got

    def complete(self, out, files, results, problems):
        if len(results) != 1:
            problems.append("status 0 without a result: %r" % out[-200:])


PROGRAMS = {
    "divbatch": Divbatch, "divslash": Divslash, "divstream": Divstream,
    "divalign": Divalign, "divsub": Divsub, "divtotal": Divtotal,
    "divprompt": Divprompt,
}


# --- Running -------------------------------------------------------------

class Run:
    def __init__(self, status, out, err, files, problems):
        self.status, self.out, self.err = status, out, err
        self.files, self.problems = files, problems


class Checker:
    def __init__(self, program, exe, timeout):
        self.program = program
        self.exe = os.path.abspath(exe)
        self.timeout = timeout
        self.work = tempfile.mkdtemp(prefix="bad-input-")
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        # Under AddressSanitizer the leak check at exit triples the cost of
        # a run; the dialogue tests look for leaks, these runs for the rest.
        asan = self.env.get("ASAN_OPTIONS")
        self.env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + \
            "detect_leaks=0"
        self.runs = 0
        self.checked = 0

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run(self, data, typed=None):
        """Runs the program on data and checks the run; typed is a list
        of Typed that hold the numbers of data (worked out when not
        given)."""
        self.runs += 1
        for name in os.listdir(self.work):
            path = os.path.join(self.work, name)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.unlink(path)
        problems = []
        try:
            done = subprocess.run([self.exe], input=data, cwd=self.work,
                                  env=self.env, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE,
                                  timeout=self.timeout)
        except subprocess.TimeoutExpired:
            return Run(None, b"", b"", {}, ["no end within %g s"
                                            % self.timeout])
        files = {}
        for name in os.listdir(self.work):
            with open(os.path.join(self.work, name), "rb") as f:
                files[name] = f.read()
        run = Run(done.returncode, done.stdout, done.stderr, files, problems)
        self.check(run, data, typed)
        return run

    def check(self, run, data, typed):
        p = self.program
        problems = run.problems
        if run.status < 0:
            problems.append("killed by signal %d" % -run.status)
        elif not p.ok_end(run.status, run.err, run.out, run.files):
            problems.append("ended with status %d and standard error %r"
                            % (run.status, run.err[:600]))
        want = {p.report} if p.report else set()
        if set(run.files) != want:
            problems.append("the folder holds %r, want %r"
                            % (sorted(run.files), sorted(want)))
        results = p.results(run.out, run.files, problems)
        if results and typed is None:
            typed = [Typed(data, p.conv)]

        def was_typed(v):
            return any(t.after(v, 0, len(data)) is not None for t in typed)
        for k, (number, a, b, q, r) in enumerate(results):
            if p.numbered and number != p.first + k:
                problems.append("result %d numbered %d" % (k, number))
            if a is not None and not was_typed(a):
                problems.append("dividend %d was never typed" % a)
            if not was_typed(b):
                problems.append("divisor %d was never typed" % b)
            if q is None:
                continue
            if p.checked and not in_range(a, b):
                problems.append("out-of-range pair %d / %d divided" % (a, b))
                continue
            if (q, r) != p.routine(a, b):
                problems.append("%d / %d gave %d reste %d, want %d reste %d"
                                % ((a, b, q, r) + p.routine(a, b)))
        if results and not problems and not in_order(results, typed,
                                                      len(data)):
            problems.append("results use numbers read for an earlier one: "
                            "%r" % (results[:8],))
        run.results = results
        self.checked += len(results)
        if run.status == 0 and not problems:
            p.complete(run.out, run.files, results, problems)


# --- Inputs --------------------------------------------------------------

def random_number(rng):
    kind = rng.random()
    if kind < 0.35:
        s = str(rng.randint(0, 20))
    elif kind < 0.55:
        s = str(rng.randint(0, 70000))
    elif kind < 0.70:
        s = str(rng.choice([0, 1, 65535, 65536, 65537, 2147483647,
                            2147483648, 4294967295, 4294967296, 70000]))
    elif kind < 0.78:
        s = "".join(rng.choice("0123456789") for _ in range(rng.randint(11, 25)))
    elif kind < 0.86:
        s = rng.choice(["0x", "0X"]) + "".join(
            rng.choice("0123456789abcdefABCDEF") for _ in range(rng.randint(0, 9)))
    elif kind < 0.94:
        s = "0" + "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 12)))
    else:
        s = "0" * rng.randint(1, 30) + str(rng.randint(0, 99999))
    sign = rng.random()
    if sign < 0.12:
        s = "-" + s
    elif sign < 0.17:
        s = "+" + s
    elif sign < 0.19:
        s = rng.choice(["--", "+-", "-+", "- "]) + s
    return s.encode()


def random_junk(rng):
    kind = rng.random()
    if kind < 0.3:
        return "".join(rng.choice("abcxyzXe") for _ in range(rng.randint(1, 4))).encode()
    if kind < 0.5:
        return bytes(rng.randint(128, 255) for _ in range(rng.randint(1, 4)))
    if kind < 0.6:
        return "é".encode() if rng.random() < 0.5 else b"\x00"
    return rng.choice([b".", b",", b";", b"*", b"%", b"//", b"/ /", b"-", b"+",
                       b"\\", b"#"])


SPACES = [b" ", b"  ", b"\t", b"\n", b"\r\n", b"\r", b"\v", b"\f", b"\n\n",
          b" \n"]


def random_input(rng):
    parts = []
    # Mostly a small count first, so that runs get into the batch.
    if rng.random() < 0.8:
        parts += [str(rng.randint(0, 4)).encode(), rng.choice([b"\n", b" "])]
    for _ in range(rng.randint(0, 14)):
        shape = rng.random()
        if shape < 0.35:
            parts += [random_number(rng), rng.choice([b"/", b" / ", b"/ ", b" /"]),
                      random_number(rng)]
        elif shape < 0.65:
            parts += [random_number(rng), rng.choice(SPACES), random_number(rng)]
        elif shape < 0.8:
            parts.append(random_number(rng))
        else:
            parts.append(random_junk(rng))
        parts.append(rng.choice(SPACES) if rng.random() < 0.85 else b"")
    data = b"".join(parts)
    if data.endswith(b"\n") and rng.random() < 0.2:
        data = data[:-1]
    return data


def cuts(n, limit):
    """The positions an input of n bytes is cut at: every one, or when
    that is too many the start, the end and an even sample between."""
    if n + 1 <= limit:
        return list(range(n + 1))
    head, tail = limit // 2, limit // 4
    middle = limit - head - tail
    picked = set(range(head)) | set(range(n + 1 - tail, n + 1))
    picked |= {head + (n + 1 - tail - head) * k // middle for k in range(middle)}
    return sorted(picked)


def boundary(data, k):
    """True where a cut at k splits no number or word."""
    if k == 0 or k == len(data):
        return True
    return not (data[k - 1:k].isalnum() and data[k:k + 1].isalnum())


def is_prefix(a, b):
    return b[:len(a)] == a


def check_cuts(checker, data, limit, fail):
    p = checker.program
    typed = Typed(data, p.conv)
    whole = checker.run(data, [typed])
    if whole.problems:
        fail("whole input", data, whole)
        return
    report = whole.files.get(p.report, b"") if p.report else b""
    # A long batch is cut less often: each run of it checks every result.
    positions = cuts(len(data), limit if len(data) <= 4096 else limit // 16)
    bounds = [k for k in range(len(data) + 1) if boundary(data, k)]
    next_bound = {a: b for a, b in zip(bounds, bounds[1:])}
    done = {}
    for k in positions:
        part = data[:k]
        # The whole input's numbers, and the one the cut may split.
        tail = max(0, k - 64)
        run = checker.run(part, [typed, Typed(part[tail:], p.conv,
                                              shorter=True, offset=tail)])
        if not run.problems and boundary(data, k):
            mine = run.files.get(p.report, b"") if p.report else b""
            if run.status == 0 and whole.status == 0 and run.err == b"":
                if run.out != whole.out or mine != report:
                    run.problems.append(
                        "finished at a cut but differs from the whole run")
            elif run.err.endswith(EOI.encode()):
                if not is_prefix(run.out, whole.out):
                    run.problems.append(
                        "console output is not a prefix of the whole run's")
                if not is_prefix(mine, report):
                    run.problems.append(
                        "report is not a prefix of the whole run's")
            done[k] = run
        if run.problems:
            fail("cut at byte %d of %d" % (k, len(data)), part, run)
    for k, run in done.items():
        later = done.get(next_bound.get(k))
        if later is not None and len(later.results) > len(run.results) + 1:
            fail("one token more at byte %d" % k, data[:next_bound[k]],
                 Run(later.status, later.out, later.err, later.files,
                     ["%d results, but %d one token earlier: a finished "
                      "result was lost" % (len(later.results),
                                           len(run.results))]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--program", required=True, choices=sorted(PROGRAMS))
    ap.add_argument("--exe", required=True)
    ap.add_argument("--cases", action="append", default=[])
    ap.add_argument("--random", type=int, default=1000,
                    help="how many random inputs")
    ap.add_argument("--seed", type=int, default=20261216)
    ap.add_argument("--cut-limit", type=int, default=160,
                    help="at most this many cuts of one case's input")
    ap.add_argument("--timeout", type=float, default=20.0)
    ap.add_argument("--inputs", help="also check every file in this folder")
    ap.add_argument("--show", type=int, default=10,
                    help="how many failures to describe")
    args = ap.parse_args()

    program = PROGRAMS[args.program](args.program)
    checker = Checker(program, args.exe, args.timeout)
    failures = []

    def fail(what, data, run):
        failures.append((what, data, run))

    try:
        for path in args.cases:
            with open(path, encoding="utf-8") as f:
                table = json.load(f)
            for case in table["cases"]:
                if "converse" in case:
                    data = b"".join(text(s[1]) for s in case["converse"]
                                    if s[0] == "send")
                else:
                    data = text(case.get("stdin"))
                check_cuts(checker, data, args.cut_limit,
                           lambda what, d, r, name=case["name"]:
                           fail("%s: %s" % (name, what), d, r))
        rng = random.Random(args.seed ^ zlib.crc32(args.program.encode()))
        for _ in range(args.random):
            data = random_input(rng)
            run = checker.run(data)
            if run.problems:
                fail("random input", data, run)
        if args.inputs:
            for name in sorted(os.listdir(args.inputs)):
                path = os.path.join(args.inputs, name)
                if os.path.isfile(path):
                    with open(path, "rb") as f:
                        data = f.read()
                    run = checker.run(data)
                    if run.problems:
                        fail(name, data, run)
    finally:
        checker.close()

    for what, data, run in failures[:args.show]:
        print("FAIL %s" % what)
        print("    input  %r" % data[:300])
        print("    status %r, stderr %r" % (run.status, run.err[:300]))
        for p in run.problems[:5]:
            print("    " + p)
    print("%s: %d runs, %d results checked, %d failed"
          % (args.program, checker.runs, checker.checked, len(failures)))
    # A run that checked no result at all proves nothing.
    return 1 if failures or checker.checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
