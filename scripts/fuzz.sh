#!/usr/bin/env bash
# `make fuzz`: builds the fuzz targets with clang and libFuzzer, makes the seed
# corpora from the shipped content, then fuzzes each target for FUZZ_SECONDS
# and reports its figures. The corpora grow in the build tree (kept between
# runs); anything that fails lands in <build>/fuzz-crashes/<target>/, with the
# command that repeats it.
#
#   FUZZ_SECONDS   time per target (default 60)
#   FUZZ_SEED      libFuzzer's seed (default: random; always printed)
#   FUZZ_TARGETS   targets to run (default: all, as the build lists them)
#   FUZZ_FORK      worker processes per target (-fork=N; default 0: none)
#   FUZZ_PARALLEL  targets fuzzed at the same time (default 1)
#   FUZZ_DIR       build tree (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
fork=${FUZZ_FORK:-0}
parallel=${FUZZ_PARALLEL:-1}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

scripts/install-deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARROWDEEP_FUZZ=ON -DMARROWDEEP_TESTS=OFF -DMARROWDEEP_SDL=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz-targets fuzz-seeds marrowdeep-content-files marrowdeep-title-picture
"$build/fuzz/fuzz-seeds" "$build/game" content "$build/fuzz-seeds"

targets=${FUZZ_TARGETS:-$(cat "$build/fuzz/targets.txt")}
# The harnesses make a folder per input: a memory file system spares the disk.
scratch=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi

fork_note=""
[ "$fork" -gt 0 ] && fork_note=" -fork=${fork}"
echo "Fuzzing for ${seconds} s per target with -seed=${seed}${fork_note}"
echo "(repeat with: make fuzz FUZZ_SEED=${seed} FUZZ_SECONDS=${seconds} FUZZ_TARGETS=\"...\")"

# Fuzzes one target, then replays its corpus to find the slowest input.
fuzz_target() {
  local t=$1
  local bin="$build/fuzz/fuzz-$t" corpus="$build/fuzz-corpus/$t" crashes="$build/fuzz-crashes/$t"
  local log="$build/fuzz-logs/$t.log"
  mkdir -p "$corpus" "$crashes" "$build/fuzz-logs"
  # The crash folder by its full path: the recording harness runs each input
  # in a scratch folder as the current one, where a failure is written.
  local flags=(-seed="$seed" -max_total_time="$seconds" -timeout=10 -close_fd_mask=2
               -artifact_prefix="$(realpath -m "$crashes")/" -print_final_stats=1)
  [ "$fork" -gt 0 ] && flags+=(-fork="$fork" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
  [ -f "fuzz/dicts/$t.dict" ] && flags+=(-dict="fuzz/dicts/$t.dict")
  # New inputs go into the first folder; the others only seed it.
  local folders=("$corpus")
  for d in "$build/fuzz-seeds/$t" "tests/regressions/$t"; do [ -d "$d" ] && folders+=("$d"); done
  local status=0
  TMPDIR=$scratch "$bin" "${flags[@]}" "${folders[@]}" >"$log" 2>&1 || status=$?

  # Figures: the executions from the last status line over the time fuzzed,
  # the corpus as it now is, what failed, and the slowest input of the corpus.
  local last runs took rate
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  runs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
  took=$(sed -nE 's/^Done [0-9]+ runs in ([0-9]+) second.*/\1/p; s/^INFO: exiting: .* time: ([0-9]+)s.*/\1/p' "$log" | tail -1)
  rate=$([ -n "$runs" ] && [ "${took:-0}" -gt 0 ] && echo $((runs / took)) || true)
  local files bytes failures slowest
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.0f", s / 1024 }')
  failures=$(find "$crashes" -type f | wc -l)
  # Timed once each in this build, sanitizers and coverage included.
  slowest=$(find "$corpus" -type f -print0 | TMPDIR=$scratch xargs -0 -r -n 256 "$bin" -close_fd_mask=2 2>&1 |
            sed -nE 's/^Executed (.*) in ([0-9]+) ms$/\2 \1/p' | sort -n | tail -1 || true)
  printf '%-16s %10s execs %7s exec/s  corpus %6s files %7s KB  failures %s  slowest %s ms\n' \
    "$t" "${runs:-?}" "${rate:-?}" "$files" "$bytes" "$failures" "${slowest%% *}"
  if [ "$status" -ne 0 ] || [ "$failures" -gt 0 ]; then
    echo "  $t FAILED (status $status); log: $log"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20 | sed 's/^/  /'
    for f in "$crashes"/*; do [ -f "$f" ] && echo "  repeat: TMPDIR=$scratch $bin $f"; done
    return 1
  fi
}

failed=0
running=0
for t in $targets; do
  fuzz_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] || { echo "Fuzzing found failures (seed ${seed})." >&2; exit 1; }
echo "Fuzzing found nothing (seed ${seed})."
