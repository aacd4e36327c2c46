#!/usr/bin/python3
"""divtrace's page (--format html), read as a person reads it: in a browser.

For each division, the page that divtrace writes is checked first as a
file, then in headless Chromium driven through Selenium:

- it is valid HTML5 (html5lib in strict mode, and tidy), in the language
  asked for, and fetches nothing: no src, href or url() leaves the page;
- it carries the very JSON document of --format json (its "<" escaped),
  and its tables, written for a reader without the script, hold every
  step shown, with each register, name and sentence of that step, and the
  summary at the top when several methods are traced;
- each method's step-through, moved with its buttons, with the arrow,
  Home and End keys and with its slider, shows at every step it reaches
  the registers of that step of the JSON trace (names, widths, values in
  hexadecimal and bit by bit), marks as changed exactly the bits the step
  changed in the registers it wrote, colours the quotient bits known so
  far, says the step's sentence, and gives the result at the end;
- the browser's console logs no error;
- at 1280x720 and at a phone's 400 px the page never scrolls sideways,
  and printed it shows the tables, not the controls.

Screenshots of 100 / 7 at step 13 of the combined register, at 1280x720
and at 400 px wide, are saved in --screenshots.

Runs with Debian's /usr/bin/python3 (python3-selenium, python3-html5lib)
and Debian's chromium and chromium-driver.
"""

import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import traceback

import html5lib
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains

# The divisions shown; each page holds every method unless --method says.
PAGES = [
    ["100", "7"],
    ["70000", "7"],
    ["5", "0"],
    ["65535", "1"],
    ["--lang", "en", "100", "7"],
    ["--method", "divsub", "--all-steps", "70000", "7"],
    ["--method", "divalign", "-1", "3"],
    # A divisor above 16 bits: divstream compares it at 32 bits, under
    # 16-bit registers.
    ["--method", "divstream", "--method", "divbatch", "100", "70000"],
]

# A method with more steps than this is walked one step at a time for
# this many steps from each end, and at sampled steps in between.
WALK = 80
SAMPLES = 8
# Steps walked with the Next button (a real click costs the driver a
# quarter of a second on a busy machine); the walk goes on with the arrow
# key, and each button is also clicked at both ends.
CLICKS = 6

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu",
    "--disable-dev-shm-usage", "--no-first-run",
    "--disable-background-networking", "--disable-component-update",
    "--disable-sync",
]

# The page's words the checks expect, as a reader sees them.
WORDS = {
    "fr": {
        "where": "étape {} sur {}",
        "start": "Départ",
        "start_says": "Les registres avant la première étape.",
        "rows": {"step": "Étape {step} (bit {bit})",
                 "align": "Doublement {step}",
                 "walk": "Position {bit}",
                 "subtract": "Soustraction {step}"},
        "result": "Résultat : ",
        "word": "quotient {q}, reste {r} (mot {w})",
        "plain": "quotient {q}, reste {r}",
        "none": "aucun",
        "exact": "Division exacte : quotient {q}, reste {r}",
    },
    "en": {
        "where": "step {} of {}",
        "start": "Start",
        "start_says": "The registers before the first step.",
        "rows": {"step": "Step {step} (bit {bit})",
                 "align": "Doubling {step}",
                 "walk": "Position {bit}",
                 "subtract": "Subtraction {step}"},
        "result": "Result: ",
        "word": "quotient {q}, remainder {r} (word {w})",
        "plain": "quotient {q}, remainder {r}",
        "none": "none",
        "exact": "Exact division: quotient {q}, remainder {r}",
    },
}


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)


def hexa(value, width):
    return "0x%0*X" % (width // 4, value)


def bits_of(value, width):
    return format(value, "0%db" % width)


def text_of(node):
    return "".join(node.itertext())


def divtrace(exe, args):
    done = subprocess.run([exe] + args, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=120)
    check(done.returncode == 0 and not done.stderr,
          "divtrace %s: status %d, %r" % (" ".join(args), done.returncode,
                                          done.stderr[:300]))
    return done.stdout


# What the page must show, worked out here from the JSON trace alone.

def row_name(words, row):
    return words["rows"][row["phase"]].format(step=row["step"],
                                              bit=row.get("bit"))


def written_before(method, index, key):
    """The value a register held before step `index` wrote it, or None
    for a register the step only reads."""
    row = method["steps"][index]
    for suffix in ("_after", "_shifted", "_compared"):
        if key.endswith(suffix):
            base = key[:-len(suffix)]
            break
    else:
        return None
    if base + "_before" in row:
        return row[base + "_before"]
    if index > 0:
        previous = method["steps"][index - 1]
        if previous["phase"] == row["phase"] and key in previous:
            return previous[key]
    return method["start"].get(base, 0)


def quotient_bits(method, row, key, width):
    """The bits of the register that hold quotient bits after the step."""
    n = row["step"]
    if key in ("register_before", "register_shifted", "register_after"):
        # The combined register: the quotient comes in at bit 0, one bit a
        # step, and the shift moves it up by one first.
        known = n - 1 if key != "register_after" else n
        low = 1 if key == "register_shifted" else 0
        return set(range(low, low + known))
    if key != "quotient_after":
        return set()
    if row["phase"] == "subtract":
        return set(range(width))        # a count: every bit of it
    if method["method"] == "divtotal":
        return set(range(n))            # shifted in at bit 0
    return set(range(row["bit"], row["bit"] + n))  # set at their index


def result_line(words, r):
    if r["quotient"] is None:
        said = words["none"]
    elif "word" in r:
        said = words["word"].format(q=r["quotient"], r=r["remainder"],
                                    w=hexa(r["word"], 32))
    else:
        said = words["plain"].format(q=r["quotient"], r=r["remainder"])
    return words["result"] + said


def expected(method, summary, exact, k, words):
    """What the step-through shows at step k (0: the start state)."""
    steps = method["steps"]
    n = len(steps)
    row = steps[k - 1] if k > 0 else None
    layout = method["registers"][row["phase"] if row else "start"]
    values = row if row else method["start"]
    regs = []
    for reg in layout:
        value = values[reg["key"]]
        width = reg["width"]
        changed = set()
        quotient = set()
        if row:
            was = written_before(method, k - 1, reg["key"])
            if was is not None:
                changed = {b for b in range(width)
                           if (was >> b) & 1 != (value >> b) & 1}
            quotient = quotient_bits(method, row, reg["key"], width)
        regs.append({"key": reg["key"], "label": reg["label"],
                     "hex": hexa(value, width), "value": value,
                     "bits": bits_of(value, width),
                     "changed": sorted(changed), "q": sorted(quotient)})
    # The closing sentence of each phase, after its last row.
    outcome = []
    end = 0
    for phase in method["registers"]:
        if phase == "start":
            continue
        end += sum(1 for r in steps if r["phase"] == phase)
        if phase in method["after"] and end == k:
            outcome.append(method["after"][phase])
    if k == n:
        outcome.append(result_line(words, method["result"]))
        if summary["differs"]:
            # The exact division, where there is one, and why this one
            # differs: each must be said in the line.
            said = list(summary["why_text"])
            if exact:
                said.append(words["exact"].format(q=exact["quotient"],
                                                  r=exact["remainder"]))
            outcome.append(said)
    return {
        "where": words["where"].format(k, n),
        "slider": str(k),
        "max": str(n),
        "name": row_name(words, row) if row else words["start"],
        "says": row["says"] if row else words["start_says"],
        "regs": regs,
        "outcome": outcome,
        "disabled": {"first": k == 0, "previous": k == 0,
                     "next": k == n, "last": k == n},
    }


READ_STEPPER = r"""
const box = arguments[0];
const regs = [];
for (const line of box.querySelectorAll('.registers .reg:not(.ruler)')) {
  const cells = [...line.querySelectorAll('.bit[data-bit]')];
  regs.push({
    key: line.dataset.key,
    label: line.querySelector('.reg-name').textContent,
    hex: line.querySelector('.reg-hex').textContent,
    value: Number(line.dataset.value),
    bits: cells.map(c => c.textContent).join(''),
    order: cells.map(c => Number(c.dataset.bit)),
    pads: line.querySelectorAll('.bit.pad').length,
    changed: cells.filter(c => c.classList.contains('changed'))
                  .map(c => Number(c.dataset.bit)).sort((a, b) => a - b),
    q: cells.filter(c => c.classList.contains('q'))
            .map(c => Number(c.dataset.bit)).sort((a, b) => a - b),
  });
}
const disabled = {};
for (const b of box.querySelectorAll('.controls button')) {
  disabled[b.dataset.go] = b.getAttribute('aria-disabled') === 'true';
}
const slider = box.querySelector('input[type=range]');
const section = box.closest('section');
return {
  where: box.querySelector('.where label').textContent,
  slider: slider.value,
  max: slider.max,
  name: box.querySelector('.step-name').textContent,
  says: box.querySelector('.says').textContent,
  regs: regs,
  outcome: [...box.querySelectorAll('.outcome p')].map(p => p.textContent),
  disabled: disabled,
  current: [...section.querySelectorAll('tr.current')]
               .map(tr => Number(tr.dataset.step)),
};
"""


class Page:
    """One division's page, its JSON trace, and the checks on both."""

    def __init__(self, exe, args, folder):
        self.args = args
        self.html = divtrace(exe, ["--format", "html"] + args)
        self.json_text = divtrace(exe, ["--format", "json"] + args)
        self.trace = json.loads(self.json_text)
        self.words = WORDS[self.trace["lang"]]
        name = "page-%d.html" % len(os.listdir(folder))
        self.path = os.path.join(folder, name)
        with open(self.path, "wb") as f:
            f.write(self.html)
        self.url = "file://" + self.path
        self.all_steps = "--all-steps" in args

    def __str__(self):
        return "divtrace " + " ".join(self.args)

    # As a file.

    def check_file(self):
        parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
        try:
            tree = parser.parse(self.html)
        except html5lib.html5parser.ParseError as e:
            raise Failed("not valid HTML5: %s" % e)
        tidy = subprocess.run(["tidy", "-q", "-e", "-utf8", self.path],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        check(tidy.returncode == 0,
              "tidy: %s" % tidy.stderr.decode("utf-8", "replace")[:1000])
        check(tree.get("lang") == self.trace["lang"],
              "<html lang=%r>, want %r" % (tree.get("lang"),
                                           self.trace["lang"]))
        ids = [e.get("id") for e in tree.iter() if e.get("id")]
        check(len(ids) == len(set(ids)), "an id twice among %r" % ids)
        self.check_offline(tree)
        self.check_carried(tree)
        self.check_tables(tree)

    def check_offline(self, tree):
        for e in tree.iter():
            for attr in ("src", "srcset", "href", "action", "data"):
                value = e.get(attr)
                check(value is None or value.startswith("#"),
                      "<%s %s=%r> reaches outside the page"
                      % (e.tag, attr, value))
            check(e.tag != "link", "a <link> element")
        for style in tree.iter("style"):
            check(not re.search(r"url\(|@import", style.text or ""),
                  "the style sheet fetches something")
        scripts = [s for s in tree.iter("script")]
        for s in scripts:
            code = s.text or ""
            check(not re.search(r"\b(fetch|XMLHttpRequest|import)\b|https?:",
                                code) or s.get("type") == "application/json",
                  "a script that reaches outside the page")

    def check_carried(self, tree):
        carried = [s for s in tree.iter("script")
                   if s.get("id") == "trace-data"]
        check(len(carried) == 1 and
              carried[0].get("type") == "application/json",
              "no <script type=application/json id=trace-data>")
        text = carried[0].text.lstrip("\n")
        check("<" not in text, "a bare '<' in the carried JSON")
        check(text.replace("\\u003c", "<").encode("utf-8") == self.json_text,
              "the page does not carry --format json's document")

    def check_tables(self, tree):
        main = tree.find(".//main")
        sections = [s for s in main if s.tag == "section"]
        methods = self.trace["methods"]
        several = len(methods) > 1
        check(len(sections) == len(methods) + (1 if several else 0),
              "%d sections for %d methods" % (len(sections), len(methods)))
        if several:
            summary = sections.pop(0)
            check(summary.get("class") == "summary",
                  "the summary is not the first section")
            rows = summary.findall(".//tbody/tr")
            check(len(rows) == len(self.trace["summary"]),
                  "summary rows: %d" % len(rows))
            for tr, s in zip(rows, self.trace["summary"]):
                cells = [text_of(c) for c in tr]
                link = tr.find(".//a")
                check(link is not None and link.get("href") == "#" +
                      s["method"], "summary row %s: no link" % s["method"])
                none = "—"
                want = [str(s["quotient"]) if s["quotient"] is not None
                        else none,
                        str(s["remainder"]) if s["remainder"] is not None
                        else none]
                exact = self.trace["exact"]
                want += [str(exact["quotient"]), str(exact["remainder"])] \
                    if exact else [none, none]
                check(cells[1:5] == want,
                      "summary row %s: %r, want %r" % (s["method"],
                                                       cells[1:5], want))
                for reason in s["why_text"]:
                    check(reason in cells[5], "summary row %s: %r not said"
                          % (s["method"], reason))
        for section, method in zip(sections, methods):
            check(section.get("id") == method["method"],
                  "section %r for %r" % (section.get("id"),
                                         method["method"]))
            steppers = [d for d in section.iter("div")
                        if d.get("class") == "stepper"]
            check(len(steppers) == 1 and steppers[0].get("hidden") == "",
                  "%s: no hidden step-through placeholder" % method["method"])
            self.check_state_table(section, method)
            self.check_step_table(section, method)
            text = text_of(section)
            check(result_line(self.words, method["result"]) in text,
                  "%s: the result is not said" % method["method"])
            for note in method["notes"]:
                check(note in text, "%s: note %r not said"
                      % (method["method"], note))
            for closing in method["after"].values():
                check(closing in text, "%s: %r not said"
                      % (method["method"], closing))
            for p in method["printed"]:
                for line in p["text"].split("\n"):
                    check(line in text, "%s: printed line %r not shown"
                          % (method["method"], line))

    def check_state_table(self, section, method):
        table = [t for t in section.iter("table")
                 if t.get("class") == "state"]
        check(len(table) == 1, "%s: no start table" % method["method"])
        rows = table[0].findall(".//tr")
        layout = method["registers"]["start"]
        check(len(rows) == len(layout), "%s: start rows" % method["method"])
        for tr, reg in zip(rows, layout):
            self.check_value_cell(tr[1], method["start"][reg["key"]],
                                  reg["width"], method["method"] + " start")
            check(text_of(tr[0]) == reg["label"],
                  "%s: start row %r" % (method["method"], text_of(tr[0])))

    def check_value_cell(self, td, value, width, where):
        codes = td.findall("code")
        check(len(codes) == 2, "%s: a value cell of %d codes"
              % (where, len(codes)))
        check(text_of(codes[0]) == hexa(value, width),
              "%s: %r, want %s" % (where, text_of(codes[0]),
                                   hexa(value, width)))
        halves = [text_of(s).replace(" ", "") for s in codes[1]]
        check("".join(halves) == bits_of(value, width) and
              len(halves) == width // 16,
              "%s: binary %r, want %s" % (where, halves,
                                          bits_of(value, width)))

    def shown(self, method):
        """The rows the table shows: all, or divsub's first and last ten."""
        steps = method["steps"]
        n = len(steps)
        if method["method"] == "divsub" and not self.all_steps and n > 20:
            return list(range(1, 11)) + list(range(n - 9, n + 1))
        return list(range(1, n + 1))

    def check_step_table(self, section, method):
        steps = method["steps"]
        shown = []
        left_out = 0
        for table in section.iter("table"):
            if table.get("class") != "steps":
                continue
            head = [text_of(th) for th in table.find("thead/tr")]
            for tr in table.find("tbody"):
                if tr.get("class") == "left-out":
                    left_out += 1
                    check(str(len(steps) - 20) in text_of(tr),
                          "%s: the left-out row does not count them"
                          % method["method"])
                    continue
                k = int(tr.get("data-step"))
                row = steps[k - 1]
                layout = method["registers"][row["phase"]]
                check(head[1:-1] == [r["label"] for r in layout],
                      "%s: columns %r" % (method["method"], head))
                check(text_of(tr[0]) == row_name(self.words, row),
                      "%s: row %d named %r" % (method["method"], k,
                                               text_of(tr[0])))
                for td, reg in zip(tr[1:-1], layout):
                    self.check_value_cell(td, row[reg["key"]], reg["width"],
                                          "%s row %d" % (method["method"], k))
                check(text_of(tr[-1]) == row["says"],
                      "%s: row %d says %r" % (method["method"], k,
                                              text_of(tr[-1])))
                shown.append(k)
        want = self.shown(method)
        check(shown == want, "%s: rows %r..., want %r..."
              % (method["method"], shown[:25], want[:25]))
        check(left_out == (1 if len(want) < len(steps) else 0),
              "%s: %d left-out rows" % (method["method"], left_out))


class Browser:
    def __init__(self, chromium, chromedriver):
        self.profile = tempfile.mkdtemp(prefix="page-test-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.profile)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(chromedriver),
                                       options=options)
        self.driver.set_script_timeout(60)
        self.driver.set_page_load_timeout(120)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def viewport(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1,
            "mobile": width < 600})

    def errors(self):
        return [e for e in self.driver.get_log("browser")
                if e["level"] == "SEVERE"]

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()


class Walk:
    """Moves one method's step-through and checks every step it shows."""

    def __init__(self, browser, page, index):
        self.driver = browser.driver
        self.browser = browser
        self.page = page
        self.method = page.trace["methods"][index]
        self.summary = page.trace["summary"][index]
        self.box = self.driver.find_element(
            By.CSS_SELECTOR, ".stepper[data-method='%d']" % index)
        self.n = len(self.method["steps"])
        self.k = 0
        self.checked = 0

    def button(self, go):
        return self.box.find_element(By.CSS_SELECTOR,
                                     "button[data-go='%s']" % go)

    def at(self, k, how):
        """Checks that the step-through shows step k, reached by `how`."""
        self.k = k
        got = self.driver.execute_script(READ_STEPPER, self.box)
        want = expected(self.method, self.summary, self.page.trace["exact"],
                        k, self.page.words)
        where = "%s, %s, step %d of %d (%s)" % (
            self.page, self.method["method"], k, self.n, how)
        for field in ("where", "slider", "max", "name", "says", "disabled"):
            check(got[field] == want[field], "%s: %s %r, want %r"
                  % (where, field, got[field], want[field]))
        check(len(got["regs"]) == len(want["regs"]),
              "%s: %d registers, want %d" % (where, len(got["regs"]),
                                             len(want["regs"])))
        wide = max(len(r["bits"]) for r in want["regs"])
        for g, w in zip(got["regs"], want["regs"]):
            width = len(w["bits"])
            # Bits from the top down, a narrower register padded on the
            # left so that bits of one weight stand in one column.
            check(g["order"] == list(range(width - 1, -1, -1)) and
                  g["pads"] == wide - width,
                  "%s: %s drawn as bits %r with %d pads"
                  % (where, w["key"], g["order"], g["pads"]))
            for field in ("key", "label", "hex", "value", "bits", "changed",
                          "q"):
                check(g[field] == w[field], "%s: register %s: %s %r, want %r"
                      % (where, w["key"], field, g[field], w[field]))
        check(len(got["outcome"]) == len(want["outcome"]),
              "%s: outcome %r, want %r" % (where, got["outcome"],
                                           want["outcome"]))
        for g, w in zip(got["outcome"], want["outcome"]):
            if isinstance(w, list):
                for part in w:
                    check(part in g, "%s: %r not said in %r"
                          % (where, part, g))
            else:
                check(g == w, "%s: outcome %r, want %r" % (where, g, w))
        table = set(self.page.shown(self.method))
        check(got["current"] == ([k] if k in table else []),
              "%s: table rows marked current %r" % (where, got["current"]))
        self.checked += 1

    def click(self, go, to):
        self.button(go).click()
        self.at(to, "button " + go)

    def key(self, key, name, to):
        self.browser.keys(key)
        self.at(to, "key " + name)

    def run(self):
        n = self.n
        self.at(0, "as loaded")
        # With the button, then the arrow key, one step at a time from the
        # start; the focus is on the button since its click.
        for k in range(1, min(n, CLICKS) + 1):
            self.click("next", k)
        for k in range(min(n, CLICKS) + 1, min(n, WALK) + 1):
            self.key(Keys.ARROW_RIGHT, "ArrowRight", k)
        self.click("last", n)
        self.click("next", n)             # no step past the last
        # With the arrow key, one step at a time back from the end.
        for k in range(n - 1, max(n - WALK, 0) - 1, -1):
            self.key(Keys.ARROW_LEFT, "ArrowLeft", k)
        self.click("first", 0)
        self.click("previous", 0)         # none before the first
        self.key(Keys.END, "End", n)
        self.key(Keys.HOME, "Home", 0)
        for k in range(1, min(n, 3) + 1):
            self.key(Keys.ARROW_RIGHT, "ArrowRight", k)
        self.click("previous", max(self.k - 1, 0))
        # The slider, with its own keys.
        slider = self.box.find_element(By.CSS_SELECTOR, "input[type=range]")
        slider.click()
        self.key(Keys.HOME, "slider Home", 0)
        self.key(Keys.ARROW_RIGHT, "slider ArrowRight", min(1, n))
        self.key(Keys.END, "slider End", n)
        self.key(Keys.ARROW_LEFT, "slider ArrowLeft", max(n - 1, 0))
        # Steps in the middle of a long trace, reached with the slider.
        if n > 2 * WALK:
            chance = random.Random(n)
            for k in sorted(chance.sample(range(WALK, n - WALK), SAMPLES)):
                self.driver.execute_script(
                    "arguments[0].value = arguments[1];"
                    "arguments[0].dispatchEvent(new Event('input'));",
                    slider, str(k))
                self.at(k, "slider moved")
                self.button("next").click()
                self.at(k + 1, "button next")
                self.key(Keys.ARROW_LEFT, "ArrowLeft", k)


def check_page_in_browser(browser, page, shots):
    driver = browser.driver
    browser.viewport(1280, 720)
    driver.get(page.url)
    errors = browser.errors()
    check(not errors, "%s: console errors on loading: %r" % (page, errors))
    count = len(page.trace["methods"])
    boxes = driver.find_elements(By.CSS_SELECTOR, ".stepper[data-method]")
    check(len(boxes) == count and all(b.is_displayed() for b in boxes),
          "%s: %d step-throughs shown, want %d" % (page, len(boxes), count))
    steps = 0
    for i in range(count):
        walk = Walk(browser, page, i)
        walk.run()
        steps += walk.checked
    # The arrow keys also move the step-through last used when the focus
    # is nowhere in particular.
    last = Walk(browser, page, count - 1)
    last.button("first").click()
    driver.execute_script("document.activeElement.blur()")
    last.key(Keys.ARROW_RIGHT, "ArrowRight with no focus",
             min(1, last.n))
    check_widths(driver, page, "1280x720")

    if shots and page.args == ["100", "7"]:
        combined = Walk(browser, page, 0)
        combined.button("first").click()
        for _ in range(13):
            browser.keys(Keys.ARROW_RIGHT)
        combined.at(13, "for the screenshot")
        shoot(driver, combined.box, os.path.join(shots, "page-100-7-step13.png"))
        browser.viewport(400, 860)
        check_widths(driver, page, "400 px")
        combined.at(13, "at 400 px")
        shoot(driver, combined.box,
              os.path.join(shots, "page-100-7-step13-400px.png"))

    browser.viewport(400, 860)
    driver.get(page.url)
    check_widths(driver, page, "400 px")
    # The combined register's 32 bits fit a phone's width without their
    # box scrolling.
    if driver.find_elements(By.CSS_SELECTOR, "#divbatch .registers"):
        fits = driver.execute_script(
            "const r = document.querySelector('#divbatch .registers');"
            "return r.scrollWidth <= r.clientWidth;")
        check(fits, "%s: the combined register scrolls at 400 px" % page)

    # Printed: the tables, not the controls.
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    shown = driver.execute_script(
        "return [[...document.querySelectorAll('.stepper')]"
        ".some(b => b.offsetParent !== null),"
        " [...document.querySelectorAll('table.steps')]"
        ".every(t => t.offsetParent !== null)]")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    check(shown == [False, True],
          "%s: printed, step-through shown %r, tables shown %r"
          % (page, shown[0], shown[1]))

    # Without the script: no empty controls, every table.
    driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled",
                           {"value": True})
    driver.get(page.url)
    shown = driver.execute_script(
        "return [[...document.querySelectorAll('.stepper')]"
        ".some(b => b.getClientRects().length > 0)]")
    driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled",
                           {"value": False})
    check(shown == [False], "%s: an empty step-through without the script"
          % page)
    rows = len(driver.find_elements(By.CSS_SELECTOR, "tr[data-step]"))
    want = sum(len(page.shown(m)) for m in page.trace["methods"])
    check(rows == want, "%s: %d step rows without the script, want %d"
          % (page, rows, want))

    errors = browser.errors()
    check(not errors, "%s: console errors: %r" % (page, errors))
    return steps


def check_widths(driver, page, where):
    wide = driver.execute_script(
        "return [document.documentElement.scrollWidth, window.innerWidth]")
    check(wide[0] <= wide[1], "%s: the page scrolls sideways at %s (%d > %d)"
          % (page, where, wide[0], wide[1]))


def shoot(driver, box, path):
    # The method's heading at the top, and no focus ring in the picture.
    driver.execute_script(
        "document.activeElement.blur();"
        "arguments[0].closest('section').scrollIntoView({block: 'start'});"
        "window.scrollBy(0, -12);", box)
    check(driver.save_screenshot(path), "no screenshot " + path)
    print("screenshot: " + path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", required=True, help="divtrace's binary")
    parser.add_argument("--screenshots", help="folder for the screenshots")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)

    folder = tempfile.mkdtemp(prefix="page-test-")
    passed = failed = 0
    browser = Browser(args.chromium, args.chromedriver)
    try:
        for division in PAGES:
            name = "divtrace " + " ".join(division)
            try:
                page = Page(exe, division, folder)
                page.check_file()
                steps = check_page_in_browser(browser, page,
                                              args.screenshots)
                print("ok  %s: %d steps checked" % (name, steps))
                passed += 1
            except Failed as e:
                print("FAIL %s: %s" % (name, e))
                failed += 1
            except Exception:
                print("FAIL %s:" % name)
                traceback.print_exc(file=sys.stdout)
                failed += 1
    finally:
        browser.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
