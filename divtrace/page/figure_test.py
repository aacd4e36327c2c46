#!/usr/bin/python3
"""Each step-through's circuit, on divisions.html, in headless Chromium.

- at every step of 100 / 7, for every method, the step-through's figure is
  the one divtrace's writer drew before the method's tables (the same
  parts, wires and boxes), its parts with the class `lit` are the JSON
  row's `circuit.lit` (at the start the method's `circuit_start`, at the
  last step with its `circuit_end`), each register shows the row's field
  its phase names (data-show), as the registers' drawing writes it, the
  counter the step and the unit the step's operations; unlit parts are
  dimmed only while something is lit; so too for divsub's 637
  subtractions of 70000 / 7, whose rows the page asks of its module;
- the figure is hidden from assistive technologies and the step's
  sentence is its caption: said once in the step-through;
- beside the registers at a projector's 1024 px (and 1920), above them at
  320 and 360 px, within its box, with no text in it under 0.75rem as
  rendered; printed, the writer's figure alone, unlit, before the tables;
- « Circuit » hides every figure and writes &circuit=0 in the address,
  which opens the page with them hidden;
- « Lecture » plays the steps one after the other to the last, at the
  speed chosen, and stops there; a key or another button stops it, the
  space bar starts and stops it;
- a step-through in view when a key is typed is drawn, with its circuit,
  in the frame after the key;
- practice shows the figure unlit with the registers before the step,
  and lit once the step is answered.

Screenshots (--screenshots): divbatch's and restoring's step-through at
step 13 of 100 / 7 at 1024 px.

    /usr/bin/python3 divtrace/page/figure_test.py --exe build/default/divtrace/divtrace \\
        --page build/default/divisions.html --screenshots DIR
"""

import argparse
import json
import os
import re
import sys
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_test import (APART, METHODS, WAIT, Browser,  # noqa: E402
                       check, divtrace, hexa)
from practice_test import run_in  # noqa: E402

EVERY = METHODS + APART
FRAGMENT = "#100/7&methods=" + ",".join(EVERY)
ARGS = sum((["--method", m] for m in EVERY), []) + ["100", "7"]

# What a step-through's figure shows, and the writer's figure beside it
# with the classes and values the step-through sets taken out.
READ_FIGURE = r"""
const box = arguments[0];
const svg = box.querySelector('.circuit-box svg.circuit');
if (!svg) return null;
const section = box.closest('section');
const writer = section.querySelector('.circuit-figure svg.circuit');
const bare = s => {
  const c = s.cloneNode(true);
  c.removeAttribute('role'); c.removeAttribute('aria-label');
  c.removeAttribute('aria-hidden'); c.removeAttribute('focusable');
  c.classList.remove('stepping');
  c.querySelectorAll('.lit').forEach(e => e.classList.remove('lit'));
  c.querySelectorAll('text.value').forEach(e => { e.textContent = ''; });
  const unit = c.querySelector('[data-part=unit] text');
  unit.removeAttribute('data-ops'); unit.textContent = '';
  return c.outerHTML;
};
const caption = box.querySelector('figure.view > figcaption');
const says = caption ? caption.textContent : null;
let times = 0;
box.querySelectorAll('*').forEach(e => {
  if (e.children.length === 0 && e.textContent === says) times += 1;
});
const values = {};
svg.querySelectorAll('[data-part]').forEach(p => {
  const v = p.querySelector('text.value');
  if (v) values[p.getAttribute('data-part')] =
      [v.textContent, Number(p.getAttribute('data-width'))];
});
return {
  same: bare(svg) === bare(writer),
  lit: Array.from(svg.querySelectorAll('.lit'))
      .map(e => e.getAttribute('data-part')).sort(),
  stepping: svg.classList.contains('stepping'),
  dimmed: getComputedStyle(svg.querySelector('[data-part]:not(.lit)'))
      .opacity,
  values: values,
  shows: Object.fromEntries(Array.from(
      svg.querySelectorAll('[data-show]')).map(
      p => [p.getAttribute('data-part'), p.getAttribute('data-show')])),
  unit: svg.querySelector('[data-part=unit] text').textContent,
  hidden: svg.getAttribute('aria-hidden'),
  says: says, times: times,
  k: Number(box.querySelector('input[type=range]').value),
  playing: box.querySelector('button.play').getAttribute('aria-pressed'),
};
"""

# Where the figure stands against the registers, and its text's least
# size as rendered, against the root's 0.75rem.
READ_PLACE = r"""
const box = arguments[0];
const fig = box.querySelector('.circuit-box');
const svg = fig.querySelector('svg');
const regs = box.querySelector('.registers');
const f = fig.getBoundingClientRect(), r = regs.getBoundingClientRect();
const s = svg.getBoundingClientRect();
const scale = s.width / svg.viewBox.baseVal.width;
let least = 1e9;
svg.querySelectorAll('text').forEach(t => {
  least = Math.min(least, parseFloat(getComputedStyle(t).fontSize) * scale);
});
let out = 0;
svg.querySelectorAll('text, rect, path').forEach(e => {
  const b = e.getBoundingClientRect();
  out = Math.max(out, s.left - b.left, b.right - s.right);
});
const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
return {fig: [f.left, f.top, f.right, f.bottom],
        regs: [r.left, r.top, r.right, r.bottom],
        fits: fig.scrollWidth <= fig.clientWidth + 0.5, out: out,
        least: least, rem: rem,
        page: document.documentElement.scrollWidth - window.innerWidth};
"""

SIGNS = {"subtract": "\u2212", "add": "+", "compare": "cmp",
         "negate": "neg", "multiply": "\u00d7"}


def work_at(method, k):
    """The work the figure lights at step k, as the JSON says it."""
    steps = method["steps"]
    work = method["circuit_start"] if k == 0 else steps[k - 1]["circuit"]
    if k == len(steps):
        end = method["circuit_end"]
        return {"unit": work["unit"] + end["unit"],
                "lit": sorted(set(work["lit"]) | set(end["lit"]))}
    return {"unit": work["unit"], "lit": sorted(work["lit"])}


def held(method, key, shows, width, k):
    """The register's value once step k is done, as its drawing writes it:
    the field of the last row whose phase shows it, else its start."""
    for row in reversed(method["steps"][:k]):
        if row["phase"] in shows:
            return hexa(row[shows[row["phase"]]], width)
    return hexa(method["start"].get(key, 0), width)


def counter_at(method, k):
    numbered = [r["step"] for r in method["steps"][:k]
                if isinstance(r.get("step"), int)]
    return "n = %d" % (numbered[-1] if numbered else 0)


class Figures:
    def __init__(self, browser, exe, page, shots):
        self.browser = browser
        self.driver = browser.driver
        self.page = "file://" + os.path.abspath(page)
        self.shots = shots
        self.exe = exe
        self.trace = json.loads(divtrace(exe, ["--format", "json"] + ARGS))
        self.html = divtrace(exe, ["--format", "html"] + ARGS).decode()

    def open(self, fragment, width=1024, height=900):
        self.browser.viewport(width, height)
        self.driver.get("about:blank")
        self.driver.get(self.page + fragment)
        self.browser.await_division(fragment)

    def box(self, method):
        return self.driver.find_element(
            By.CSS_SELECTOR, "#%s .stepper" % method)

    def move(self, box, k):
        self.driver.execute_script(
            "const s = arguments[0].querySelector('input[type=range]');"
            "s.value = arguments[1]; s.dispatchEvent(new Event('input'));",
            box, str(k))

    def read(self, box):
        return self.driver.execute_script(READ_FIGURE, box)

    def check_step(self, method, box, k, where):
        got = self.read(box)
        check(got is not None, "%s: no circuit in the step-through" % where)
        want = work_at(method, k)
        check(got["same"], "%s: not the writer's figure" % where)
        check(got["lit"] == want["lit"], "%s: lit %r, want %r"
              % (where, got["lit"], want["lit"]))
        check(got["stepping"] == bool(want["lit"]),
              "%s: dimmed %r with %r lit" % (where, got["stepping"],
                                             want["lit"]))
        if want["lit"]:
            check(float(got["dimmed"]) < 1, "%s: an unlit part not dimmed"
                  % where)
        for part, (text, width) in got["values"].items():
            if part == "counter":
                want_text = counter_at(method, k)
            else:
                key = part[len("register-"):]
                shows = dict(s.split(":") for s in
                             got["shows"].get(part, "").split() if s)
                want_text = held(method, key, shows, width, k)
            check(text == want_text, "%s: %s shows %r, want %r"
                  % (where, part, text, want_text))
        if want["unit"]:
            ops = " ".join(SIGNS[op] for op in want["unit"])
            check(got["unit"] == ops, "%s: the unit says %r, want %r"
                  % (where, got["unit"], ops))
        # Read once: the drawing hidden, the sentence its caption alone.
        check(got["hidden"] == "true", "%s: the drawing is not hidden from "
              "assistive technologies" % where)
        says = (method["steps"][k - 1]["says"] if k > 0 else None)
        if says is not None:
            check(got["says"] == says, "%s: caption %r, want %r"
                  % (where, got["says"], says))
        check(got["times"] == 1, "%s: the sentence said %d times"
              % (where, got["times"]))

    def every_step(self):
        """At every step of 100 / 7, for every method."""
        self.open(FRAGMENT)
        steps = 0
        for method in self.trace["methods"]:
            box = self.box(method["method"])
            n = len(method["steps"])
            for k in list(range(n + 1)) + [0]:
                self.move(box, k)
                self.check_step(method, box, k, "%s, step %d of %d"
                                % (method["method"], k, n))
                steps += 1
        # One implementation: the writer's figures are divtrace's.
        figures = re.findall(r'<svg class="circuit".*?</svg>', self.html,
                             re.S)
        same = self.driver.execute_script(
            "const mine = document.querySelectorAll("
            "'.circuit-figure svg.circuit');"
            "return mine.length === arguments[0].length && arguments[0]"
            ".every((text, i) => { const d = document.createElement('div');"
            "  d.innerHTML = text;"
            "  return d.firstChild.outerHTML === mine[i].outerHTML; });",
            figures)
        check(len(figures) == len(EVERY) and same,
              "the page's figures are not divtrace --format html's")
        # A method cut from the document the page draws from: its rows come
        # from the module around the step shown.
        self.open("#70000/7&methods=divsub")
        cut = json.loads(divtrace(self.exe, ["--format", "json", "--method",
                                             "divsub", "70000", "7"]))
        method = cut["methods"][0]
        box = self.box("divsub")
        n = len(method["steps"])
        for k in (1, 2, 99, 100, 101, 300, n - 1, n, 0):
            self.move(box, k)
            self.driver.execute_async_script(
                "const box = arguments[0], done = arguments[1];"
                "(function wait() { box.hasAttribute('aria-busy') ?"
                "  setTimeout(wait, 10) : done(); })();", box)
            self.check_step(method, box, k, "divsub of 70000 / 7, step %d "
                            "of %d" % (k, n))
            steps += 1
        return "%d steps of %d methods" % (steps, len(EVERY))

    def places(self):
        """Beside the registers on a wide screen, above on a narrow one."""
        said = []
        for width in (320, 360, 1024, 1920):
            self.open(FRAGMENT, width)
            for method in EVERY:
                box = self.box(method)
                self.move(box, 3)
                got = self.driver.execute_script(READ_PLACE, box)
                where = "%s at %d px" % (method, width)
                check(got["page"] <= 0, "%s: the page scrolls sideways by "
                      "%d px" % (where, got["page"]))
                check(got["fits"] and got["out"] <= 1,
                      "%s: the figure overflows its box (%r)" % (where, got))
                check(got["least"] >= 0.75 * got["rem"] - 0.01,
                      "%s: text of %.2f px in the figure" % (where,
                                                             got["least"]))
                f, r = got["fig"], got["regs"]
                if width >= 1024:
                    check(f[2] <= r[0] and f[1] < r[3] and r[1] < f[3],
                          "%s: the figure %r is not beside the registers "
                          "%r" % (where, f, r))
                else:
                    check(f[3] <= r[1], "%s: the figure %r is not above "
                          "the registers %r" % (where, f, r))
                if width == 1024 and method in ("divbatch", "restoring") \
                        and self.shots:
                    self.move(box, 13)
                    self.shoot(box, "circuit-%s-1024px.png" % method)
            said.append("%d px" % width)
        return ", ".join(said)

    def shoot(self, box, name):
        self.driver.execute_script(
            "document.activeElement.blur();"
            "arguments[0].closest('section').scrollIntoView("
            "{block: 'start'});"
            "window.scrollBy(0, -12);", box)
        path = os.path.join(self.shots, name)
        check(self.driver.save_screenshot(path), "no screenshot " + path)
        print("screenshot: " + path)

    def printed(self):
        """Printed: the writer's figure, unlit, before each method's
        tables; the step-through not at all."""
        self.open(FRAGMENT)
        box = self.box("divbatch")
        self.move(box, 4)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"media": "print"})
        try:
            got = self.driver.execute_script(
                "return Array.from(document.querySelectorAll("
                "'section.method')).map(s => {"
                "  const f = s.querySelector('.circuit-figure');"
                "  const st = s.querySelector('.steps');"
                "  return [s.id, !!f && getComputedStyle(f).display !== "
                "'none', !!f && !!st && (f.compareDocumentPosition(st) & "
                "Node.DOCUMENT_POSITION_FOLLOWING) > 0,"
                "  !!f && f.querySelectorAll('.lit').length,"
                "  getComputedStyle(s.querySelector('.stepper')).display];"
                "});")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                        {"media": ""})
        check(len(got) == len(EVERY), "printed: %d methods" % len(got))
        for method, shown, before, lit, stepper in got:
            check(shown and before and lit == 0 and stepper == "none",
                  "printed, %s: figure shown %r, before the tables %r, "
                  "%r parts lit, step-through %r"
                  % (method, shown, before, lit, stepper))
        # On screen the writer's figure gives way to the step-through's.
        shown = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.circuit-figure'))"
            ".filter(f => getComputedStyle(f).display !== 'none').length;")
        check(shown == 0, "on screen, %d figures shown twice" % shown)
        return "%d methods" % len(got)

    def hidden(self):
        """« Circuit » unticked hides every figure; the address keeps it."""
        self.open("#100/7&circuit=0")
        state = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.stepper')).map("
            "b => [b.querySelector('.circuit-box').hidden,"
            "      b.querySelector('.circuit-toggle input').checked]);")
        check(state and all(s == [True, False] for s in state),
              "#100/7&circuit=0: circuits shown %r" % state)
        toggle = self.driver.find_element(
            By.CSS_SELECTOR, "#divsub .circuit-toggle input")
        toggle.click()
        shown = self.driver.execute_script(
            "return [location.hash, Array.from(document.querySelectorAll("
            "'.circuit-box')).map(b => b.offsetWidth > 0)];")
        check(shown[0] == "#100/7" and all(shown[1]),
              "ticked: address %r, circuits shown %r" % tuple(shown))
        toggle.click()
        gone = self.driver.execute_script(
            "return [location.hash, Array.from(document.querySelectorAll("
            "'.circuit-box')).map(b => b.offsetWidth > 0)];")
        check(gone[0] == "#100/7&circuit=0" and not any(gone[1]),
              "unticked: address %r, circuits shown %r" % tuple(gone))
        return "hidden, shown and hidden again"

    def wait_for(self, box, what, test):
        deadline = time.monotonic() + WAIT
        got = self.read(box)
        while not test(got):
            check(time.monotonic() < deadline, "%s: not in %d s: %r"
                  % (what, WAIT, got))
            time.sleep(0.02)
            got = self.read(box)
        return got

    def play(self):
        """Played to the end at the speed chosen; stopped by a key, by
        another button, by the space bar."""
        self.open("#100/7&methods=divbatch")
        box = self.box("divbatch")
        play = box.find_element(By.CSS_SELECTOR, "button.play")
        check(play.text.strip().endswith("Lecture"),
              "the play button says %r" % play.text)
        speeds = box.find_elements(By.CSS_SELECTOR,
                                   "fieldset.speed input[type=radio]")
        options = [(r.get_attribute("value"), r.get_attribute("aria-label"),
                    r.is_selected()) for r in speeds]
        check([o[0] for o in options] == ["0.5", "1", "2", "4"] and
              options[0][1] == "\u00bd étape par seconde" and
              options[3][1] == "4 étapes par seconde" and
              [o[2] for o in options] == [False, True, False, False],
              "speeds %r, want from 0.5 to 4 steps a second, 1 chosen"
              % options)
        speeds[3].find_element(By.XPATH, "..").click()
        check(speeds[3].is_selected() and not speeds[1].is_selected(),
              "4 steps a second clicked, not chosen")
        # Every step shown in turn, none skipped.
        self.driver.execute_script(
            "window.__seen = []; const s = arguments[0].querySelector("
            "'input[type=range]'); new MutationObserver(() => "
            "window.__seen.push(Number(s.value))).observe(s, "
            "{attributes: true, attributeFilter: ['aria-valuetext']});", box)
        play.click()
        check(play.get_attribute("aria-pressed") == "true",
              "playing, the button is not pressed")
        n = len(self.trace["methods"][0]["steps"])
        self.wait_for(box, "played to the last step",
                      lambda g: g["k"] == n and g["playing"] == "false")
        seen = self.driver.execute_script("return window.__seen;")
        check(seen == list(range(1, n + 1)), "played the steps %r" % seen)
        # At the last step it starts again from the first; a key stops it.
        play.click()
        self.wait_for(box, "played again", lambda g: 1 <= g["k"] < n)
        self.driver.find_element(By.TAG_NAME, "h1").click()
        self.browser.keys("a")
        stopped = self.wait_for(box, "stopped by a key",
                                lambda g: g["playing"] == "false")
        time.sleep(1)
        check(self.read(box)["k"] == stopped["k"],
              "still playing after a key")
        # The space bar, from within the step-through, starts and stops it.
        self.driver.execute_script(
            "arguments[0].querySelector('.registers').dispatchEvent("
            "new PointerEvent('pointerdown', {bubbles: true}));", box)
        self.browser.keys(Keys.SPACE)
        self.wait_for(box, "played by the space bar",
                      lambda g: g["playing"] == "true")
        self.browser.keys(Keys.SPACE)
        stopped = self.wait_for(box, "stopped by the space bar",
                                lambda g: g["playing"] == "false")
        # Another button stops it.
        play.click()
        self.wait_for(box, "played", lambda g: g["playing"] == "true")
        box.find_element(By.CSS_SELECTOR, "button[data-go=first]").click()
        got = self.wait_for(box, "stopped by a button",
                            lambda g: g["playing"] == "false")
        time.sleep(1)
        check(self.read(box)["k"] == got["k"] == 0,
              "after First, at step %d" % self.read(box)["k"])
        return "%d steps played" % n

    def in_view(self):
        """A step-through in view when a key is typed is drawn, with its
        circuit, in the frame after the key; the others (built as they
        come near, or after the tables) are there once the page settles."""
        self.open("#100/7&methods=divbatch,divstream", 1280, 1600)
        field = self.driver.find_element(By.ID, "divisor")
        self.driver.execute_script(
            "window.scrollTo(0, arguments[0].getBoundingClientRect().top +"
            " scrollY - 10);", field)
        self.driver.execute_async_script(
            "requestAnimationFrame(() => requestAnimationFrame("
            "arguments[0]))")
        seen = self.driver.execute_script(
            "const box = document.querySelector('#divbatch .stepper');"
            "return [box.getBoundingClientRect().top, innerHeight];")
        check(seen[0] < seen[1] - 100, "divbatch's step-through at %r, out "
              "of view with the divisor's field: the test needs both" % seen)
        self.driver.execute_script(r"""
window.__frame = null;
const before = document.querySelector('#divbatch .stepper');
const y = scrollY;
const typed = e => {
  if (e.target.id !== 'divisor' || e.target.value !== '8') return;
  window.removeEventListener('input', typed, true);
  requestAnimationFrame(() => {
    const box = document.querySelector('#divbatch .stepper');
    const svg = box.querySelector('.circuit-box svg');
    const where = box.querySelector('.where label');
    window.__frame = {anew: box !== before, shown: !box.hidden,
                      figure: svg ? svg.textContent : null,
                      where: where ? where.textContent : null,
                      scrolled: scrollY !== y};
  });
};
window.addEventListener('input', typed, true);""")
        field.send_keys(Keys.BACKSPACE + "8")
        deadline = time.monotonic() + WAIT
        while self.driver.execute_script("return window.__frame") is None:
            check(time.monotonic() < deadline, "no frame after the key")
            time.sleep(0.02)
        self.browser.await_division("100 / 8 typed")
        got = self.driver.execute_script("return window.__frame")
        check(got is not None and not got["scrolled"],
              "the key scrolled the page: %r" % got)
        check(got["anew"] and got["shown"] and got["figure"] is not None and
              "0x00080000" in got["figure"] and
              got["where"] == "étape 0 sur 16",
              "in the frame after the key, divbatch's step-through in view "
              "shows %r, want 100 / 8 at its start with its circuit" % got)
        for method in ("divbatch", "divstream"):
            box = self.box(method)
            check(box.get_attribute("hidden") is None,
                  "%s: no step-through once settled" % method)
            check(self.read(box) is not None,
                  "%s: no circuit once settled" % method)

    def practice(self):
        """Unlit with the registers before the step, lit once answered."""
        self.open("#100/7&methods=restoring&practice=restoring")
        method = self.trace["methods"][EVERY.index("restoring")]
        box = self.box("restoring")
        for k in (1, 2):
            row = method["steps"][k - 1]
            asked = self.driver.execute_script(
                "const q = arguments[0].querySelector('.practice .question');"
                "const svg = q.querySelector('.circuit-box svg');"
                "return [svg.querySelectorAll('.lit').length,"
                "  svg.querySelector('[data-part=register-a] text.value')"
                "     .textContent];", box)
            want_a = held(method, "a", {"step": "a_after"}, 32, k - 1)
            check(asked == [0, want_a], "practice, step %d asked: %r, want "
                  "nothing lit and A = %s" % (k, asked, want_a))
            for field in box.find_elements(By.CSS_SELECTOR,
                                           ".practice .answers input"):
                key = field.get_attribute("data-key")
                field.send_keys(str(row[key]))
            box.find_element(By.CSS_SELECTOR,
                             ".practice .buttons button").click()
            lit = self.driver.execute_script(
                "return Array.from(arguments[0].querySelectorAll("
                "'.practice .revealed .circuit-box .lit'))"
                ".map(e => e.getAttribute('data-part')).sort();", box)
            check(lit == sorted(row["circuit"]["lit"]),
                  "practice, step %d answered: lit %r, want %r"
                  % (k, lit, sorted(row["circuit"]["lit"])))
        return "two steps"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", required=True, help="divtrace's binary")
    parser.add_argument("--page", required=True, help="divisions.html")
    parser.add_argument("--screenshots", help="folder for the screenshots")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = parser.parse_args()
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)
    browser = Browser(args.chromium, args.chromedriver)
    figures = Figures(browser, os.path.abspath(args.exe), args.page,
                      args.screenshots)
    return run_in(browser, [(name, getattr(figures, name)) for name in (
        "every_step", "places", "printed", "hidden", "play", "in_view",
        "practice")])


if __name__ == "__main__":
    sys.exit(main())
