#!/usr/bin/python3
"""divisions.html audited by axe-core, in Chromium, Firefox or WebKit.

axe-core's rules tagged wcag2a, wcag2aa, wcag21a, wcag21aa, wcag22aa and
best-practice run over the whole document, nothing excluded and no rule
turned off, in each state a reader meets: as loaded; without its script
(the page as divtrace writes it); an entry refused; at 400 px; in
English; the textbook's dividers at 4 bits, then their width refused;
the signed dividers at 4 bits, with the conventions, and on -8 / -1 in
English, with what each language and processor does, each in the light
and the dark colour scheme and printed, the conventions styled as the
summary there; and, on 100 / 7, on the signed dividers' -7 / 2 and on
100 / 7 by multiply alone: each step-through at its last step; on
100 / 7 and -7 / 2: an exercise with a wrong answer marked; an exercise
finished; the worksheet printed.  Any violation fails, naming its rule
and the elements.

One engine a run, --browser (engines.py starts each and ends it):

- chromium (the default): headless Chromium through chromium-driver;
  print and colour scheme emulated by the DevTools protocol.  Every
  state.
- firefox: headless firefox-esr over WebDriver BiDi, which it speaks
  without geckodriver; print and colour scheme set as Firefox's own
  developer tools set them, from the browser's window, which BiDi
  reaches from 153 ESR on.  Every state.  Firefox 140 ESR (bookworm's
  own, without its security updates) has BiDi reach no further than the
  page: there it starts anew, dark, for the dark scheme, and leaves out
  the printed states as WebKit does.
- webkit: WebKitGTK's MiniBrowser through WebKitWebDriver, in an Xvfb of
  its own; the dark scheme is MiniBrowser's --dark-mode.  Every state
  but those printed (the signed dividers' pages printed, the worksheet,
  which is for paper only): WebDriver cannot show a page as printed.

What such a check cannot see (whether a sentence is clear, whether the
order read aloud makes sense, whether a colour is enough where the rule
cannot compute it) is left to people: see docs/page.md.

axe-core is the one package not from Debian: it is pinned by
package.json and package-lock.json beside this file and installed by
`npm ci --prefix divtrace/page`.  Nothing of it enters the page.

    /usr/bin/python3 divtrace/page/a11y_test.py --page build/default/divisions.html
    /usr/bin/python3 divtrace/page/a11y_test.py --browser firefox --page build/default/divisions.html
"""

import argparse
import os
import re
import shutil
import signal
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from engines import BROWSERS, Chromium, Firefox, WebKit  # noqa: E402
from page_test import SIGNED_PAGE, check  # noqa: E402
from practice_test import Learner, run_checks  # noqa: E402

AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
INSTALL = "npm ci --prefix divtrace/page"

TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa",
        "best-practice"]

# An exception, if one is ever right, names one rule and one element (a
# CSS selector as axe reports it), with its reason beside it.
EXCEPTIONS = {
    # ("rule-id", "selector"): "why it is right here",
}

RUN_AXE = r"""
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}})
  .then(r => done({violations: r.violations.map(v => ({
          id: v.id, impact: v.impact, help: v.help,
          nodes: v.nodes.map(n => n.target.join(' '))}))}),
        e => done({error: String(e)}));
"""


# The styles a reader sees of the summary and of the conventions' parts:
# the section's heading, its table's head, a row's heading and a number
# (the summary's in its table of operations, whose rows are never marked
# as differing).
LIKE_SUMMARY = r"""
const props = ['color', 'background-color', 'border-top-color',
               'border-bottom-width', 'font-size', 'font-weight',
               'text-align', 'padding-left'];
const parts = {
  summary: ['h2', 'thead th', 'table.operations tbody th',
            'table.operations td.num'],
  conventions: ['h2', 'thead th', 'tbody th', 'td.num'],
};
return Object.keys(parts).map(name => {
  const section = document.querySelector('#division section.' + name);
  return parts[name].map(part => {
    const style = getComputedStyle(section.querySelector(part));
    return props.map(p => style.getPropertyValue(p));
  });
});
"""


def read_axe():
    """axe-core's script, or None, said as a failure, when it is not
    installed."""
    if not os.path.exists(AXE):
        print("FAIL axe-core is not installed beside this test (%s): run "
              "`%s` from the source tree's top" % (AXE, INSTALL))
        return None
    with open(AXE, encoding="utf-8") as f:
        return f.read()


class Audit:
    def __init__(self, browser, page, axe_source):
        self.b = browser
        self.d = browser.driver
        self.learner = Learner(browser, page, None)
        self.axe = axe_source

    def run(self, where):
        """axe over the document as it stands; fails on any violation."""
        self.d.execute_script(self.axe)
        got = self.d.execute_async_script(RUN_AXE, TAGS)
        check("error" not in got, "%s: axe failed: %s" % (where,
                                                         got.get("error")))
        found = []
        for v in got["violations"]:
            nodes = [n for n in v["nodes"]
                     if (v["id"], n) not in EXCEPTIONS]
            if nodes:
                found.append("%s (%s, %s): %s" % (
                    v["id"], v["impact"], v["help"], ", ".join(nodes[:6]) +
                    (" and %d more" % (len(nodes) - 6)
                     if len(nodes) > 6 else "")))
        check(not found, "%s: %d violations:\n      %s"
              % (where, len(found), "\n      ".join(found)))

    def open(self, fragment="", practise=None):
        self.learner.open(fragment, practise)

    # The states.

    def loaded(self):
        self.open()
        self.run("as loaded")

    def script_off(self):
        """The page as divtrace writes it, its scripts taken out (axe is a
        script itself, so the browser's scripts stay on)."""
        with open(self.learner.page, encoding="utf-8") as f:
            html = f.read()
        bare = re.sub(r"<script\b[^>]*>.*?</script>", "", html, flags=re.S)
        check(bare != html and "<script" not in bare,
              "the page's scripts not found")
        folder = tempfile.mkdtemp(prefix="a11y-test-")
        try:
            path = os.path.join(folder, "bare.html")
            with open(path, "w", encoding="utf-8") as f:
                f.write(bare)
            self.d.get("file://" + path)
            self.run("without the script")
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def refused(self):
        self.open()
        field = self.d.find_element("id", "dividend")
        field.send_keys(Keys.END, "x")
        self.learner.wait("return document.getElementById('dividend')"
                          ".getAttribute('aria-invalid') === 'true'")
        self.run("an entry refused")

    def narrow(self):
        self.b.viewport(400, 860)
        try:
            self.open("#65535/255")
            self.run("at 400 px")
            # A box of tables that scrolls is reached with Tab and
            # scrolled with the arrow keys, which walk no step-through
            # from there.
            box = self.d.execute_script(
                "return [...document.querySelectorAll('.scroll')]"
                ".find(b => b.scrollWidth > b.clientWidth)")
            check(box is not None, "no box of tables scrolls at 400 px")
            self.d.execute_script("arguments[0].scrollIntoView()", box)
            self.d.execute_script("arguments[0].focus()", box)
            self.b.keys(Keys.ARROW_RIGHT)
            self.learner.wait("return arguments[0].scrollLeft > 0", box)
        finally:
            self.b.viewport(1280, 720)

    def english(self):
        self.open("#100/7&lang=en")
        self.run("in English")

    def textbook_width(self):
        self.open("#0b1000/0b11&methods=restoring,nonrestoring&width=4")
        self.run("the textbook's dividers at 4 bits")
        self.d.find_element("id", "width").send_keys(Keys.END, "x")
        self.learner.wait("return document.getElementById('width')"
                          ".getAttribute('aria-invalid') === 'true'")
        self.run("their width refused")

    def signed(self):
        """The signed dividers' pages, with the conventions under the
        summary, styled as it is in the light and dark colour schemes and
        printed."""
        for fragment in (SIGNED_PAGE, "#-8/-1&methods=divbatch,magnitudes,"
                         "twoscomplement&width=4&lang=en"):
            for scheme, media in (("light", ""), ("dark", ""),
                                  ("light", "print")):
                if media and not self.b.prints:
                    continue
                where = "opened on %s, %s scheme%s" % (
                    fragment, scheme, ", printed" if media else "")
                self.b.emulate(media, scheme)
                try:
                    self.open(fragment)
                    check(self.d.execute_script(
                        "return matchMedia(arguments[0]).matches",
                        "(prefers-color-scheme: %s)" % scheme),
                        "%s: the scheme not emulated" % where)
                    styles = self.d.execute_script(LIKE_SUMMARY)
                    check(styles[0] == styles[1],
                          "%s: the conventions styled %r, the summary %r"
                          % (where, styles[1], styles[0]))
                    self.run(where)
                finally:
                    self.b.emulate()

    def last_step(self):
        for fragment in ("#100/7", SIGNED_PAGE, "#100/7&methods=multiply"):
            self.open(fragment)
            for button in self.d.find_elements("css selector",
                                               ".stepper [data-go=last]"):
                self.learner.press(button)
            self.run("%s: each step-through at its last step" % fragment)

    def wrong_answer(self):
        # [the division, the method, the register answered wrong at its
        # first step].
        for fragment, name, wrong in [
                ("#100/7", "divbatch", "register_after"),
                (SIGNED_PAGE, "magnitudes", "dividend_sign"),
                (SIGNED_PAGE, "twoscomplement", "a_after")]:
            self.open("%s&practice=%s" % (fragment, name), name)
            step = self.learner.method(name)["steps"][0]
            self.learner.answer(
                name, step, 0, lambda key, v: v ^ 1 if key == wrong else v)
            self.learner.wait("return document.querySelector("
                              "'#%s .practice [aria-invalid=true]')" % name)
            self.run("%s, %s: an exercise with a wrong answer marked"
                     % (fragment, name))

    def finished(self):
        for fragment, name in [("#100/7", "divalign"),
                               (SIGNED_PAGE, "twoscomplement")]:
            self.open("%s&practice=%s" % (fragment, name), name)
            steps = self.learner.method(name)["steps"]
            self.learner.answer(name, steps[0], 0,
                                lambda key, v: v + 1)          # one wrong
            for row in steps:
                self.learner.answer(name, row, 0)
            self.learner.wait("return !document.querySelector("
                              "'#%s .end').hidden" % name)
            self.run("%s, %s: an exercise finished" % (fragment, name))

    def worksheet(self):
        for fragment, name in [("#100/7", "divsub"),
                               (SIGNED_PAGE, "magnitudes")]:
            self.open("%s&practice=%s" % (fragment, name), name)
            where = "%s, %s: the worksheet printed" % (fragment, name)
            self.b.emulate("print")
            try:
                self.run(where)
                self.d.execute_script(
                    "document.getElementById(arguments[0]).click()",
                    name + "-key")
                self.run(where + " with its answers")
            finally:
                self.b.emulate()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--page", required=True, help="divisions.html")
    ap.add_argument("--browser", choices=sorted(BROWSERS),
                    default="chromium", help="the engine (chromium)")
    ap.add_argument("--chromium", default="/usr/bin/chromium")
    ap.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    ap.add_argument("--firefox", default="/usr/bin/firefox-esr")
    ap.add_argument("--webkitdriver", default="/usr/bin/WebKitWebDriver")
    args = ap.parse_args()
    axe_source = read_axe()
    if axe_source is None:
        return 1
    # Killed (a test's timeout), the browser is still closed.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(1))
    if args.browser == "firefox":
        browser = Firefox(args.firefox)
    elif args.browser == "webkit":
        browser = WebKit(args.webkitdriver)
    else:
        browser = Chromium(args.chromium, args.chromedriver)
    try:
        print("in %s %s" % (args.browser, browser.version))
        browser.viewport(1280, 720)
        audit = Audit(browser, args.page, axe_source)
        checks = [
            ("as loaded", audit.loaded),
            ("without the script", audit.script_off),
            ("an entry refused", audit.refused),
            ("at 400 px", audit.narrow),
            ("in English", audit.english),
            ("the textbook's dividers at 4 bits, their width refused",
             audit.textbook_width),
            ("the signed dividers, the conventions and the edge cases" +
             ("" if browser.prints else " (not printed)"), audit.signed),
            ("a step-through at its last step (multiply's too)",
             audit.last_step),
            ("an exercise with a wrong answer marked", audit.wrong_answer),
            ("an exercise finished", audit.finished),
        ]
        if browser.prints:
            checks.append(("the worksheet printed", audit.worksheet))
        return run_checks(checks)
    finally:
        browser.close()


if __name__ == "__main__":
    sys.exit(main())
