#!/usr/bin/python3
"""How long divtrace's page takes to show a division typed into it.

The page (divisions.html, from the build) is opened in headless Chromium
from its file:// address.  For each division, the fields are set to it
but for the divisor's last digit, the page is left to settle, and that
last key is typed: the figure is the time from the key's input event to
the end of the next frame drawn once the page shows that division (its
module, run in a worker, has traced it and the page has drawn it).  The
native divtrace writing the same division's JSON document and page
(`--format json`, `--format html`, to /dev/null) is timed beside it.

For divsub's 65,535 subtractions (65535 / 1) it also reports the longest
task the page's own thread ran meanwhile: the page answers keys between
tasks, so that is the longest a key can wait.

    /usr/bin/python3 bench/page.py --build build/default [--rounds 5] [--out bench]

writes page.md in --out.  Debian's chromium, chromium-driver and
python3-selenium, under Debian's own /usr/bin/python3.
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

# Two 16-bit operands, all six methods, divsub's quotient below 1,000;
# then divsub's longest run.
DIVISIONS = [("100", "7"), ("65535", "255"), ("65535", "66"),
             ("40000", "41"), ("12345", "678"), ("65535", "65535"),
             ("65535", "1")]

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu",
    "--disable-dev-shm-usage", "--no-first-run",
    "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--window-size=1280,900",
]

# Installed once the page has loaded: notes the input event of each key
# and the end of the first frame drawn after the page shows the division
# asked for, and every long task of the page's thread.
WATCH = r"""
const division = document.getElementById('division');
const watch = window.__watch = {key: null, drawn: null, whole: null,
                                tasks: []};
document.getElementById('divisor').addEventListener('input', e => {
  watch.key = e.timeStamp; watch.drawn = null; watch.whole = null;
  watch.tasks = [];
}, true);
const after = (what) => requestAnimationFrame(() => setTimeout(() => {
  if (watch[what] === null) watch[what] = performance.now();
}));
// Shown: the division's JSON is in, and with it the summary and the
// step-throughs; whole: its tables too.
new MutationObserver(() => {
  if (watch.key !== null) after('drawn');
}).observe(document.getElementById('trace-data'), {childList: true});
new MutationObserver(() => {
  if (division.hasAttribute('aria-busy') || watch.key === null) return;
  after('whole');
}).observe(division, {attributes: true, attributeFilter: ['aria-busy']});
new PerformanceObserver(list => {
  for (const t of list.getEntries()) watch.tasks.push(t.duration);
}).observe({type: 'longtask'});
"""

SETTLED = r"""
const data = document.getElementById('trace-data').textContent;
if (window.__watch && window.__watch.key !== null &&
    window.__watch.whole === null) return false;
if (document.getElementById('division').hasAttribute('aria-busy') || !data)
  return false;
const doc = JSON.parse(data);
return doc.typed.dividend === arguments[0] && doc.typed.divisor === arguments[1];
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


def page_time(driver, a, b):
    """Milliseconds from the divisor's last key to the frame after it."""
    set_fields(driver, a, b[:-1] or "0")
    wait(driver, SETTLED, a, b[:-1] or "0")
    field = driver.find_element("id", "divisor")
    if not b[:-1]:
        driver.execute_script("arguments[0].value = ''", field)
    field.send_keys(b[-1])
    wait(driver, SETTLED, a, b)
    wait(driver, "return window.__watch.drawn !== null && "
                 "window.__watch.whole !== null")
    watch = driver.execute_script("return window.__watch")
    return (watch["drawn"] - watch["key"], watch["whole"] - watch["key"],
            max(watch["tasks"] or [0]))


def native_time(exe, fmt, a, b):
    start = time.perf_counter()
    subprocess.run([exe, "--format", fmt, a, b], stdout=subprocess.DEVNULL,
                   check=True)
    return (time.perf_counter() - start) * 1000


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--chromium", default="/usr/bin/chromium")
    ap.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = ap.parse_args()
    page = os.path.abspath(os.path.join(args.build, "divisions.html"))
    exe = os.path.join(args.build, "divtrace", "divtrace")

    profile = tempfile.mkdtemp(prefix="page-bench-")
    options = webdriver.ChromeOptions()
    options.binary_location = args.chromium
    for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(args.chromedriver),
                              options=options)
    rows = []
    try:
        driver.get("file://" + page)
        wait(driver, SETTLED, "100", "7")
        driver.execute_script(WATCH)
        for a, b in DIVISIONS:
            shown, whole, tasks, json_ms, html_ms = [], [], [], [], []
            for _ in range(args.rounds):
                ms, all_ms, longest = page_time(driver, a, b)
                shown.append(ms)
                whole.append(all_ms)
                tasks.append(longest)
                json_ms.append(native_time(exe, "json", a, b))
                html_ms.append(native_time(exe, "html", a, b))
            rows.append((a, b, statistics.median(shown), max(shown),
                         statistics.median(whole),
                         statistics.median(tasks),
                         statistics.median(json_ms),
                         statistics.median(html_ms)))
            print("%s / %s: %.1f ms (most %.1f), tables in %.1f ms, longest "
                  "task %.1f ms; divtrace json %.1f ms, html %.1f ms"
                  % rows[-1])
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "page.md"), "w") as f:
        f.write("# divtrace's page: from the last key to the next frame\n\n")
        f.write("divisions.html in headless Chromium, %d rounds each "
                "(median, and the most): from the key to the frame that "
                "shows the division (title, summary, step-throughs), and "
                "to the frame after the tables below them are in.  The "
                "native divtrace writing the same division's JSON and page "
                "beside it (median, the process included).  Longest task: "
                "the page's own thread's longest run meanwhile (0: none "
                "over 50 ms).\n\n" % args.rounds)
        f.write("| division | key to frame | most | tables in "
                "| longest task | divtrace --format json "
                "| divtrace --format html |\n")
        f.write("|---|---:|---:|---:|---:|---:|---:|\n")
        for a, b, med, most, whole, task, js, html in rows:
            f.write("| %s / %s | %.1f ms | %.1f ms | %.1f ms | %.1f ms "
                    "| %.1f ms | %.1f ms |\n"
                    % (a, b, med, most, whole, task, js, html))
    return 0


if __name__ == "__main__":
    sys.exit(main())
