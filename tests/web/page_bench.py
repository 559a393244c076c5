#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the game's page in headless Chromium (software WebGL): the
module's size, the time from opening the page with a cold cache (a fresh
profile) to the first frame shown, and the main thread's time per frame (the
pass and showing it) over late play of the true ending (year 4, winter), one
frame per animation frame.

    page_bench.py SITE [FIRST_PASS FRAMES]     (default: 25000 1200)
"""
import statistics
import sys
import tempfile
from pathlib import Path

from page_driver import Page

SOURCE = Path(__file__).resolve().parents[2]


def main(site, first, frames):
    module = Path(site) / "hazelnook.wasm"
    with tempfile.TemporaryDirectory(prefix="hazelnook-web-bench-") as work:
        replays = Path(work)
        lines = (SOURCE / "tests" / "replays" / "true-ending.txt").read_text().splitlines()
        (replays / "late.txt").write_text("\n".join(lines[:1 + first + frames] + ["1"]) + "\n")
        page = Page(site, replays)
        try:
            report = page.visit(f"replay=/replays/late.txt&benchFrom={first}", timeout=1800)
        finally:
            page.close()
    times = sorted(report["timings"]["frames"])
    if not times:
        sys.exit(f"no frames timed; the page said {report.get('problems')}")
    p99 = times[min(len(times) - 1, int(len(times) * 0.99))]
    print(f"module size:                 {module.stat().st_size / 1e6:.3f} MB ({module.stat().st_size} bytes)")
    marks = report["timings"]["marks"]
    # The pictures are decoded in the background: all of them may not be by the end.
    decoded = (f"all pictures decoded {marks['pictures'] / 1000:.2f} s, of which making textures "
               f"{marks['textureMs'] / 1000:.2f} s on the main thread" if "pictures" in marks
               else "pictures still decoding when the replay ended")
    print(f"cold cache to first frame:   {report['timings']['toFirstFrame'] / 1000:.2f} s "
          f"(data fetched {marks['fetched'] / 1000:.2f} s, game started {marks['started'] / 1000:.2f} s; {decoded})")
    print(f"main thread per frame, passes {first}..{first + len(times) - 1} of true-ending.txt: "
          f"median {statistics.median(times):.2f} ms, p99 {p99:.2f} ms, max {times[-1]:.2f} ms "
          f"({len(times)} frames)")
    return 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) not in (1, 3):
        sys.exit(__doc__)
    sys.exit(main(args[0], int(args[1]) if len(args) == 3 else 25000, int(args[2]) if len(args) == 3 else 1200))
