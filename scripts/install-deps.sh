#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, when they are missing.
# As root it runs apt-get itself; otherwise it prints the command to run.
#   scripts/install-deps.sh               everything the tests and benchmarks need (the
#                                         window's desktop tests: Xvfb, openbox, xdotool)
#   scripts/install-deps.sh run           only what building and playing the game needs
#   scripts/install-deps.sh term          only what building and playing it in a terminal needs
#   scripts/install-deps.sh fuzz          the game's build with clang and its runtime
#                                         libraries (libFuzzer and the sanitizers)
#   scripts/install-deps.sh web           what building the browser page needs
#   scripts/install-deps.sh browser-test  the page's build, Chromium and the browser
#                                         tests' npm packages (from their lock file)
#   scripts/install-deps.sh measure-window  the X server, input tools and GL driver that
#                                         scripts/measure-window.sh runs the window under
#   scripts/install-deps.sh libretro      what building the libretro core needs (the API's
#                                         header from retroarch-dev)
#   scripts/install-deps.sh link          tmux and pv, which scripts/measure-terminal-link.sh
#                                         plays the terminal's game through
#   scripts/install-deps.sh deb           what building the Debian package and checking
#                                         it needs: dpkg-shlibdeps and dpkg-buildflags,
#                                         the desktop entry's and metainfo's validators,
#                                         man, and lintian, Debian's own checker
set -euo pipefail
cd "$(dirname "$0")/.."

profile="${1:-all}"
packages=(cmake g++ make pkg-config libpng-dev)
# The terminal's program: terminfo.
terminal=(libncurses-dev)
# The libretro core: the API's header; its tests run it in RetroArch too, on
# Xvfb in a session bus of its own (dbus-run-session), drawn by Mesa.
libretro=(retroarch-dev)
retroarch=(retroarch xvfb dbus-daemon libgl1-mesa-dri)
case "$profile" in
  # The terminal's tests play it in tmux; the window's run it on Xvfb under
  # openbox, read it with xprop and xwininfo and move it with xdotool.
  all) packages+=(libsdl2-dev "${terminal[@]}" tmux libgtest-dev libbenchmark-dev imagemagick
                  xvfb openbox xdotool x11-utils "${libretro[@]}" "${retroarch[@]}") ;;
  run) packages+=(libsdl2-dev) ;;
  term) packages+=("${terminal[@]}") ;;
  libretro) packages+=("${libretro[@]}") ;;
  fuzz) packages+=(libsdl2-dev clang libclang-rt-14-dev) ;;
  deb) packages+=(libsdl2-dev "${terminal[@]}" "${libretro[@]}" dpkg-dev file desktop-file-utils appstream man-db
                  lintian) ;;
  link) packages=(tmux pv) ;;
  measure-window) packages+=(xvfb xdotool x11-xserver-utils x11-utils imagemagick libgl1-mesa-dri) ;;
  web) packages+=(emscripten binaryen) ;;
  browser-test) packages+=(emscripten binaryen chromium firefox-esr) ;;
  *) echo "install-deps.sh: unknown profile $profile" >&2; exit 2 ;;
esac
# The browser tests run on node and npm; a node that did not come from
# Debian (one that brings its own npm) serves as well.
if [ "$profile" = browser-test ] && ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing build packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# The browser tests' packages, exactly as the lock file names them; again
# only when the lock file is newer than what was installed from it.
if [ "$profile" = browser-test ]; then
  modules=tests/web/node_modules
  if [ ! -f "$modules/.package-lock.json" ] || [ tests/web/package-lock.json -nt "$modules/.package-lock.json" ]; then
    echo "Installing the browser tests' npm packages"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
