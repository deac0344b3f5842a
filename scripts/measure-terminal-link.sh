#!/usr/bin/env bash
# marrowdeep-term behind a slow link: the game runs on a pseudo-terminal of
# its own, whose output reaches a 160x50 tmux pane only through a throttle,
# as a remote game's output reaches the player through sshd and the
# network, buffered on the way as sshd buffers it; keys go the other way
# unthrottled and never wait for the output (a relay of its own, below:
# util-linux `script` stops passing keys while its output is blocked,
# which bunches them as no ssh link does). Each rate
# is tried through two throttles: `pv -L RATE`, and a steady one in the
# relay, since pv lets through at once what it could have sent while the
# link was idle (100 KB after 3 s idle at 20 KB/s pass in 1.8 s, not 5).
# For each it measures the start-up (how many different states the pane
# shows until it has been still for 3 s, and when that began), then, in the
# first town, Right held for a second (30 keys 33 ms apart, as a terminal's
# auto-repeat sends them; the hero walks east along the street, the view
# scrolling, without leaving the town): the frames and bytes the game sent
# from the first key on, and how long the pane kept changing after the last
# key.
#   scripts/measure-terminal-link.sh [BUILD_DIR] [RATE...]   (in KB/s, as pv reads them; default 20k 125k)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(20k 125k)
game=$(realpath "$build/game/marrowdeep-term")
[ -x "$game" ] || { echo "no $game: build the marrowdeep-term target first" >&2; exit 1; }
scripts/install-deps.sh link
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }

work=$(mktemp -d)
# The relay: runs a command on a pseudo-terminal of the pane's size and
# passes the pane's keys to it as they come. Its output is read as fast as
# it comes, into a buffer of up to 2 MB (as sshd reads it into its channel,
# whose window is 2 MB), and written to standard output at RATE bytes a
# second with no credit for idle time (0: as fast as standard output takes
# it).
cat >"$work/relay.py" <<'EOF'
import fcntl, os, pty, sys, termios, threading, time, tty
rate = int(sys.argv[1])
size = fcntl.ioctl(0, termios.TIOCGWINSZ, bytes(8))
pid, master = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, size)
    os.execvp(sys.argv[2], sys.argv[2:])
tty.setraw(0)
def keys():
    while data := os.read(0, 4096):
        os.write(master, data)
threading.Thread(target=keys, daemon=True).start()
held, lock, ended = bytearray(), threading.Condition(), []
def output():
    while True:
        with lock:
            lock.wait_for(lambda: len(held) < 2 << 20)
        try:
            data = os.read(master, 65536)
        except OSError:
            data = b""
        with lock:
            if not data:
                ended.append(True)
            held.extend(data)
            lock.notify_all()
        if not data:
            return
threading.Thread(target=output, daemon=True).start()
due = time.monotonic()
while True:
    with lock:
        lock.wait_for(lambda: held or ended)
        if not held:
            break
        step = max(1, rate // 100) if rate else len(held)
        data = bytes(held[:step])
        del held[:step]
        lock.notify_all()
    view = memoryview(data)
    while view:
        view = view[os.write(1, view):]
    if rate:
        due = max(due, time.monotonic()) + len(data) / rate
        time.sleep(max(0.0, due - time.monotonic()))
os.waitpid(pid, 0)
EOF
tmux_() { tmux -S "$work/socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

now() { date +%s.%N; }
pane() { tmux_ capture-pane -p -e -t m | md5sum | cut -c1-32; }
frames() { grep -c '^frame' "$work/log" || true; }
bytes_from() { tail -n +"$(($1 + 1))" "$work/log" | awk '/^frame/ {s += $2} END {print s + 0}'; }

# Samples the pane every 50 ms until it has not changed for `quiet` seconds
# (or `longest` have passed); prints the number of different states seen and
# the time of the last change.
watch_pane() {
  local quiet=$1 longest=$2 start last_change last state t
  start=$(now); last_change=$start; last=""
  declare -A seen=()
  while true; do
    state=$(pane); t=$(now)
    if [ "$state" != "$last" ]; then last=$state; last_change=$t; seen[$state]=1; fi
    awk -v t="$t" -v c="$last_change" -v q="$quiet" -v s="$start" -v l="$longest" \
      'BEGIN {exit !((t - c) >= q || (t - s) >= l)}' && break
    sleep 0.05
  done
  echo "${#seen[@]} $last_change"
}

printf '%-13s %16s %11s %7s %12s %12s %9s\n' link "start-up states" "start-up s" "hold s" "hold frames" "hold bytes" "settle s"
for rate in "${rates[@]}"; do
for throttle in pv steady; do
  game_line="sh -c 'exec $game --new --count-bytes --colours truecolor 2>$work/log'"
  if [ "$throttle" = pv ]; then
    link="python3 $work/relay.py 0 $game_line | pv -qL $rate"
  else
    link="python3 $work/relay.py $(( ${rate%k} * 1024 )) $game_line"
  fi
  rm -rf "$work/state" "$work/log"
  started=$(now)
  tmux_ -f /dev/null new-session -d -s m -x 160 -y 50 \
    "COLORTERM=truecolor XDG_STATE_HOME=$work/state $link"
  tmux_ set-option -g window-size manual
  read -r states settled < <(watch_pane 3 60)
  startup=$(awk -v a="$settled" -v b="$started" 'BEGIN {printf "%.1f", a - b}')
  # The menu, New Game, the name, the first town; each let settle.
  for keys in Space Enter "-l Arden" Enter; do
    # shellcheck disable=SC2086
    tmux_ send-keys -t m $keys
    watch_pane 2 60 >/dev/null
  done
  before=$(frames)
  first_key=$(now)
  for _ in $(seq 30); do tmux_ send-keys -t m Right; sleep 0.033; done
  last_key=$(now)
  hold=$(awk -v a="$last_key" -v b="$first_key" 'BEGIN {printf "%.1f", a - b}')
  read -r _ changed < <(watch_pane 5 120)
  settle=$(awk -v a="$changed" -v b="$last_key" 'BEGIN {d = a - b; printf "%.1f", d < 0 ? 0 : d}')
  printf '%-13s %16s %11s %7s %12s %12s %9s\n' "$throttle $rate" "$states" "$startup" "$hold" "$(($(frames) - before))" \
    "$(bytes_from "$before")" "$settle"
  tmux_ kill-server 2>/dev/null || true
  sleep 0.5
done
done
