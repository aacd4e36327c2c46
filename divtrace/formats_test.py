#!/usr/bin/env python3
"""divtrace's formats as their readers take them, from the real binary.

- The two worked traces of 100 / 7, value for value, from the JSON form:
  steps 13 to 16 of the combined register, and the alignment (doublings
  14, 28, 56, 112) and walk-down (positions 4 to 0) of divalign.
- For operands at the edges: the JSON read by Python's json, the CSV read
  by Python's csv holding the very steps of the JSON (every field, every
  row, divsub's 65535 subtractions too), CR LF line ends, the text no
  wider than 100 columns, the Markdown tables all of one width, the html
  page whole and carrying the JSON document byte for byte.

    formats_test.py --exe build/default/divtrace/divtrace [--emulator CMD...]
"""

import argparse
import csv
import io
import json
import subprocess
import sys

PAIRS = [("100", "7"), ("70000", "7"), ("5", "0"), ("65535", "1"),
         ("-1", "65535"), ("2147483648", "1"), ("100", "65543"),
         ("0", "0"), ("4294967295", "3")]


class Failed(Exception):
    pass


def expect(cond, what):
    if not cond:
        raise Failed(what)


def run(cmd, *args):
    done = subprocess.run(cmd + list(args), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=300)
    expect(done.returncode == 0 and done.stderr == b"",
           "divtrace %s: status %d, stderr %r"
           % (" ".join(args), done.returncode, done.stderr[:300]))
    return done.stdout


def method(doc, name):
    for m in doc["methods"]:
        if m["method"] == name:
            return m
    raise Failed("no method %s" % name)


def worked_traces(cmd):
    doc = json.loads(run(cmd, "--format", "json", "100", "7"))
    combined = method(doc, "divbatch")["steps"]
    expect(len(combined) == 16, "the combined register takes 16 steps")
    expect(combined[11]["register_after"] == 0x00064000,
           "after step 12: 0x00064000")
    # Step, after the shift, subtracted, after the step, high half.
    table = [(13, 0x000C8000, True, 0x00058001, 5),
             (14, 0x000B0002, True, 0x00040003, 4),
             (15, 0x00080006, True, 0x00010007, 1),
             (16, 0x0002000E, False, 0x0002000E, 2)]
    for step, shifted, subtracted, after, high in table:
        s = combined[step - 1]
        got = (s["step"], s["register_shifted"], s["subtracted"],
               s["register_after"], s["remainder"])
        expect(got == (step, shifted, subtracted, after, high),
               "combined step %d: %r" % (step, got))
        expect(s["divisor_shifted"] == 0x00070000, "shifted divisor")
    result = method(doc, "divbatch")["result"]
    expect(result == {"quotient": 14, "remainder": 2, "word": 0x0002000E},
           "combined result %r" % result)

    aligned = method(doc, "divalign")
    doublings = [s["divisor_after"] for s in aligned["steps"]
                 if s["phase"] == "align"]
    expect(doublings == [14, 28, 56, 112], "doublings %r" % doublings)
    walk = [(s["bit"], s["divisor"], s["subtracted"], s["remainder_after"])
            for s in aligned["steps"] if s["phase"] == "walk"]
    expect(walk == [(4, 112, False, 100), (3, 56, True, 44),
                    (2, 28, True, 16), (1, 14, True, 2), (0, 7, False, 2)],
           "walk-down %r" % walk)
    expect(aligned["result"] == {"quotient": 14, "remainder": 2},
           "divalign result %r" % aligned["result"])
    expect(aligned["doublings"] == 4 and aligned["stop"] == "exceeds",
           "alignment stop")


def csv_matches_json(cmd, a, b, json_bytes):
    raw = run(cmd, "--format", "csv", a, b)
    expect(raw.endswith(b"\r\n") and raw.count(b"\n") == raw.count(b"\r\n"),
           "CSV lines end with CR LF")
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    head, rows = rows[0], rows[1:]
    expect(head[:4] == ["method", "phase", "step", "bit"]
           and head[-1] == "says", "CSV header %r" % head)
    doc = json.loads(json_bytes)
    steps = [(m["method"], s) for m in doc["methods"] for s in m["steps"]]
    expect(len(rows) == len(steps),
           "%s / %s: %d CSV rows, %d JSON steps" % (a, b, len(rows),
                                                    len(steps)))
    for row, (name, step) in zip(rows, steps):
        expect(len(row) == len(head), "a CSV row of %d cells" % len(row))
        cells = dict(zip(head, row))
        expect(cells["method"] == name and cells["phase"] == step["phase"],
               "CSV row %r" % row[:4])
        for key, cell in cells.items():
            if key in ("method", "phase"):
                continue
            if key not in step:
                expect(cell == "", "%s: %s has %r, JSON none" % (name, key,
                                                                 cell))
            elif key == "says":
                expect(cell == step[key], "%s: says %r" % (name, cell))
            else:
                expect(int(cell) == int(step[key]),
                       "%s step %d: %s %r, JSON %r"
                       % (name, step["step"], key, cell, step[key]))
    return doc


def page_carries_json(cmd, a, b, doc):
    """The page's script data is --format json's document, the page whole.

    The browser test reads the pages in a browser; this reads the file
    divtrace writes for every pair, in every build it runs in.
    """
    page = run(cmd, "--format", "html", a, b)
    start = b'<script type="application/json" id="trace-data">'
    at = page.find(start)
    expect(at >= 0 and page.count(start) == 1, "%s / %s: no trace-data" % (a, b))
    body = page[at + len(start):]
    end = body.find(b"</script>")
    expect(end >= 0, "%s / %s: the trace-data script never ends" % (a, b))
    carried = body[:end]
    carried = carried[2:] if carried.startswith(b"\r\n") else carried[1:]
    expect(b"<" not in carried, "%s / %s: a bare '<' in the carried JSON"
           % (a, b))
    expect(carried.replace(b"\\u003c", b"<") == doc,
           "%s / %s: the page carries %d bytes, --format json writes %d"
           % (a, b, len(carried), len(doc)))
    expect(page.rstrip().endswith(b"</html>"),
           "%s / %s: the page stops short: %r" % (a, b, page[-40:]))


def lines(raw, windows):
    """The output's lines; Windows' text mode ends each with CR LF."""
    text = raw.decode("utf-8")
    if windows:
        text = text.replace("\r\n", "\n")
    return text.split("\n")


def reading_formats(cmd, a, b, doc, windows):
    expect(doc["dividend"] == int(a) % 2**32 and
           doc["divisor"] == int(b) % 2**32, "operands as read")
    for lang in ("fr", "en"):
        wide = max(len(line)
                   for line in lines(run(cmd, "--lang", lang, a, b), windows))
        expect(wide <= 100, "%s / %s (%s): a line of %d columns"
               % (a, b, lang, wide))
    md = lines(run(cmd, "--format", "markdown", a, b), windows)
    # Every table row has as many cells as its head, "\|" not counted.
    table = None
    for line in md:
        if not line.startswith("|"):
            table = None
            continue
        cells = len(line.replace("\\|", "").split("|"))
        if table is None:
            table = cells
        expect(cells == table, "Markdown row of %d cells in a table of %d: %s"
               % (cells, table, line[:120]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--exe", required=True)
    ap.add_argument("--emulator", nargs="*", default=[])
    args = ap.parse_args()
    cmd = list(args.emulator) + [args.exe]
    windows = bool(args.emulator) or args.exe.endswith(".exe")
    failed = 0
    checks = [("the worked traces of 100 / 7", lambda: worked_traces(cmd))]
    for a, b in PAIRS:
        def one(a=a, b=b):
            json_bytes = run(cmd, "--format", "json", a, b)
            reading_formats(cmd, a, b, csv_matches_json(cmd, a, b, json_bytes),
                            windows)
            page_carries_json(cmd, a, b, json_bytes)
        checks.append(("formats of %s / %s" % (a, b), one))
    for name, check in checks:
        try:
            check()
            print("ok   " + name)
        except Failed as e:
            failed += 1
            print("FAIL %s\n    %s" % (name, e))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
