#!/usr/bin/env python3
"""Runs a table of console cases: programs of the Windows build in front of
a real console under Wine, as a person meets them.

Each case runs one program in a fresh folder through the console driver
(tests/console_driver.cc), which types on the console's keyboard and reads
back the characters on its screen.  Wine draws a console in a window, so
this runs under an X display (xvfb-run).

The table is JSON: {"cases": [case, ...]}.  A case holds:
  name        what it shows
  program     which program (one of the --program names)
  mode        "alone" (default): a console of its own, as a double-click
              in Explorer gives it; "shared": the console of the driver,
              as when started from cmd; "redirected": a console of its
              own, but input and output are files
  codepage    the console's code page, set before the program starts
  stdin       with "redirected", the input file's content
  stdout      with "redirected", what the output file must hold (standard
              output and error), compared with its CR LF read as LF
  steps       ["expect", text] (the screen comes to show it, after what
              the last expect found), ["send", text] (typed: "\\n" is
              Enter, "\\u0003" Ctrl+C, "\\u001a" Ctrl+Z), ["running"] (the
              program has not ended), ["file", name, text] (the file comes
              to hold that text), ["opened", n] (the command interpreter
              has been called n times by now), ["end"] (the program ends
              by itself; done after the steps if no step says it),
              ["unchanged"] (after the end, on a shared console: its code
              pages and modes are what they were before)
  screen      the whole screen at the end: its rows joined by "\\n", each
              without trailing spaces, the cursor's row up to the cursor
  status      the exit status (default 0; null: not looked at)
  setup, env, files, opener: as in tests/dialogues.py
"""

import argparse
import os
import re
import select
import subprocess
import sys
import time

# The runner of the dialogue tables, whose folders and checks these cases
# share; no compiled copy of it is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialogues import (Runner, differ, file_problem, run_tables,  # noqa: E402
                       show, text)

ANSWER_TIMEOUT = 60


def escape(data):
    return data.replace(b"\\", b"\\\\").replace(b"\n", b"\\n")


def unescape(data):
    return re.sub(rb"\\(.)", lambda m: b"\n" if m.group(1) == b"n"
                  else m.group(1), data)


class Driver:
    """One console driver, spoken to a command at a time."""

    def __init__(self, command, folder, env):
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, cwd=folder,
                                     env=env)
        self.pending = b""

    def ask(self, verb, data=None):
        line = verb.encode() + (b" " + escape(data) if data is not None
                                else b"") + b"\n"
        try:
            self.proc.stdin.write(line)
            self.proc.stdin.flush()
        except BrokenPipeError:
            return "fail", b"the console driver has ended"
        deadline = time.monotonic() + ANSWER_TIMEOUT
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.pending:
            wait = deadline - time.monotonic()
            ready = select.select([fd], [], [], max(0.0, wait))[0]
            chunk = os.read(fd, 65536) if ready else b""
            if not chunk:
                return "fail", b"no answer from the console driver"
            self.pending += chunk
        answer, self.pending = self.pending.split(b"\n", 1)
        word, _, rest = answer.partition(b" ")
        return word.decode(), unescape(rest)

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.proc.stdout.close()


class ConsoleRunner(Runner):
    def __init__(self, driver, programs, emulator, keep, comspec):
        super().__init__(driver, emulator, "windows", keep, comspec=comspec)
        self.programs = programs

    def run(self, case):
        folder, calls, made, env = self.prepare(case)
        # Wine's console host draws on this display; the Windows programs
        # never look at it.
        if "DISPLAY" in os.environ:
            env["DISPLAY"] = os.environ["DISPLAY"]
        base = os.path.dirname(folder)
        mode = case.get("mode", "alone")
        command = self.command()
        if "codepage" in case:
            command += ["--codepage", str(case["codepage"])]
        command += [mode, self.guest_path(self.programs[case["program"]])]
        output = os.path.join(base, "console.out")
        if mode == "redirected":
            given = os.path.join(base, "console.in")
            with open(given, "wb") as f:
                f.write(text(case.get("stdin")))
            command += [self.guest_path(given), self.guest_path(output)]

        driver = Driver(command, folder, env)
        problems = []
        status = None
        steps = list(case.get("steps", []))
        if ["end"] not in steps:
            steps.append(["end"])
        try:
            for step in steps:
                problem, status = self.step(driver, step, folder, calls,
                                            status)
                if problem:
                    problems.append(problem)
                    break
            word, screen = driver.ask("screen")
        finally:
            driver.close()

        if "screen" in case:
            p = differ("screen", text(case["screen"]), screen)
            if p:
                problems.append(p)
        out = b""
        if mode == "redirected" and os.path.exists(output):
            with open(output, "rb") as f:
                out = f.read()
        if case.get("status", 0) is None:
            status = None
        return problems + self.check(case, folder, calls, made, out, b"",
                                     status)

    def step(self, driver, step, folder, calls, status):
        """Runs one step: returns a problem or None, and the status."""
        kind = step[0]
        if kind == "expect":
            want = text(step[1])
            word, shown = driver.ask("expect", want)
            if word != "ok":
                return ("waited for %s, the screen showed only %s"
                        % (show(want), show(shown)), status)
        elif kind == "send":
            word, said = driver.ask("type", text(step[1]))
            if word != "ok":
                return "typing: " + said.decode(errors="replace"), status
        elif kind == "running":
            word, said = driver.ask("running")
            if word != "ok":
                return said.decode(errors="replace"), status
        elif kind == "end":
            word, said = driver.ask("end")
            if word != "status":
                return "the program did not end by itself", status
            return None, int(said)
        elif kind == "unchanged":
            word, said = driver.ask("unchanged")
            if word != "ok":
                return ("the console was left changed: "
                        + said.decode(errors="replace")), status
        elif kind == "file":
            problem = file_problem(folder, step[1], text(step[2]),
                                   lambda: time.sleep(0.05))
            if problem:
                return problem, status
        elif kind == "opened":
            made = [n for n in os.listdir(calls) if n.endswith(".args")]
            if len(made) != step[1]:
                return ("the command interpreter was called %d times by "
                        "now, want %d" % (len(made), step[1])), status
        else:
            raise ValueError("unknown step %r" % (step,))
        return None, status


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--driver", required=True,
                    help="the console driver (tests/console_driver.cc)")
    ap.add_argument("--program", action="append", default=[],
                    metavar="NAME=EXE", help="a program the cases name")
    ap.add_argument("--cases", required=True)
    ap.add_argument("--emulator", nargs="*", default=[],
                    help="command that runs a Windows program (wine-run.sh)")
    ap.add_argument("--comspec",
                    help="the fake command interpreter (tests/fake_cmd.cc)")
    ap.add_argument("--only", help="run the cases whose name matches")
    ap.add_argument("--keep", action="store_true",
                    help="keep the case folders for a look")
    args = ap.parse_args()
    programs = {}
    for given in args.program:
        name, _, exe = given.partition("=")
        programs[name] = os.path.abspath(exe)
    runner = ConsoleRunner(args.driver, programs, args.emulator, args.keep,
                           args.comspec)
    try:
        passed, failed, _ = run_tables(runner, [args.cases], args.only)
    finally:
        runner.close()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
