#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, when they are missing.
# As root it runs apt-get itself; otherwise it prints the command to run.
#   scripts/install-deps.sh        everything the tests and benchmarks need
#   scripts/install-deps.sh run    only what building and playing the game needs
#   scripts/install-deps.sh fuzz   the game's build with clang and its runtime
#                                  libraries (libFuzzer and the sanitizers)
#   scripts/install-deps.sh deb    what building the Debian package and checking
#                                  it needs: dpkg-shlibdeps, the desktop entry's
#                                  and metainfo's validators, man
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev)
case "${1:-all}" in
  run) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  deb) packages+=(dpkg-dev file desktop-file-utils appstream man-db) ;;
  *) packages+=(libgtest-dev libbenchmark-dev imagemagick) ;;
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
