#!/usr/bin/env bash
# Measures the game's window as a player would use it: under Xvfb (1280x960,
# 24-bit, software OpenGL, no window manager) in the first window the game
# opens, the hero walks back and forth with an arrow key held down. Reports
# presents per step, presents while idle, and the processor time of the game
# while walking and while idle, next to the same for marrowdeep-bare-window,
# a bare SDL2 program that shows the same picture the same way once per step.
#
#   scripts/measure-window.sh            # builds in build-window/, then measures
#   BUILD_DIR=build scripts/measure-window.sh
#   scripts/measure-window.sh title-idle # only the game, waiting at its title
#                                        # picture for TITLE_IDLE_SECONDS (60)
#
# Presents and steps come from --count-presents ("present N" and "key N" on
# standard error); processor time from /proc/PID/stat (user + system, all
# threads), as a share of one core over the wall time of the phase.
# The figures are for reading; nothing here passes or fails on them.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-window}
ROUNDS=${ROUNDS:-3}           # game and bare program in turn
CYCLES=${CYCLES:-6}           # walks right and back
HOLD_SECONDS=${HOLD_SECONDS:-0.8}
IDLE_SECONDS=${IDLE_SECONDS:-5}
TITLE_IDLE_SECONDS=${TITLE_IDLE_SECONDS:-60}
MODE=${1:-walk}
case "$MODE" in walk | title-idle) ;; *) echo "usage: $0 [title-idle]" >&2; exit 2 ;; esac
# Auto-repeat: a short delay, so most of a walk is repeats, at 25 per second.
REPEAT_DELAY_MS=250
REPEAT_RATE=25

# --- tools -----------------------------------------------------------------
scripts/install-deps.sh measure-window
scripts/install-deps.sh run

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j6 --target marrowdeep marrowdeep-bare-window >/dev/null
GAME=$BUILD_DIR/game/marrowdeep
BARE=$BUILD_DIR/tools/marrowdeep-bare-window

# --- the X server ------------------------------------------------------------
number=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then number=$n; break; fi
done
[ -n "$number" ] || { echo "no free X display number" >&2; exit 1; }
scratch=$(mktemp -d)
Xvfb ":$number" -screen 0 1280x960x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=":$number" LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq 100); do xset q >/dev/null 2>&1 && break; sleep 0.1; done
xset r rate "$REPEAT_DELAY_MS" "$REPEAT_RATE"
# The player's own settings stay out of it: the defaults (sharp, 4:3).
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config

clock_ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
count() { grep -c "^$1 " "$2" || true; }
now() { date +%s.%N; }

# Phase figures: presents, keys, wall seconds and processor ticks of the
# program and of the X server between two snapshots.
snapshot() { echo "$(count present "$log") $(count key "$log") $(now) $(cpu_ticks "$program") $(cpu_ticks "$xvfb")"; }
phase() {  # ROUND PROGRAM PHASE BEFORE AFTER
  awk -v label="$1 $2 $3" -v tck="$clock_ticks" -v a="$4" -v b="$5" 'BEGIN {
    split(a, x, " "); split(b, y, " ");
    presents = y[1] - x[1]; keys = y[2] - x[2]; wall = y[3] - x[3];
    printf "%s %d %d %.3f %.2f %.2f\n", label, presents, keys, wall,
           100 * (y[4] - x[4]) / tck / wall, 100 * (y[5] - x[5]) / tck / wall }'
}

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'
}

# The first and last non-black column of the screen's middle row.
picture_columns() {
  import -window root -crop 1280x1+0+480 txt:- | awk -F'[,: ]+' 'NR > 1 && $0 !~ /#000000/ {
    if (first == "") first = $1; last = $1 } END { print first ".." last }'
}

walk() {
  for _ in $(seq "$CYCLES"); do
    for key in Right Left; do
      xdotool keydown "$key"
      sleep "$HOLD_SECONDS"
      xdotool keyup "$key"
      sleep 0.1
    done
  done
}

# Runs one program through an idle, a walking and another idle phase.
# ROUND NAME TITLE COMMAND...
measure() {
  local round=$1 name=$2 title=$3
  shift 3
  log=$scratch/$name.log
  "$@" --count-presents 2>"$log" >/dev/null &
  program=$!
  local window
  window=$(timeout 30 xdotool search --sync --name "^$title\$" | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  if [ "$name" = game ]; then
    # The loading screen, the title picture, New Game and a name: the hero
    # stands in the first town, with open street to the east.
    sleep 2.5
    xdotool key space
    sleep 1
    xdotool key Return
    sleep 0.5
    xdotool type --delay 50 Aria
    xdotool key Return
  fi
  sleep 1.5
  local s0 s1 s2 s3
  s0=$(snapshot); sleep "$IDLE_SECONDS"; s1=$(snapshot)
  walk; s2=$(snapshot)
  sleep "$IDLE_SECONDS"; s3=$(snapshot)
  phase "$round" "$name" idle-before "$s0" "$s1" >>"$scratch/figures"
  phase "$round" "$name" walking "$s1" "$s2" >>"$scratch/figures"
  phase "$round" "$name" idle-after "$s2" "$s3" >>"$scratch/figures"
  echo "$name window $(geometry "$window")" >"$scratch/$name.window"
  if [ "$name" = game ] && [ "$round" = 1 ]; then
    # Alt+Enter with no window manager: the window must cover the screen and
    # the picture fill it; then the window must come back as it was.
    xdotool key alt+Return
    sleep 1.5
    echo "fullscreen: window $(geometry "$window"), picture across $(picture_columns) of the screen" >"$scratch/fullscreen"
    xdotool key alt+Return
    sleep 1.5
    echo "back: window $(geometry "$window")" >>"$scratch/fullscreen"
  fi
  kill "$program"
  wait "$program" || true
  program=""
}

# The game from its start to the title picture, which waits for a key; then
# nothing but the wait, for TITLE_IDLE_SECONDS.
if [ "$MODE" = title-idle ]; then
  log=$scratch/game.log
  "$GAME" --count-presents 2>"$log" >/dev/null &
  program=$!
  timeout 30 xdotool search --sync --name '^Marrowdeep$' >/dev/null
  # The loading screen's hold, then the title picture.
  sleep 3
  # Processor ticks are 1/CLK_TCK s each, over a minute about 0.017 % of a
  # core; the scheduler's own count of each thread's time on a processor
  # (/proc/PID/task/*/schedstat, nanoseconds) tells the figures below that.
  on_cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s }'; }
  n0=$(on_cpu_ns "$program"); s0=$(snapshot)
  sleep "$TITLE_IDLE_SECONDS"
  n1=$(on_cpu_ns "$program"); s1=$(snapshot)
  echo "Xvfb 1280x960x24, software OpenGL, no window manager; $GAME at its title picture:"
  awk -v tck="$clock_ticks" -v a="$s0" -v b="$s1" -v ns=$((n1 - n0)) 'BEGIN {
    split(a, x, " "); split(b, y, " "); wall = y[3] - x[3];
    printf "%.1f s: %d presents, %.1f ms on a processor = %.4f%% of a core (%d ticks); X server %d ticks\n",
           wall, y[1] - x[1], ns / 1e6, 100 * ns / 1e9 / wall, y[4] - x[4], y[5] - x[5] }'
  exit 0
fi

: >"$scratch/figures"
for round in $(seq "$ROUNDS"); do
  measure "$round" game Marrowdeep "$GAME"
  measure "$round" bare "Marrowdeep bare window" "$BARE"
done

echo "Xvfb 1280x960x24, software OpenGL, no window manager; auto-repeat ${REPEAT_DELAY_MS} ms, ${REPEAT_RATE}/s;"
echo "$ROUNDS rounds of game and bare program in turn, each: ${IDLE_SECONDS} s idle, $CYCLES walks of ${HOLD_SECONDS} s"
echo "right and ${HOLD_SECONDS} s left, ${IDLE_SECONDS} s idle."
cat "$scratch/game.window" "$scratch/bare.window" "$scratch/fullscreen"
awk '
  { key = $1 " " $2 " " $3; presents[key] = $4; keys[key] = $5; wall[key] = $6; cpu[key] = $7; xcpu[key] = $8
    if ($1 > rounds) rounds = $1 }
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    printf "%5s %-5s %6s %6s %10s %12s %13s %10s %11s %14s\n", "round", "", "steps", "shown", "shown/step",
           "CPU walking", "CPU per step", "X walking", "idle shown", "CPU idle"
    for (r = 1; r <= rounds; ++r) {
      for (i = 1; i <= 2; ++i) {
        p = i == 1 ? "game" : "bare"
        w = r " " p " walking"; a = r " " p " idle-before"; b = r " " p " idle-after"
        step[r, p] = keys[w] ? cpu[w] / 100 * wall[w] / keys[w] * 1000 : 0
        printf "%5d %-5s %6d %6d %10.3f %11.1f%% %10.2f ms %9.1f%% %5d+%-5d %5.1f%%/%.1f%%\n", r, p, keys[w],
               presents[w], keys[w] ? presents[w] / keys[w] : 0, cpu[w], step[r, p], xcpu[w], presents[a],
               presents[b], cpu[a], cpu[b]
      }
      share[r] = cpu[r " bare walking"] ? cpu[r " game walking"] / cpu[r " bare walking"] : 0
      perStep[r] = step[r, "bare"] ? step[r, "game"] / step[r, "bare"] : 0
    }
    printf "game / bare while walking, median of %d rounds: %.2f of the CPU share, %.2f of the CPU per step\n",
           rounds, median(share, rounds), median(perStep, rounds)
  }' "$scratch/figures"
