#!/usr/bin/env bash
# Replays what a campaign saved as a crash or a hang, to tell a real fault
# from a run the machine was too busy to finish in time.
#
#   fuzz/replay.sh OUT EXE [TIMEOUT_MS]
#
# Each file under OUT/findings/default/{crashes,hangs} is run up to three
# times on EXE (in OUT/run) with ten times the campaign's limit.  A crash
# that ends by a signal again, or a hang that overruns again, is real: it
# must become a dialogue case and be fixed.  The verdicts go to OUT/replay,
# one line a file ("KIND real|gone FILE"), which fuzz/figures.py counts.
set -euo pipefail
out=$(cd "${1:?usage: fuzz/replay.sh OUT EXE [TIMEOUT_MS]}" && pwd)
exe=$(realpath "${2:?usage: fuzz/replay.sh OUT EXE [TIMEOUT_MS]}")
seconds=$(( ${3:-1000} * 10 / 1000 ))
(( seconds > 0 )) || seconds=1
: >"$out/replay"
mkdir -p "$out/run"
cd "$out/run"
unset DISPLAY WAYLAND_DISPLAY
for kind in crashes hangs; do
  for f in "$out/findings/default/$kind"/id*; do
    [[ -f $f ]] || continue
    verdict=gone
    for _ in 1 2 3; do
      status=0
      # (The outer redirection keeps the shell's own "Aborted" line off
      # the screen.)
      { timeout -k 2 "$seconds" "$exe" <"$f" >/dev/null 2>&1; } 2>/dev/null ||
        status=$?
      # timeout(1) gives 124 (137 after its KILL) when the run overran;
      # a run ended by a signal gives 128 and the signal's number.
      if { [[ $kind == hangs ]] && (( status == 124 || status == 137 )); } ||
         { [[ $kind == crashes ]] && (( status > 128 && status != 137 )); }; then
        verdict=real
        break
      fi
    done
    printf '%s %s %s\n' "$kind" "$verdict" "$(basename "$f")" >>"$out/replay"
  done
done
