#!/usr/bin/env bash
# Checks an installed Marrowdeep: the executables and the data, the menu entry,
# the icons, the metainfo, the manual page, the licence and the changelog,
# each validator the machine has run on its file, and the installed game
# started headless from its menu entry's command (--version, a short replay
# against the installed data, and the game itself on SDL's dummy driver for a
# moment), and the terminal's game on a pseudo-terminal.
#
#   packaging/check-installed.sh [--strict] PREFIX
#
# PREFIX is the installation's prefix (/usr for the package, or a folder that
# `cmake --install --prefix` filled). The programs are in PREFIX/games where
# they are there (Debian's package), else in PREFIX/bin. With --strict a
# missing validator (desktop-file-validate, appstreamcli, man) is a failure;
# without it, it is reported and passed over. Prints one line per check;
# exits 1 when any fails.
set -uo pipefail

strict=0
if [ "${1:-}" = --strict ]; then strict=1; shift; fi
prefix=${1:?usage: $0 [--strict] PREFIX}
app=example.marrowdeep.Marrowdeep
version=1.6
failures=0
pass() { echo "ok      $*"; }
fail() { echo "FAILED  $*"; failures=$((failures + 1)); }
missing_tool() {
  if [ $strict -eq 1 ]; then fail "$1 is not installed"; else echo "skipped $2 ($1 is not installed)"; fi
}
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- files ------------------------------------------------------------------
programs_dir=games
[ -e "$prefix/games/marrowdeep" ] || programs_dir=bin
bin=$prefix/$programs_dir
data=$prefix/share/marrowdeep
desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
man6=$prefix/share/man/man6
manpage=$man6/marrowdeep.6.gz
doc=$prefix/share/doc/marrowdeep
for program in marrowdeep marrowdeep-term marrowdeep-replay; do
  check "$programs_dir/$program is a program" test -x "$bin/$program"
done
for file in font.dat zq.pal images/logo.gif maps/town1.map tiles; do check "data: $file" test -e "$data/$file"; done
# Only the game's files: no program (nothing executable, no ELF file) in the data folder.
in_data=$(find "$data" -type f \( -perm /111 -o -exec sh -c 'head -c 4 "$1" | grep -q "ELF"' sh {} \; \) -print 2>/dev/null)
check "the data folder holds no program" test -z "$in_data"
[ -z "$in_data" ] || echo "$in_data"
check "the copyright file states the MIT (Expat) licence" grep -qx 'License: Expat' "$doc/copyright"
check "the changelog's latest entry is marrowdeep $version" \
  sh -c "gzip -dc '$doc/changelog.gz' | head -1 | grep -q '^marrowdeep ($version) '"

# Each icon is a PNG with transparency of its size (the IHDR's width, height,
# bit depth and colour type right after the signature).
for size in 16 24 32 48 64 128 192 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/marrowdeep.png
  expected=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x0806' "$size" "$size")
  check "icon ${size}x${size}" test "$(od -An -tx1 -N26 "$icon" 2>/dev/null | tr -d ' \n')" = "$expected"
done

# --- the menu entry -----------------------------------------------------------
if [ -f "$desktop" ]; then
  pass "menu entry $app.desktop"
  if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1)
    check "desktop-file-validate is clean" test -z "$out" -a $? -eq 0
    [ -z "$out" ] || echo "$out"
  else
    missing_tool desktop-file-validate "the menu entry's validation"
  fi
  check "the menu entry is a game" grep -qx 'Categories=Game;RolePlaying;' "$desktop"
  check "the menu entry's icon is installed" grep -qx 'Icon=marrowdeep' "$desktop"
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  check "the menu entry starts marrowdeep" test "$exec_line" = marrowdeep
  # The window's class, by which a dock joins the window to its entry.
  check "the menu entry names the window's class" grep -qx 'StartupWMClass=marrowdeep' "$desktop"
else
  fail "menu entry $app.desktop"
  exec_line=marrowdeep
fi

# --- the metainfo ---------------------------------------------------------------
if [ -f "$metainfo" ]; then
  pass "metainfo $app.metainfo.xml"
  if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1)
    status=$?
    # Infos are allowed (the project's .example address is no known top-level
    # domain); warnings and errors are not.
    check "appstreamcli validate --no-net passes" test $status -eq 0
    check "appstreamcli finds no warning or error" test -z "$(echo "$out" | grep -E '^[WE]:')"
    [ $status -eq 0 ] || echo "$out"
  else
    missing_tool appstreamcli "the metainfo's validation"
  fi
  check "the metainfo states the MIT licence" grep -q '<project_license>MIT</project_license>' "$metainfo"
  check "the metainfo's screenshots are on the project's pages" \
    test "$(grep -c '<image>https://marrowdeep.example/screenshots/' "$metainfo")" -ge 3
else
  fail "metainfo $app.metainfo.xml"
fi

# --- the manual page -------------------------------------------------------------
if [ -f "$manpage" ]; then
  pass "manual page marrowdeep(6)"
  if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manpage" > "$work/man.txt" 2> "$work/man.err"
    check "the manual page renders without warnings" test $? -eq 0 -a ! -s "$work/man.err"
    cat "$work/man.err"
    for section in OPTIONS KEYS GAMEPAD SETTINGS "IN A TERMINAL" "RECORDING A SESSION" "THE REPLAY TOOL" FILES; do
      check "the manual page has $section" grep -qx "$section" "$work/man.txt"
    done
    # The terminal's game and the replay tool open the same page by their own names.
    for program in marrowdeep-term marrowdeep-replay; do
      check "the manual page $program(6) is the game's" \
        test "$(readlink -f "$man6/$program.6.gz")" = "$(readlink -f "$manpage")"
    done
  else
    missing_tool man "the manual page's rendering"
  fi
else
  fail "manual page marrowdeep(6)"
fi

# --- the installed game, headless ------------------------------------------------
export HOME=$work/home XDG_CONFIG_HOME= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
PATH=$bin:$PATH
check "marrowdeep --version says $version" test "$("$exec_line" --version 2>&1)" = "marrowdeep $version"
"$exec_line" --no-such-option > "$work/out" 2> "$work/err"
check "a wrong option stops with status 2 and one line" test $? -eq 2 -a "$(wc -l < "$work/err")" -eq 1 -a ! -s "$work/out"
# The replay tool finds the installed data by itself.
printf 'key space\nkey enter\ntype Ann\nkey enter\nexpect AreaId 1\nexpect PlayerState.Name "Ann"\nkey s\n' \
  > "$work/short.script"
marrowdeep-replay "$work/short.script" > "$work/replay.out" 2> "$work/replay.err"
check "a short replay plays on the installed data" test $? -eq 0 -a ! -s "$work/replay.err"
check "the replay reaches the closing screen" grep -q 'Thanks for playing the Demo version of Marrowdeep' "$work/replay.out"
# The game as the menu starts it: up on the dummy display for a moment, until
# it is asked to stop (SDL turns the signal into a closed window).
timeout -s TERM 3 "$exec_line" --record "$work/session.script" > "$work/game.out" 2> "$work/game.err"
status=$?
check "the game starts from its menu entry's command and stops when asked" test $status -eq 0 -o $status -eq 124
check "the game found its data (nothing on standard error)" test ! -s "$work/game.err"
cat "$work/game.err"
check "the session's recording began" grep -q '^# clock ' "$work/session.script"
check "a run that changed no choice wrote no settings" test ! -e "$HOME/.config/marrowdeep/settings.conf"

# The terminal's game on a pseudo-terminal of 320x100 cells (script(1)): it
# draws the title picture from the installed data, and ends on a hang-up
# with the terminal restored.
check "marrowdeep-term --help names its options" sh -c 'marrowdeep-term --help | grep -q -- --colours'
LC_ALL=C.UTF-8 COLORTERM=truecolor timeout 20 script -qefc \
  "stty cols 320 rows 100; (sleep 3; kill -HUP \$\$) & exec marrowdeep-term --record '$work/term.script'" \
  "$work/term.typescript" < /dev/null > /dev/null 2>&1
check "marrowdeep-term ended on the hang-up (status 129)" test $? -eq 129
check "marrowdeep-term drew the title picture in block characters" grep -q $'\xe2\x96\x80' "$work/term.typescript"
check "marrowdeep-term left the alternate screen" grep -q $'\x1b\\[?1049l' "$work/term.typescript"
check "marrowdeep-term found its data (no error screen)" sh -c "! grep -q 'Hit any key' '$work/term.typescript'"
check "marrowdeep-term's recording began" grep -q '^# A session of Marrowdeep .* played in a terminal' "$work/term.script"

if [ $failures -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "every check passed"
