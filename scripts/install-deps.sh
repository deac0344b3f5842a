#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, when they are missing.
# As root it runs apt-get itself; otherwise it prints the command to run.
#   scripts/install-deps.sh        everything the tests and benchmarks need
#   scripts/install-deps.sh run    only what building and playing the game needs
#   scripts/install-deps.sh term   only what building and playing it in a terminal needs
#   scripts/install-deps.sh fuzz   the game's build with clang and its runtime
#                                  libraries (libFuzzer and the sanitizers)
set -euo pipefail

packages=(cmake g++ make pkg-config libpng-dev)
# The terminal's program: chafa for colours and pixel pictures, terminfo.
terminal=(libchafa-dev libncurses-dev)
case "${1:-all}" in
  run) packages+=(libsdl2-dev) ;;
  term) packages+=("${terminal[@]}") ;;
  fuzz) packages+=(libsdl2-dev clang libclang-rt-14-dev) ;;
  # The terminal's tests play it in tmux.
  *) packages+=(libsdl2-dev "${terminal[@]}" tmux libgtest-dev libbenchmark-dev imagemagick) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
