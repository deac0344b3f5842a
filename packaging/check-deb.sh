#!/usr/bin/env bash
# Checks the Debian package as a player's machine gets it: its name and
# control fields, lintian's verdict (no tag at all, information included,
# but those packaging/lintian-overrides overrides with its reasons), its
# installation with apt-get, the installed tree
# (check-installed.sh --strict on /usr), and its removal, which must leave
# none of its files behind. Needs root; removes a marrowdeep package
# installed before it ran.
#
#   packaging/check-deb.sh build-deb/marrowdeep_1.6_amd64.deb
set -euo pipefail
deb=$(readlink -f "${1:?usage: $0 DEB}")
here=$(cd "$(dirname "$0")" && pwd)
arch=$(dpkg --print-architecture)
failures=0
check() { local what=$1; shift; if "$@"; then echo "ok      $what"; else echo "FAILED  $what"; failures=$((failures + 1)); fi; }

field() { dpkg-deb -f "$deb" "$1"; }
check "named as Debian names packages: marrowdeep_1.6_$arch.deb" test "$(basename "$deb")" = "marrowdeep_1.6_$arch.deb"
check "package marrowdeep, version 1.6, for $arch" \
  test "$(field Package) $(field Version) $(field Architecture)" = "marrowdeep 1.6 $arch"
depends=$(field Depends)
echo "        Depends: $depends"
check "the dependencies come from the linked libraries (SDL2, libpng, the C++ runtime)" \
  bash -c "grep -q 'libsdl2-2.0-0' <<<'$depends' && grep -q 'libpng16-16' <<<'$depends' && grep -q 'libstdc++6' <<<'$depends'"
check "the package holds only files below /usr" test -z "$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./')"
check "the games are in /usr/games" test -n "$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -x '\./usr/games/marrowdeep')"
# Where Debian's RetroArch looks for cores and their info files; its
# configuration, where it is installed, must name the same folders.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
cores=/usr/lib/$multiarch/libretro/
infos=/usr/share/libretro/info/
check "the libretro core is in $cores and its info file in $infos" \
  bash -c "dpkg-deb -c '$deb' | awk '{print \$6}' | grep -qx '\.${cores}marrowdeep_libretro.so' &&
           dpkg-deb -c '$deb' | awk '{print \$6}' | grep -qx '\.${infos}marrowdeep_libretro.info'"
if [ -f /etc/retroarch.cfg ]; then
  check "RetroArch's configuration names those folders" \
    bash -c "grep -qx 'libretro_directory = \"$cores\"' /etc/retroarch.cfg &&
             grep -qx 'libretro_info_path = \"$infos\"' /etc/retroarch.cfg"
fi

# lintian as Debian runs it on its archive, information tags included (the
# hardening it finds missing is one); an overridden tag is not printed.
# Its note that it runs as root is no verdict on the package.
lintian_status=0
lintian_out=$(lintian --display-info --fail-on error,warning,info "$deb" 2> >(grep -v '^running with root privileges' >&2)) ||
  lintian_status=$?
check "lintian reports nothing" test $lintian_status -eq 0 -a -z "$lintian_out"
[ -z "$lintian_out" ] || echo "$lintian_out"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends "$deb" > /dev/null
check "apt-get installs it" test "$(dpkg-query -W -f='${Status}' marrowdeep)" = "install ok installed"
"$here/check-installed.sh" --strict /usr || failures=$((failures + 1))

files=$(dpkg -L marrowdeep)
apt-get purge -y -q marrowdeep > /dev/null
left=()
while IFS= read -r path; do
  [ -e "$path" ] || continue
  # The system's own folders (/usr/bin, the icon theme's) stay, of course.
  if [ -d "$path" ] && [ -n "$(dpkg -S "$path" 2>/dev/null)" ]; then continue; fi
  if [ -d "$path" ] && [ -n "$(ls -A "$path")" ]; then continue; fi
  left+=("$path")
done <<<"$files"
check "removing it leaves nothing behind" test ${#left[@]} -eq 0
[ ${#left[@]} -eq 0 ] || printf '        left: %s\n' "${left[@]}"

if [ $failures -gt 0 ]; then
  echo "$failures package checks failed"
  exit 1
fi
echo "the package passed every check"
