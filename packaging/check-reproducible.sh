#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Packs the game a second time, from the same commit in another build folder,
# and checks that both Debian packages come out byte for byte the same as the
# first packing's. On a difference it names the files that differ.
#
#   packaging/check-reproducible.sh [FIRST_BUILD_FOLDER]
#
# FIRST_BUILD_FOLDER holds the first packing (by default build-package/, where
# ./hazelnook.sh package and package-test leave it; packed now when it holds
# none). The second build compiles and links the programs again and packs the
# data tree the first packing's generators wrote (that two runs of a generator
# write the same bytes is the generators' own tests' job), without the first
# packing's lintian and metadata checks.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
first="$(readlink -f "${1:-$here/build-package}")"
second="$first-again"
started=$SECONDS

if ! compgen -G "$first/hazelnook_*.deb" >/dev/null; then
  echo "== the first packing, in $first"
  HAZELNOOK_PACKAGE_BUILD_DIR="$first" "$here/hazelnook.sh" package
fi
echo "== the second packing, in $second"
rm -rf "$second"
HAZELNOOK_PACKAGE_BUILD_DIR="$second" HAZELNOOK_PACKAGE_CHECKS=0 \
HAZELNOOK_CMAKE_OPTIONS="${HAZELNOOK_CMAKE_OPTIONS:-} -DHAZELNOOK_GENERATE_DATA=OFF" \
  "$here/hazelnook.sh" package

differ=0
for deb in "$first"/hazelnook*.deb; do
  name="$(basename "$deb")"
  again="$second/$name"
  [ -f "$again" ] || { echo "$name: not made by the second packing" >&2; differ=1; continue; }
  if cmp -s "$deb" "$again"; then
    echo "$name: the same $(stat -c %s "$deb") bytes ($(sha256sum "$deb" | cut -c1-16))"
    continue
  fi
  differ=1
  echo "$name: DIFFERS" >&2
  # What differs: the archive's members, the control files, the packed files.
  scratch="$(mktemp -d)"
  for side in one two; do
    package="$deb"
    [ "$side" = two ] && package="$again"
    mkdir -p "$scratch/$side/files" "$scratch/$side/control"
    dpkg-deb -x "$package" "$scratch/$side/files"
    dpkg-deb -e "$package" "$scratch/$side/control"
    dpkg-deb -c "$package" > "$scratch/$side/listing"
    ar tv "$package" > "$scratch/$side/members"
  done
  diff -u "$scratch/one/members" "$scratch/two/members" >&2 || true
  diff -u "$scratch/one/listing" "$scratch/two/listing" >&2 || true
  diff -r "$scratch/one/control" "$scratch/two/control" >&2 || true
  diff -rq "$scratch/one/files" "$scratch/two/files" >&2 || true
  rm -rf "$scratch"
done
echo "second packing and comparison: $((SECONDS - started)) s"
[ "$differ" = 0 ] || { echo "check-reproducible: the packages differ between two packings of one commit" >&2; exit 1; }
echo "reproducible: both packings gave the same packages"
