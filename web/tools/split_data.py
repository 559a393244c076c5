#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Splits the data tree (its image/ and sound/ folders) into two folders for
the packer: FIRST with the files named in the first-files list, LATER with
the others, and writes LATER's index: one line per file, its path below the
data tree and, for a PNG, its width and height (the page's kit gives the game
a picture's size before its bytes arrive).

    split_data.py DATA_DIR FIRST_LIST FIRST LATER INDEX
"""
import shutil
import struct
import sys
from pathlib import Path

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def first_names(listing):
    lines = (line.strip() for line in Path(listing).read_text().splitlines())
    return [line for line in lines if line and not line.startswith("#")]


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main(data, listing, first, later, index):
    data, first, later = Path(data), Path(first), Path(later)
    files = sorted(p.relative_to(data).as_posix() for folder in ("image", "sound")
                   for p in (data / folder).rglob("*") if p.is_file())
    wanted = first_names(listing)
    missing = [name for name in wanted if name not in files]
    if missing:
        sys.exit(f"split_data.py: {listing} names files the data tree lacks: {', '.join(missing)}")
    for folder in (first, later):
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
    lines = []
    for name in files:
        target = (first if name in wanted else later) / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(data / name, target)
        if name in wanted:
            continue
        size = png_size(data / name) if name.lower().endswith(".png") else None
        lines.append(f"{name} {size[0]} {size[1]}" if size else name)
    Path(index).write_text("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
