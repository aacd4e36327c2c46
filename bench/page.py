#!/usr/bin/python3
"""How long divtrace's page takes to show a division typed into it.

The page (divisions.html, from the build) is opened in headless Chromium
from its file:// address.  For each division, the fields are set to it
but for one last digit, the page is left to settle, and that last key is
typed.  Watched from inside the page, from the key's input event:

- drawn: the end of the first frame drawn once the division's outline is
  in the page (its title, summary and the step-throughs in view, which
  are put in together; those out of view come after the tables);
- tables: the end of the first frame drawn once each method's tables and
  every step-through are in too (#division no longer aria-busy);
- data: #trace-data holding the division's --format json document
  (data-state="ready");
- the longest task of the page's own thread from the key until the page is
  idle again (the page answers keys between tasks, so that is the longest
  a key can wait).

Times are given in milliseconds and in frame intervals: the page's own,
measured in the same run by requestAnimationFrame with nothing to do.
Each set of methods (the page's own six, then every method ticked) runs
two 16-bit operands whose divsub quotient is below 1,000, then 65535 / 1
(divsub's 65,535 subtractions), then a small division typed while
65535 / 1 is being worked out.  The native divtrace writing the same
division's JSON document and page (--format json, --format html, to
/dev/null) is timed beside it.

    /usr/bin/python3 bench/page.py --build build/default [--rounds 10]
        [--out bench] [--page FILE] [--before FILE]

writes page.md in --out (--page times another divisions.html; --before
times one built before a change first, in the same run).  Debian's
chromium, chromium-driver and python3-selenium, under Debian's own
/usr/bin/python3.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys

# Two 16-bit operands, divsub's quotient below 1,000.
SMALL = [("100", "7"), ("65535", "255"), ("65535", "66"), ("40000", "41"),
         ("12345", "678"), ("65535", "65535")]
LARGEST = ("65535", "1")

ALL_METHODS = ["divbatch", "divstream", "divalign", "divsub", "divtotal",
               "divprompt", "restoring", "nonrestoring", "magnitudes",
               "twoscomplement", "multiply"]
SETS = [("the page's own six methods", None), ("every method", ALL_METHODS)]

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu",
    "--disable-dev-shm-usage", "--no-first-run",
    "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--window-size=1280,900",
]

# Installed once the page has loaded.  A frame's end is taken as the first
# task after its requestAnimationFrame callbacks, by a MessageChannel
# message: the frame is drawn between the two.
WATCH = r"""
const division = document.getElementById('division');
const w = window.__watch = {key: null, put: null, frame: null, drawn: null,
                            tables: null, data: null, tasks: []};
const channel = new MessageChannel();
let pending = [];
channel.port1.onmessage = () => {
  const now = performance.now();
  pending.forEach(what => { if (w.key !== null && w[what] === null) w[what] = now; });
  pending = [];
};
const afterFrame = what => requestAnimationFrame(() => {
  if (what === 'drawn' && w.frame === null) w.frame = performance.now();
  pending.push(what);
  channel.port2.postMessage(0);
});
// Before any of the page's listeners: the window, capturing.
window.addEventListener('input', e => {
  if (e.target.id !== 'dividend' && e.target.id !== 'divisor') return;
  w.key = e.timeStamp;
  w.put = w.frame = w.drawn = w.tables = w.data = null; w.tasks = [];
}, true);
// Put: the division's outline in the page, at the end of the task that
// put it there; drawn: the end of the next frame.
new MutationObserver(() => {
  if (w.key === null || w.put !== null) return;
  w.put = performance.now();
  afterFrame('drawn');
}).observe(division, {childList: true});
new MutationObserver(() => {
  if (w.key === null || division.hasAttribute('aria-busy')) return;
  afterFrame('tables');
}).observe(division, {attributes: true, attributeFilter: ['aria-busy']});
// A page without data-state (one built before it) fills #trace-data
// with the outline.  The page may put another element in its place: the
// whole document is watched.
const ready = () => {
  const data = document.getElementById('trace-data');
  return data.hasAttribute('data-state')
      ? data.getAttribute('data-state') === 'ready'
      : data.firstChild !== null;
};
new MutationObserver(() => {
  if (w.key !== null && w.data === null && ready()) w.data = performance.now();
}).observe(document.head.parentNode, {subtree: true, childList: true,
                                       attributes: true,
                                       attributeFilter: ['data-state']});
new PerformanceObserver(list => {
  for (const t of list.getEntries()) {
    if (w.key !== null && t.startTime + t.duration >= w.key) {
      w.tasks.push(t.duration);
    }
  }
}).observe({type: 'longtask'});
"""

# The page shows this division whole: drawn, tables in, #trace-data its.
SETTLED = r"""
const [a, b] = arguments;
const data = document.getElementById('trace-data');
if (document.getElementById('division').hasAttribute('aria-busy')) return false;
if (data.hasAttribute('data-state') && data.getAttribute('data-state') !== 'ready')
  return false;
// The first piece, not the whole text: 16 MB joined would be a long task
// of the benchmark's own.
if (!data.firstChild) return false;
const head = data.firstChild.data.slice(0, 4096);
return head.includes('"typed": {"dividend": ' + JSON.stringify(a) +
                     ', "divisor": ' + JSON.stringify(b) + '}');
"""

# The frame interval: requestAnimationFrame with nothing else to do.
FRAMES = r"""
const done = arguments[arguments.length - 1];
const times = [];
const tick = t => {
  times.push(t);
  if (times.length < 61) requestAnimationFrame(tick); else done(times);
};
requestAnimationFrame(tick);
"""


def wait(driver, script, *args, timeout=60):
    deadline = time.monotonic() + timeout
    while not driver.execute_script(script, *args):
        if time.monotonic() > deadline:
            raise RuntimeError("the page never showed %r" % (args,))
        time.sleep(0.01)


def set_fields(driver, a, b):
    driver.execute_script(
        "const [a, b] = arguments;"
        "for (const [id, v] of [['dividend', a], ['divisor', b]]) {"
        "  const f = document.getElementById(id); f.value = v;"
        "  f.dispatchEvent(new Event('input', {bubbles: true}));"
        "}", a, b)


def settle(driver, a, b):
    wait(driver, SETTLED, a, b)
    # Idle again: long tasks after the last piece are still counted.
    time.sleep(0.15)


def frame_interval(driver):
    times = driver.execute_async_script(FRAMES)
    return statistics.median(b - a for a, b in zip(times, times[1:]))


def watched(driver):
    wait(driver, "return window.__watch.drawn !== null && "
                 "window.__watch.tables !== null && "
                 "window.__watch.data !== null")
    time.sleep(0.15)
    w = driver.execute_script("return window.__watch")
    return {"put": w["put"] - w["key"], "frame": w["frame"] - w["key"],
            "drawn": w["drawn"] - w["key"], "tables": w["tables"] - w["key"],
            "data": w["data"] - w["key"], "task": max(w["tasks"] or [0])}


def key_time(driver, a, b):
    """The figures of the divisor's last key making a / b."""
    set_fields(driver, a, b[:-1])
    if b[:-1]:
        settle(driver, a, b[:-1])
    else:
        time.sleep(0.2)
    driver.find_element("id", "divisor").send_keys(b[-1])
    settle(driver, a, b)
    return watched(driver)


def meanwhile_time(driver):
    """A key typed while 65535 / 1 is worked out: 6553 / 1 settled, a
    "5" typed into the dividend, then a frame later its text replaced by
    "7" with one key.  The figures of that last key, 7 / 1."""
    set_fields(driver, "6553", "1")
    settle(driver, "6553", "1")
    field = driver.find_element("id", "dividend")
    field.send_keys(Keys.END + "5")
    driver.execute_async_script(
        "const f = arguments[0], done = arguments[1];"
        "requestAnimationFrame(() => { f.select(); done(); });", field)
    field.send_keys("7")
    settle(driver, "7", "1")
    return watched(driver)


def native_time(exe, fmt, a, b, methods):
    args = [exe, "--format", fmt]
    for m in methods or []:
        args += ["--method", m]
    times = []
    for _ in range(5):
        start = time.perf_counter()
        subprocess.run(args + [a, b], stdout=subprocess.DEVNULL, check=True)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def tick(driver, methods):
    """Ticks exactly the boxes of `methods` (None: the page's own)."""
    driver.execute_script(
        "const want = arguments[0];"
        "for (const box of document.querySelectorAll('input[name=method]')) {"
        "  const on = want ? want.includes(box.value)"
        "                  : !box.hasAttribute('data-textbook');"
        "  if (box.checked !== on) box.click();"
        "}", methods)


def p90(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(0.9 * (len(ordered) - 1))))]


def time_page(driver, path, which, exe, rounds):
    """Each set of methods on the page at `path`: [(label, frame interval,
    the small divisions' figures, each division's row, the key typed
    meanwhile's figures)]."""
    driver.get("file://" + path)
    settle(driver, "100", "7")
    driver.execute_script(WATCH)
    results = []
    for label, methods in SETS:
        label = which + label
        tick(driver, methods)
        frame = frame_interval(driver)
        small = []
        rows = []
        for a, b in SMALL + [LARGEST]:
            got = [key_time(driver, a, b) for _ in range(rounds)]
            if (a, b) != LARGEST:
                small += got
            rows.append((a, b, got, native_time(exe, "json", a, b, methods),
                         native_time(exe, "html", a, b, methods)))
            print("%s, %s / %s: put %.1f ms, frame %.1f ms, drawn %.1f ms, "
                  "tables %.1f ms, data %.1f ms, longest task %.1f ms" % (
                      label, a, b,
                      statistics.median(g["put"] for g in got),
                      statistics.median(g["frame"] for g in got),
                      statistics.median(g["drawn"] for g in got),
                      statistics.median(g["tables"] for g in got),
                      statistics.median(g["data"] for g in got),
                      max(g["task"] for g in got)), flush=True)
        meanwhile = [meanwhile_time(driver) for _ in range(rounds)]
        frame = statistics.median([frame, frame_interval(driver)])
        results.append((label, frame, small, rows, meanwhile))
    return results


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--page", help="the page to time (default: the "
                    "build's)")
    ap.add_argument("--before", help="another divisions.html (the page "
                    "before a change) timed first, in the same run")
    ap.add_argument("--rounds", type=int, default=10)
    ap.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--chromium", default="/usr/bin/chromium")
    ap.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = ap.parse_args()
    page = os.path.abspath(args.page or
                           os.path.join(args.build, "divisions.html"))
    exe = os.path.join(args.build, "divtrace", "divtrace")

    profile = tempfile.mkdtemp(prefix="page-bench-")
    options = webdriver.ChromeOptions()
    options.binary_location = args.chromium
    for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(args.chromedriver),
                              options=options)
    driver.set_script_timeout(30)
    pages = [("before, ", os.path.abspath(args.before))] if args.before else []
    pages.append(("after, " if args.before else "", page))
    results = []
    try:
        for which, path in pages:
            results += time_page(driver, path, which, exe, args.rounds)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    lines = ["# divtrace's page: from the last key to the frame that shows "
             "it\n",
             "Taken %s, load average %.2f; %s, %d rounds of each "
             "division.\n" % (time.strftime("%Y-%m-%d %H:%M UTC",
                                            time.gmtime()),
                              os.getloadavg()[0],
                              " then ".join("`%s`" % p for _, p in pages),
                              args.rounds),
             "Drawn: the end of the first frame with the division's title, "
             "summary and the step-throughs in view in the page; tables: the "
             "frame with its tables and every step-through in too; data: "
             "#trace-data holding its JSON "
             "document.  In milliseconds, and in frame intervals (f) of "
             "the page measured in the same run.  Longest task: the page's "
             "own thread's, from the key until idle (0: none over 50 ms)."
             "\n"]
    for label, frame, small, rows, meanwhile in results:
        def f(ms):
            return "%.1f ms (%.2f f)" % (ms, ms / frame)
        drawn = [g["drawn"] for g in small]
        lines.append("## %s (frame interval %.1f ms)\n" % (label, frame))
        lines.append("Two 16-bit operands, divsub's quotient below 1,000 (%d "
                     "keys): drawn median %s, 90th percentile %s; tables "
                     "median %s.  Medians of the phases: put in the page by "
                     "the key's task at %s, the frame begun at %s.\n" % (
                         len(drawn), f(statistics.median(drawn)),
                         f(p90(drawn)),
                         f(statistics.median(g["tables"] for g in small)),
                         f(statistics.median(g["put"] for g in small)),
                         f(statistics.median(g["frame"] for g in small))))
        lines.append("| division | drawn | most | tables | data "
                     "| longest task | divtrace json | divtrace html |")
        lines.append("|---|---:|---:|---:|---:|---:|---:|---:|")
        for a, b, got, js, html in rows:
            lines.append("| %s / %s | %s | %s | %s | %s | %.1f ms | %.1f ms "
                         "| %.1f ms |" % (
                             a, b, f(statistics.median(g["drawn"] for g in got)),
                             f(max(g["drawn"] for g in got)),
                             f(statistics.median(g["tables"] for g in got)),
                             f(statistics.median(g["data"] for g in got)),
                             max(g["task"] for g in got), js, html))
        lines.append("| 7 / 1 typed while 65535 / 1 is worked out | %s | %s "
                     "| %s | %s | %.1f ms | | |\n" % (
                         f(statistics.median(g["drawn"] for g in meanwhile)),
                         f(max(g["drawn"] for g in meanwhile)),
                         f(statistics.median(g["tables"] for g in meanwhile)),
                         f(statistics.median(g["data"] for g in meanwhile)),
                         max(g["task"] for g in meanwhile)))
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "page.md"), "w") as out:
        out.write("\n".join(lines))
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
