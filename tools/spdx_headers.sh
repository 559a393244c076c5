#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Puts the licence header on every source file git tracks, in the file's own
# comment syntax (after a #! line or an XML declaration), and leaves alone the
# files that carry it already and the data (pictures, sounds, replays, traces,
# key files, the licence text, the documents).
#
#   tools/spdx_headers.sh [FOLDER]           add the header where it is missing
#   tools/spdx_headers.sh --check [FOLDER]   list the source files without it, and
#                                            every file this script cannot place;
#                                            exit 1 if there is any
#
# FOLDER is the root of a git work tree (by default the one this script is in).
set -euo pipefail

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

copyright_text="SPDX-FileCopyrightText: 2026 The Hazelnook developers"
licence_text="SPDX-License-Identifier: GPL-3.0-or-later"

# How a file comments a line: "//", "#", "html" (<!-- -->), "css" (/* */),
# "roff" (.\"), or "data" for files that take no header. The first pattern that matches wins.
comment_style() {
  case "$1" in
    CMakeLists.txt | */CMakeLists.txt) echo "#" ;;
    LICENSE | *.md | packaging/copyright | packaging/changelog) echo data ;;  # licence, documents
    *.png | *.bmp | *.wav | *.mp3 | *.ris | *.dat | *.ini) echo data ;;          # pictures, sounds, archives, key files
    *.txt | *.trace | *.tsv | *.json) echo data ;;                               # replays, traces, scripts of keys
    *.c | *.cc | *.cpp | *.h | *.hpp | *.js) echo "//" ;;
    *.cmake | *.sh | *.sh.in | *.py | *.yml | *.yaml | *.toml) echo "#" ;;
    *.desktop | *.desktop.in | .gitignore | */.gitignore | packaging/lintian-kept) echo "#" ;;
    *.html | *.html.in | *.xml | *.xml.in | *.svg) echo html ;;
    *.css) echo css ;;
    *.[1-8]) echo roff ;;
    *)
      # A script without an extension is known by its #! line.
      if head -c 2 "$1" 2>/dev/null | grep -q '^#!'; then echo "#"; else echo unknown; fi
      ;;
  esac
}

header_lines() {
  local line
  for line in "$copyright_text" "$licence_text"; do
    case "$1" in
      html) echo "<!-- $line -->" ;;
      css) echo "/* $line */" ;;
      roff) echo ".\\\" $line" ;;
      *) echo "$1 $line" ;;
    esac
  done
}

has_header() { head -n 5 "$1" | grep -q "SPDX-License-Identifier:"; }

# The header goes after a first line that must stay first.
add_header() {
  local file="$1" style="$2" first keep=0 scratch
  first="$(head -n 1 "$file")"
  case "$first" in
    '#!'* | '<?xml'*) keep=1 ;;
  esac
  scratch="$(mktemp "$file.XXXXXX")"
  {
    [ "$keep" = 1 ] && printf '%s\n' "$first"
    header_lines "$style"
    tail -n +"$((keep + 1))" "$file"
  } > "$scratch"
  chmod --reference="$file" "$scratch"
  mv "$scratch" "$file"
}

missing=0 added=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  style="$(comment_style "$file")"
  case "$style" in
    data) continue ;;
    unknown)
      echo "$file: not known as source or data (add it to tools/spdx_headers.sh)" >&2
      missing=$((missing + 1))
      continue
      ;;
  esac
  has_header "$file" && continue
  if [ "$check" = 1 ]; then
    echo "$file: no licence header" >&2
    missing=$((missing + 1))
  else
    add_header "$file" "$style"
    added=$((added + 1))
  fi
done < <(git ls-files -z)

if [ "$check" = 1 ]; then
  [ "$missing" = 0 ] || { echo "$missing files without a licence header" >&2; exit 1; }
  echo "every source file carries the licence header"
else
  echo "licence header added to $added files"
  [ "$missing" = 0 ] || exit 1
fi
