#!/usr/bin/env python3
"""Prints the figures of a campaign run by fuzz/campaign.sh: wall time,
CPU time and share, executions, corpus size, crashes and hangs (and how
many of them fuzz/replay.sh found real).

    python3 fuzz/figures.py build/fuzz-runs/divbatch [...]
"""

import collections
import os
import sys


def stats(path):
    values = {}
    with open(path) as f:
        for line in f:
            key, _, value = line.partition(":")
            values[key.strip()] = value.strip()
    return values


def real_on_replay(out):
    """How many findings of each kind fuzz/replay.sh found real; None if it
    never ran."""
    try:
        with open(os.path.join(out, "replay")) as f:
            return collections.Counter(line.split()[0] for line in f
                                       if line.split()[1:2] == ["real"])
    except OSError:
        return None


def figures(out):
    s = stats(os.path.join(out, "findings", "default", "fuzzer_stats"))
    wall = user = system = None
    try:
        with open(os.path.join(out, "times")) as f:
            last = [line for line in f.read().splitlines() if line.strip()][-1]
        wall, user, system = (float(x) for x in last.split())
    except (OSError, ValueError, IndexError):
        pass
    run_time = int(s.get("run_time", 0))
    line = ["%s: fuzzed %d s" % (os.path.basename(os.path.normpath(out)),
                                 run_time)]
    if wall:
        line.append("(wall %.0f s, CPU %.0f s = %.0f%% of one core)"
                    % (wall, user + system, 100 * (user + system) / wall))
    line.append("execs %s (%s/s)" % (s.get("execs_done"),
                                     s.get("execs_per_sec")))
    line.append("corpus %s" % s.get("corpus_count", s.get("paths_total")))
    line.append("coverage %s" % s.get("bitmap_cvg"))
    real = real_on_replay(out)
    for kind, key, old_key in (("crashes", "saved_crashes", "unique_crashes"),
                               ("hangs", "saved_hangs", "unique_hangs")):
        text = "%s %s" % (kind, s.get(key, s.get(old_key)))
        if real is not None:
            text += " (%d real on replay)" % real[kind]
        line.append(text)
    start, last = int(s.get("start_time", 0)), int(s.get("last_find", 0))
    if last:
        line.append("last new input %d s into the run" % (last - start))
    return ", ".join(line)


def main():
    for out in sys.argv[1:]:
        try:
            print(figures(out))
        except OSError as e:
            print("%s: no figures (%s)" % (out, e))
    return 0


if __name__ == "__main__":
    sys.exit(main())
