#!/usr/bin/env python3
"""Writes the standard input of a program's dialogue cases into a folder,
one file each, as the starting corpus of a fuzzing campaign.

A case's input is its "stdin", or for a case held at the console the
texts it sends, in order.  Inputs are cut to --max-bytes (the fuzzer
slows down on large seeds and the start of a long batch holds all its
shapes) and written once each, named by their content.

    python3 fuzz/seeds.py --cases divbatch/dialogues.json --out DIR
"""

import argparse
import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
from dialogues import text  # noqa: E402


def inputs(table):
    for case in table["cases"]:
        if "converse" in case:
            sent = [text(step[1]) for step in case["converse"]
                    if step[0] == "send"]
            yield b"".join(sent)
        else:
            yield text(case.get("stdin"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--cases", required=True, action="append")
    ap.add_argument("--out", required=True)
    ap.add_argument("--max-bytes", type=int, default=1024)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    written = 0
    for path in args.cases:
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        for data in inputs(table):
            data = data[:args.max_bytes]
            if not data:
                continue
            name = hashlib.sha1(data).hexdigest()[:16]
            target = os.path.join(args.out, name)
            if not os.path.exists(target):
                with open(target, "wb") as f:
                    f.write(data)
                written += 1
    print("%d seeds in %s" % (written, args.out))
    return 0 if written else 1


if __name__ == "__main__":
    sys.exit(main())
