#!/usr/bin/env bash
# Installs the Debian package on this machine as a player would, plays a
# replay through the installed launcher in a scratch home, removes the package
# and checks that nothing of it is left outside the player's folder.
#
#   packaging/test-package.sh PACKAGE.deb [REPLAY]
#
# Run as root on a Debian 12 machine (./hazelnook.sh package-test does it
# after building the package). REPLAY must reach a game over with points, so
# that the game stores a best score above 0. Without it the script writes one:
# the first menu item chosen, then the fast drop held (10 points a frame)
# until the pile reaches the top, then Escape.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deb="$(readlink -f "${1:?usage: $0 PACKAGE.deb [REPLAY]}")"
replay="${2:+$(readlink -f "$2")}"
if [ "$(id -u)" -ne 0 ]; then
  echo "test-package: run as root (it installs and removes the package)" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' hazelnook 2>/dev/null | grep -q "install ok installed"; then
  echo "test-package: hazelnook is installed already; remove it first (apt-get remove hazelnook)" >&2
  exit 1
fi

scratch="$(mktemp -d)"
installed=0
if [ -z "$replay" ]; then
  replay="$scratch/drop-fast.txt"
  {
    echo "hazelnook-replay 1 seed=3 keys=44,25,203,205,200,208"
    for _ in $(seq 30); do echo; done
    echo 44                                # Z: the first menu item, play
    for _ in $(seq 1500); do echo 208; done  # cursor down held: every pair dropped fast
    echo 1                                 # Escape
  } > "$replay"
fi
finish() {
  [ "$installed" = 1 ] && DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq hazelnook >/dev/null 2>&1
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}

# Every file or folder named like the game in the system's folders.
system_files() {
  find /usr /etc /var /opt -xdev -path /var/tmp -prune -o -iname '*hazelnook*' -print 2>/dev/null | sort
}
system_files > "$scratch/before"

echo "== apt-get install $deb"
install_package() { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" > "$scratch/apt.log" 2>&1; }
if ! install_package; then
  apt-get update -qq   # the dependencies may need a fresh package list
  install_package || { cat "$scratch/apt.log" >&2; fail "apt-get install"; }
fi
installed=1
dpkg -L hazelnook > "$scratch/files"

echo "== the installed game's version"
version="$(dpkg-deb -f "$deb" Version)"
shown="$(/usr/games/hazelnook --version)"
[ "$shown" = "hazelnook $version" ] || fail "--version shows '$shown', the package is $version"
echo "$shown"

echo "== a replay through the launcher in a scratch home"
home="$scratch/home"
mkdir -p "$home"
final="$(cd "$scratch" && env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$home" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy hazelnook --window --fast --print-final --replay "$replay")" ||
  fail "the game did not end well (exit $?)"
best="$(printf '%s' "$final" | sed -n 's/.*"bestScore":\([0-9]*\).*/\1/p')"
[ -n "$best" ] && [ "$best" -gt 0 ] || fail "no best score in the final state: $final"
folder="$home/.local/share/hazelnook"
[ -f "$folder/data/playData.dat" ] || fail "no best score file in $folder/data"
stored="$(od -An -t u4 --endian=little "$folder/data/playData.dat" | tr -d ' ')"
[ "$stored" = "$best" ] || fail "the best score file holds $stored, the game ended with $best"
echo "best score $best in $folder/data/playData.dat"

echo "== apt-get remove hazelnook"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq hazelnook > "$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt-get remove"; }
installed=0
status="$(dpkg-query -W -f='${db:Status-Abbrev}' hazelnook 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = "un " ] || fail "dpkg still knows the package after removal: '$status'"
while read -r path; do
  [ -d "$path" ] && continue # folders shared with other packages stay
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after removal"
done < "$scratch/files"
system_files > "$scratch/after"
diff -u "$scratch/before" "$scratch/after" > "$scratch/left" || { cat "$scratch/left" >&2; fail "files of ours are left"; }
[ -f "$folder/data/playData.dat" ] || fail "removal took the player's best score"
echo "package test passed"
