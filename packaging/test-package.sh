#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages (the game and its data) on this machine as a
# player would, plays a replay through the installed launcher in a scratch
# home, removes the packages and checks that nothing of them is left outside
# the player's folder. First it checks the pair itself: the game for this
# machine, the data for every architecture, and the game depending on the data
# of exactly its own version.
#
#   packaging/test-package.sh GAME.deb DATA.deb [REPLAY]
#
# Run as root on a Debian 12 machine (./hazelnook.sh package-test does it
# after building the package). REPLAY must reach a game over with points, so
# that the game stores a best score above 0. Without it the script writes one:
# the first menu item chosen, then the fast drop held (10 points a frame)
# until the pile reaches the top, then Escape.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: $0 GAME.deb DATA.deb [REPLAY]"
deb="$(readlink -f "${1:?$usage}")"
data_deb="$(readlink -f "${2:?$usage}")"
replay="${3:+$(readlink -f "$3")}"
if [ "$(id -u)" -ne 0 ]; then
  echo "test-package: run as root (it installs and removes the package)" >&2
  exit 1
fi
for package in hazelnook hazelnook-data; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    echo "test-package: $package is installed already; remove it first (apt-get remove hazelnook hazelnook-data)" >&2
    exit 1
  fi
done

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
  [ "$installed" = 1 ] && DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq hazelnook hazelnook-data >/dev/null 2>&1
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

echo "== the two packages"
field() { dpkg-deb -f "$1" "$2"; }
version="$(field "$deb" Version)"
[ "$(field "$deb" Package)" = hazelnook ] || fail "$deb is not the package hazelnook"
[ "$(field "$data_deb" Package)" = hazelnook-data ] || fail "$data_deb is not the package hazelnook-data"
[ "$(field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "the game is not built for this machine"
[ "$(field "$data_deb" Architecture)" = all ] || fail "the data package is not for every architecture"
[ "$(field "$data_deb" Version)" = "$version" ] || fail "the data is version $(field "$data_deb" Version), the game $version"
field "$deb" Depends | tr ',' '\n' | grep -qx " *hazelnook-data (= $version)" ||
  fail "the game does not depend on hazelnook-data (= $version): $(field "$deb" Depends)"
# The data tree is in the data package and nowhere else: nearly all of the bytes.
dpkg-deb -c "$deb" | grep -q '/gameData/' && fail "the game's package holds files of the data tree"
dpkg-deb -c "$data_deb" | awk '$1 !~ /^d/ && $6 !~ /\/gameData\/|\/usr\/share\/doc\/hazelnook-data\// { print $6 }' > "$scratch/stray"
[ ! -s "$scratch/stray" ] || fail "the data package holds more than the data tree: $(cat "$scratch/stray")"
# Packed reproducibly: files in sorted order, all of one time (SOURCE_DATE_EPOCH).
for package in "$deb" "$data_deb"; do
  dpkg-deb -c "$package" > "$scratch/listing"
  awk '{ print $6 }' "$scratch/listing" | LC_ALL=C sort -c 2>/dev/null ||
    fail "$(basename "$package"): the files are not packed in sorted order"
  [ "$(awk '{ print $4, $5 }' "$scratch/listing" | sort -u | wc -l)" = 1 ] ||
    fail "$(basename "$package"): the files carry more than one time"
done
game_kb="$(field "$deb" Installed-Size)"
data_kb="$(field "$data_deb" Installed-Size)"
echo "hazelnook $version: game $game_kb KiB, data $data_kb KiB ($((100 * data_kb / (game_kb + data_kb))) % of both)"

echo "== apt-get install $deb $data_deb"
install_package() { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" "$data_deb" > "$scratch/apt.log" 2>&1; }
if ! install_package; then
  apt-get update -qq   # the dependencies may need a fresh package list
  install_package || { cat "$scratch/apt.log" >&2; fail "apt-get install"; }
fi
installed=1
dpkg -L hazelnook hazelnook-data > "$scratch/files"

echo "== the installed game's version"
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

echo "== apt-get remove hazelnook hazelnook-data"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq hazelnook hazelnook-data > "$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt-get remove"; }
installed=0
for package in hazelnook hazelnook-data; do
  status="$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)"
  [ -z "$status" ] || [ "$status" = "un " ] || fail "dpkg still knows $package after removal: '$status'"
done
while read -r path; do
  [ -d "$path" ] && continue # folders shared with other packages stay
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after removal"
done < "$scratch/files"
system_files > "$scratch/after"
diff -u "$scratch/before" "$scratch/after" > "$scratch/left" || { cat "$scratch/left" >&2; fail "files of ours are left"; }
[ -f "$folder/data/playData.dat" ] || fail "removal took the player's best score"
echo "package test passed"
