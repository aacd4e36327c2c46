#!/usr/bin/env bash
# Runs one AFL++ campaign on one program's standard input.
#
#   fuzz/campaign.sh PROGRAM [SECONDS] [OUT]
#
# PROGRAM is a folder of the project (divbatch, divslash, ...).  The
# program is built with AFL++'s instrumenting compiler into build/fuzz
# (FUZZ_BUILD overrides), seeded from the standard input of its dialogue
# cases, and run in a scratch folder of its own, where it writes its
# report at every execution.  A run that takes longer than FUZZ_TIMEOUT
# milliseconds (default 1000) counts as a hang.  The campaign stops after
# SECONDS (default 1800), replays what it found (fuzz/replay.sh) and
# prints its figures; everything it found is in
# OUT/findings/default/{crashes,hangs} (OUT defaults to
# build/fuzz-runs/PROGRAM).  Run it again with the same OUT to resume.
#
# The fuzzer runs at the lowest priority; its process id is kept in
# OUT/afl-fuzz.pid so that fuzz/quiet-watch.sh can pause it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: fuzz/campaign.sh PROGRAM [SECONDS] [OUT]}
seconds=${2:-1800}
out=$(mkdir -p "${3:-$root/build/fuzz-runs/$program}" && cd "${3:-$root/build/fuzz-runs/$program}" && pwd)
build=${FUZZ_BUILD:-$root/build/fuzz}
timeout_ms=${FUZZ_TIMEOUT:-1000}

[[ -f $root/$program/dialogues.json ]] || { echo "no $program/dialogues.json" >&2; exit 2; }

# afl-clang-lto gives collision-free coverage; afl-clang-fast where LTO
# is missing.  (Debian's afl-g++-fast plugin does not load with its g++.)
# Two campaigns may start at once: one builds at a time.
mkdir -p "$build"
(
  flock 9
  if [[ ! -f $build/build.ninja ]]; then
    cxx=afl-clang-lto++
    extra=(-DCMAKE_AR="$(command -v llvm-ar)" -DCMAKE_RANLIB="$(command -v llvm-ranlib)")
    if ! command -v afl-clang-lto++ >/dev/null || ! command -v llvm-ar >/dev/null; then
      cxx=afl-clang-fast++
      extra=()
    fi
    AFL_QUIET=1 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DDIV_TESTS=OFF -DDIV_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER="$cxx" "${extra[@]}" >/dev/null
  fi
  AFL_QUIET=1 nice -n 19 cmake --build "$build" --target "$program" >/dev/null
) 9>"$build/.campaign-lock"
exe=$build/$program/$program

mkdir -p "$out/run"
input=-   # resume what an earlier campaign in OUT found
if [[ ! -f $out/findings/default/fuzzer_stats ]]; then
  python3 "$root/fuzz/seeds.py" --cases "$root/$program/dialogues.json" \
    --out "$out/seeds" >/dev/null
  input=$out/seeds
fi

# The report goes to the scratch folder; no graphical session, so divbatch
# never starts a viewer.
cd "$out/run"
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1
export AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
unset DISPLAY WAYLAND_DISPLAY
# /usr/bin/time counts the CPU of the fuzzer and of every run it waited for.
/usr/bin/time -f '%e %U %S' -o "$out/times" \
  nice -n 19 afl-fuzz -i "$input" -o "$out/findings" -x "$root/fuzz/div.dict" \
    -t "$timeout_ms" -V "$seconds" -- "$exe" >"$out/afl.log" 2>&1 &
timer=$!
sleep 1
pgrep -P "$timer" -x afl-fuzz >"$out/afl-fuzz.pid" || true
wait "$timer" || true
rm -f "$out/afl-fuzz.pid"
# A run the busy machine could not finish in time is saved as a hang too:
# every finding is replayed before the figures count it.
"$root/fuzz/replay.sh" "$out" "$exe" "$timeout_ms"
python3 "$root/fuzz/figures.py" "$out"
