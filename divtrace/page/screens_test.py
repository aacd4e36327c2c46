#!/usr/bin/python3
"""divisions.html on every screen a class uses, and on paper.

In one headless Chromium, resized rather than started anew, for a table
of (methods shown, division) at a table of window widths, from a phone's
320 px to 1920 px (640 px is a 1280 px window at 200% zoom):

- the document is no wider than the window;
- in every step-through, at the start, the first step of each phase and
  the last step, every bit of every register lies inside the register
  drawing, which does not scroll, nor does any other box inside the
  step-through; every bit's digit is at least 0.85rem; where the drawing
  breaks, it breaks every register at the same weights;
- from 1024 px, no table of steps is wider than its box;
- with the reader's text at twice its size, on a phone, the registers
  break into bytes, or scroll in a named region the keyboard reaches;
- every part of each method's circuit figure lies inside its viewBox, as
  the browser lays out its text;
- axe-core finds nothing at 360 and 1024 px and at 200% zoom, for the
  programs' and textbook's dividers, for the signed ones with what
  each language and processor does, and for the division by a constant;
- printed to PDF on A4 and US Letter, in the orientation the print style
  asks for, a page of steps (with the conventions, for the signed
  dividers) and each method's worksheet keep every column on the paper:
  every word and value of their tables is in the PDF's text (pdftotext),
  as often as the tables hold it.

A screenshot of 100 / 7's step-throughs at 1024 px is saved in
--screenshots, with the ones looked at by hand (320, 360, 1366 px).

    /usr/bin/python3 divtrace/page/screens_test.py --page build/default/divisions.html --screenshots DIR
"""

import base64
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from page_test import Browser, check  # noqa: E402
from practice_test import Learner, page_arguments, run_in  # noqa: E402
from a11y_test import Audit, read_axe  # noqa: E402

DIVISIONS = ["100/7", "70000/7", "65535/1"]
# The signed dividers' divisions: the course's, the most negative number
# by -1, and a negative divisor.
SIGNED_DIVISIONS = ["-7/2", "-8/-1", "0b1001/-3"]
# What the address shows, one row a set of methods, with the divisions
# shown (the first printed).
METHOD_SETS = [
    ("", "the programs' methods", DIVISIONS),
    ("&methods=nonrestoring", "the non-restoring divider", DIVISIONS),
    ("&methods=divbatch,divalign,nonrestoring", "a mix", DIVISIONS),
    ("&methods=restoring", "the restoring divider", DIVISIONS),
    ("&methods=restoring,nonrestoring&width=4", "both textbook dividers "
     "at 4 bits", DIVISIONS),
    ("&methods=magnitudes,twoscomplement&width=4", "both signed dividers "
     "at 4 bits", SIGNED_DIVISIONS),
    ("&methods=divbatch,magnitudes,twoscomplement", "the signed dividers "
     "at 16 bits beside divbatch", ["-100/7", "-32768/-1"]),
    # The division by a constant: the add sequence, the pre-shift, the
    # comparison of a divisor of 2^15 or more; at 8 bits beside divbatch.
    ("&methods=multiply", "the division by a constant", ["100/7", "14/14",
                                                        "60000/40000"]),
    ("&methods=divbatch,multiply&width=8", "the division by a constant at "
     "8 bits beside divbatch", ["200/7"]),
]
# 640: a 1280 px window at 200% zoom.
WIDTHS = [320, 360, 640, 768, 800, 1024, 1280, 1366, 1920]
HEIGHT = 800
# From this width, every table of steps fits its box.
TABLES_FIT = 1024
# Shot at these widths, 1024 px the one kept for the docs.
SHOTS = {320: "screens-100-7-320px.png", 360: "screens-100-7-360px.png",
         1024: "screens-100-7-1024px.png", 1366: "screens-100-7-1366px.png"}

# Paper, in inches, and the orientation the page's print style asks for.
PAPERS = {"A4": (8.27, 11.69), "Letter": (8.5, 11.0)}
LANDSCAPE = True

# Every step-through moved through the start, each phase's first step and
# its last, and measured there: the bits inside their drawing, which does
# not scroll; no box in it that scrolls; the digits' sizes; where a
# drawing breaks, the weights in each of its lines, every register alike.
MEASURE = r"""
const done = arguments[arguments.length - 1];
const doc = JSON.parse(document.getElementById('trace-data').textContent);
requestAnimationFrame(() => requestAnimationFrame(() => {
  const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
  const out = {page: document.documentElement.scrollWidth,
               width: window.innerWidth, rem: rem, steppers: [], tables: []};
  document.querySelectorAll('.stepper[data-method]').forEach(box => {
    const method = doc.methods[Number(box.dataset.method)];
    const places = [0, method.steps.length];
    method.steps.forEach((row, i) => {
      if (i === 0 || method.steps[i - 1].phase !== row.phase) {
        places.push(i + 1);
      }
    });
    const slider = box.querySelector('input[type=range]');
    const start = slider.value;
    for (const k of places) {
      slider.value = String(k);
      slider.dispatchEvent(new Event('input'));
      const regs = box.querySelector('.registers');
      const edge = regs.getBoundingClientRect();
      const cells = [...regs.querySelectorAll('.reg:not(.ruler) .bit[data-bit]')];
      const outside = cells.filter(c => {
        const r = c.getBoundingClientRect();
        return r.width === 0 || r.left < edge.left - 0.5 ||
               r.right > edge.right + 0.5;
      }).map(c => c.closest('.reg').dataset.key + ':' + c.dataset.bit);
      // The weights of each line of bits, line by line, by register.
      const lines = [...regs.querySelectorAll('.reg:not(.ruler)')].map(line => {
        const rows = new Map();
        line.querySelectorAll('.bit[data-bit]').forEach(c => {
          const r = c.getBoundingClientRect();
          const top = Math.round(r.top - line.querySelector('.bits')
                                 .getBoundingClientRect().top);
          if (!rows.has(top)) rows.set(top, []);
          rows.get(top).push([Number(c.dataset.bit), Math.round(r.right)]);
        });
        return [...rows.values()];
      });
      const scrolling = [...box.querySelectorAll('*')].filter(e =>
          e.scrollWidth > e.clientWidth + 1 &&
          /auto|scroll/.test(getComputedStyle(e).overflowX))
        .map(e => e.className || e.tagName);
      out.steppers.push({
        method: method.method, k: k, layout: regs.className,
        over: regs.scrollWidth - regs.clientWidth,
        outside: outside, scrolling: scrolling, lines: lines,
        cells: cells.length,
        digit: Math.min(...cells.map(c =>
            parseFloat(getComputedStyle(c).fontSize))),
        region: [regs.getAttribute('role'), regs.getAttribute('tabindex'),
                 regs.getAttribute('aria-label')]});
    }
    slider.value = start;
    slider.dispatchEvent(new Event('input'));
  });
  // Each method's figure: every part inside its viewBox, as the browser
  // lays its text out.
  out.figures = [...document.querySelectorAll('svg.circuit')].map(svg => {
    const view = svg.viewBox.baseVal;
    const parts = [...svg.querySelectorAll('rect, path, text')];
    const outside = parts.filter(e => {
      const b = e.getBBox();
      return b.x < view.x - 0.5 || b.y < view.y - 0.5 ||
             b.x + b.width > view.x + view.width + 0.5 ||
             b.y + b.height > view.y + view.height + 0.5;
    }).map(e => e.closest('[data-part]').dataset.part + ' ' +
                (e.textContent || e.tagName));
    return {method: svg.dataset.method, outside: outside};
  });
  document.querySelectorAll('table.steps').forEach(t => {
    const box = t.closest('.scroll');
    out.tables.push({method: t.closest('section').id,
                     head: box.getAttribute('aria-label'),
                     over: Math.max(box.scrollWidth - box.clientWidth,
                                    t.getBoundingClientRect().right -
                                    box.getBoundingClientRect().right)});
  });
  done(out);
}));
"""


def check_fits(got, where, tables):
    check(got["page"] <= got["width"], "%s: the page is %d px wide"
          % (where, got["page"]))
    least = 0.85 * got["rem"] - 0.01
    for s in got["steppers"]:
        at = "%s, %s at step %d (%s)" % (where, s["method"], s["k"],
                                          s["layout"])
        check(s["cells"] > 0 and not s["outside"],
              "%s: bits outside the drawing: %s" % (at, s["outside"][:8]))
        check(s["over"] <= 0 and not s["scrolling"],
              "%s: scrolls sideways by %d px: %r" % (at, s["over"],
                                                     s["scrolling"]))
        check(s["digit"] >= least, "%s: a digit of %.1f px, under %.1f"
              % (at, s["digit"], least))
        check(s["region"] == [None, None, None],
              "%s: a scrolling region %r, though nothing scrolls"
              % (at, s["region"]))
        check_broken_alike(s, at)
    for f in got["figures"]:
        check(not f["outside"], "%s: %s's figure cut at its edges: %r"
              % (where, f["method"], f["outside"]))
    if tables:
        over = [(t["head"], t["over"]) for t in got["tables"]
                if t["over"] > 0.5]
        check(not over, "%s: tables of steps wider than their box: %r"
              % (where, over))


def check_broken_alike(s, at):
    """Each line of a register's bits holds the same weights as the same
    line of every other register (a line of padding alone left out), and
    a bit stands over the bit of the same weight in the lines below, 16
    or 8 weights apart."""
    spans = []
    for lines in s["lines"]:
        spans.append([(min(b for b, _ in line), max(b for b, _ in line))
                      for line in lines])
    per = None
    for lines in s["lines"]:
        if len(lines) < 2:
            continue
        low = lines[-1]
        size = max(b for b, _ in low) + 1
        per = size if per is None else per
        check(size == per, "%s: lines of %d and of %d bits" % (at, size,
                                                              per))
        right = {b: x for b, x in low}
        for line in lines[:-1]:
            for b, x in line:
                check(abs(x - right[b % per]) <= 1,
                      "%s: bit %d not over bit %d" % (at, b, b % per))
    if per is not None:
        for one in spans:
            for lo, hi in one:
                check(lo // per == hi // per,
                      "%s: a line from bit %d to %d, not broken at a "
                      "multiple of %d" % (at, hi, lo, per))


class Screens:
    def __init__(self, browser, page, shots, axe_source):
        self.b = browser
        self.d = browser.driver
        self.learner = Learner(browser, page, None)
        self.shots = shots
        self.audit = Audit(browser, page, axe_source) if axe_source else None

    def measure(self):
        return self.d.execute_async_script(MEASURE)

    def every_width(self, fragment):
        def run():
            self.b.viewport(WIDTHS[-1], HEIGHT)
            self.learner.open(fragment)
            for width in WIDTHS:
                self.b.viewport(width, HEIGHT)
                check_fits(self.measure(), "%s at %d px" % (fragment, width),
                           width >= TABLES_FIT)
                if self.shots and fragment == "#100/7" and width in SHOTS:
                    self.shoot(SHOTS[width])
        return run

    def shoot(self, name):
        self.d.execute_script(
            "document.activeElement.blur();"
            "document.querySelector('.stepper').closest('section')"
            ".scrollIntoView({block: 'start'});")
        self.d.execute_async_script(
            "const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(done))")
        path = os.path.join(self.shots, name)
        check(self.d.save_screenshot(path), "no screenshot " + path)
        print("screenshot: " + path)

    def large_text(self):
        """The reader's text size doubled, on a phone: the registers break
        into bytes, or their box scrolls as a named region that Tab
        reaches; nothing else of the step-through scrolls."""
        self.b.viewport(360, HEIGHT)
        try:
            self.learner.open("#70000/7&methods=divbatch,nonrestoring")
            self.d.execute_script(
                "document.documentElement.style.fontSize = '200%'")
            got = self.measure()
            check(got["rem"] == 32, "the text not doubled: %r" % got["rem"])
            for s in got["steppers"]:
                at = "text at 200%%, %s at step %d" % (s["method"], s["k"])
                check(s["digit"] >= 0.85 * got["rem"] - 0.01,
                      "%s: a digit of %.1f px" % (at, s["digit"]))
                if s["over"] > 0:
                    check(s["region"][0] == "region" and
                          s["region"][1] == "0" and s["region"][2],
                          "%s: the registers scroll outside a named "
                          "region: %r" % (at, s["region"]))
                else:
                    check(not s["outside"], "%s: bits outside: %r"
                          % (at, s["outside"][:8]))
                    check("bytes" in s["layout"] or
                          "halves" in s["layout"],
                          "%s: laid out %r" % (at, s["layout"]))
                check_broken_alike(s, at)
        finally:
            self.d.execute_script(
                "document.documentElement.style.fontSize = ''")
            self.b.viewport(1280, 720)

    def audited(self):
        try:
            for width in (360, 640, 1024):
                self.b.viewport(width, HEIGHT)
                for fragment in ("#100/7&methods=divbatch,nonrestoring",
                                 "#-8/-1&methods=magnitudes,twoscomplement"
                                 "&width=4", "#100/7&methods=multiply"):
                    self.learner.open(fragment)
                    self.audit.run("%s at %d px" % (fragment, width))
        finally:
            self.b.viewport(1280, 720)

    # Paper.

    def pdf_text(self, paper):
        width, height = PAPERS[paper]
        if LANDSCAPE:
            width, height = height, width
        pdf = self.d.execute_cdp_cmd("Page.printToPDF", {
            "paperWidth": width, "paperHeight": height,
            "preferCSSPageSize": True, "printBackground": False})
        folder = tempfile.mkdtemp(prefix="screens-test-")
        try:
            path = os.path.join(folder, "page.pdf")
            with open(path, "wb") as f:
                f.write(base64.b64decode(pdf["data"]))
            size = subprocess.run(["pdfinfo", path], stdout=subprocess.PIPE,
                                  check=True, text=True).stdout
            m = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", size)
            check(m and abs(float(m.group(1)) - width * 72) < 2 and
                  abs(float(m.group(2)) - height * 72) < 2,
                  "%s: printed on %r, want %.0f x %.0f pts"
                  % (paper, m and m.groups(), width * 72, height * 72))
            # In the order the PDF draws them: read as a page's layout,
            # a short header such as the add sequence's "n − t" ran
            # together into one word.  Text off the paper is dropped
            # either way.
            return subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8",
                                   path, "-"], stdout=subprocess.PIPE,
                                  check=True, text=True).stdout
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def check_printed(self, selector, where):
        """Every word of the tables `selector` finds, as printed, is in
        the PDF's text as many times as the tables hold it, on each
        paper."""
        self.d.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"media": "print"})
        try:
            text = self.d.execute_script(
                "return [...document.querySelectorAll(arguments[0])]"
                ".filter(t => t.getClientRects().length)"
                ".map(t => t.innerText).join(' ')", selector)
        finally:
            self.d.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                   {"media": ""})
        want = collections.Counter(words_of(text))
        check(want, "%s: no table printed" % where)
        for paper in PAPERS:
            got = collections.Counter(words_of(self.pdf_text(paper)))
            missing = want - got
            check(not missing, "%s on %s: %d words of the tables not on "
                  "the paper, such as %r" % (where, paper,
                                            sum(missing.values()),
                                            list(missing)[:10]))

    def printed_steps(self):
        for fragment, _, divisions in METHOD_SETS:
            self.learner.open("#" + divisions[0] + fragment)
            self.check_printed("table.steps, table.state, table.conventions",
                               "%s%s printed" % (divisions[0], fragment))

    def printed_worksheets(self):
        done = set()
        for fragment, _, divisions in METHOD_SETS:
            division = "#" + divisions[0] + fragment
            self.learner.open(division)
            for method in self.learner.doc()["methods"]:
                name = method["method"]
                if name in done:
                    continue
                done.add(name)
                self.learner.open("%s&practice=%s" % (division, name),
                                  name)
                self.d.execute_script(
                    "document.getElementById(arguments[0]).click()",
                    name + "-key")
                self.check_printed(".worksheet table.sheet",
                                   "%s's worksheet and its key" % name)


def words_of(text):
    """The words of a text, a binary value's digits taken apart from the
    spaces that group them (a no-break space in a table)."""
    return text.replace("\u00a0", " ").split()


def main():
    args = page_arguments(__doc__)
    axe_source = read_axe()
    if axe_source is None:
        return 1
    browser = Browser(args.chromium, args.chromedriver)
    browser.viewport(1280, 720)
    screens = Screens(browser, args.page, args.screenshots, axe_source)
    checks = [("%s, %s: every width from 320 to 1920 px" % (d, name),
               screens.every_width("#" + d + fragment))
              for fragment, name, divisions in METHOD_SETS
              for d in divisions]
    checks += [
        ("the text at twice its size on a phone", screens.large_text),
        ("axe-core at 360 px, 1024 px and 200% zoom", screens.audited),
        ("pages of steps printed on A4 and Letter", screens.printed_steps),
        ("every method's worksheet printed on A4 and Letter",
         screens.printed_worksheets),
    ]
    return run_in(browser, checks)


if __name__ == "__main__":
    sys.exit(main())
