#!/usr/bin/env bash
# Bytes marrowdeep-term sends, played in tmux: the title picture, the first
# town as it appears after the name prompt (whole frames, every cell new), and the 29 steps of a
# walk through the town, at three terminal sizes and two colour depths; and
# the processor time the program took over the walk (all its threads, from
# /proc), per step. Each run starts fresh, in a state folder of its own:
# a session kept by the run before would be resumed instead.
#   scripts/measure-terminal.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
game=$build/game/marrowdeep-term
[ -x "$game" ] || { echo "no $game: build the marrowdeep-term target first" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }

walk="Down Down Down Down Down Down Down Down Left Down Down Left Left Left Left Left Left Up Up Up Up Right Right Right Up Up Left Left Left"
work=$(mktemp -d)
trap 'tmux -S "$work/socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

frames() { grep -c '^frame' "$work/log" || true; }
# User and system time of the game so far, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$(cat "$work/pid")/stat"; }
bytes_since() { tail -n +"$(($1 + 1))" "$work/log" | awk '/^frame/ {s += $2} END {print s + 0}'; }

printf '%-9s %-9s %12s %12s %10s %10s %10s %10s %12s\n' size colours "title bytes" "town bytes" "step min" "median" "max" "mean" "CPU ms/step"
for colours in truecolor 256; do
  for size in 320x100 160x50 80x25; do
    tmux -S "$work/socket" -f /dev/null new-session -d -s m -x "${size%x*}" -y "${size#*x}" \
      "echo \$\$ >$work/pid; XDG_STATE_HOME=$work/state-$colours-$size exec $game --count-bytes --colours $colours 2>$work/log"
    tmux -S "$work/socket" set-option -g window-size manual
    sleep 2
    title=$(bytes_since 1)  # the loading screen is frame 1
    tmux -S "$work/socket" send-keys -t m Space; sleep 0.5
    tmux -S "$work/socket" send-keys -t m Enter; sleep 0.5
    tmux -S "$work/socket" send-keys -t m -l Arden; sleep 0.3
    before=$(frames)
    tmux -S "$work/socket" send-keys -t m Enter; sleep 1
    town=$(bytes_since "$before")
    steps=()
    start=$(ticks)
    for key in $walk; do
      before=$(frames)
      tmux -S "$work/socket" send-keys -t m "$key"
      sleep 0.3
      steps+=("$(bytes_since "$before")")
    done
    cpu=$(( ($(ticks) - start) * 1000 / $(getconf CLK_TCK) ))
    stats=$(printf '%s\n' "${steps[@]}" | sort -n | awk '{a[NR] = $1; s += $1} END {printf "%10d %10d %10d %10d", a[1], a[int((NR + 1) / 2)], a[NR], s / NR}')
    printf '%-9s %-9s %12d %12d %s %12.1f\n' "$size" "$colours" "$(head -2 "$work/log" | tail -1 | awk '{print $2}')" \
      "$town" "$stats" "$(awk -v c="$cpu" 'BEGIN {print c / 29}')"
    tmux -S "$work/socket" kill-server; sleep 0.5
  done
done
