#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the game's page in headless Chromium (software WebGL): the
module's size; the time from opening the page with a cold cache (a fresh
profile each run) to the first frame shown, the title's, over several runs,
with the bytes fetched before it; and the main thread's time per frame (the
pass and showing it) over late play of the true ending (year 4, winter), one
frame per animation frame. The site is served as `python3 -m http.server`
serves it (the same server class), on this machine.

    page_bench.py SITE [--runs N] [--first P] [--frames F] [--write FILE] [--note TEXT]

--write FILE writes the figures as a Markdown page (docs/web-performance.md).
"""
import argparse
import datetime
import os
import platform
import statistics
import sys
import tempfile
from pathlib import Path

from page_driver import Page

SOURCE = Path(__file__).resolve().parents[2]
TITLE_PASSES = 30  # the cold runs play this much of the title, then end
MACHINE_NOTE = ("Clock figures on this machine move by 30-45 % between runs (2 cores shared with builds "
                "and other work); compare medians of several runs, not single runs.")


# A player opens the page in a browser that is already running: each cold run
# starts the browser (a fresh profile: nothing cached) on an empty page of
# ours, lets it settle, then goes to the game's page, whose clock starts there.
OPENER = """<!doctype html><meta charset="utf-8"><title>opening</title>
<script>setTimeout(() => location.replace("/index.html" + location.search), 1500);</script>
"""


def cold_runs(page, count):
    """count visits with a fresh profile, each ending after a moment of the title."""
    runs = []
    for _ in range(count):
        report = page.visit("replay=/replays/title.txt", timeout=300, start="test/open.html")
        if report.get("error"):
            sys.exit(f"the page failed: {report['error']}")
        timings = report["timings"]
        runs.append({"first frame": timings["toFirstFrame"] / 1000, "bytes": timings["bytesBeforeFirstFrame"],
                     "since opening": timings["firstFrameSinceOpening"] / 1000,
                     **{k: v / 1000 for k, v in timings["marks"].items() if k != "textureMs"}})
    return runs


def late_play(page, first, frames):
    report = page.visit(f"replay=/replays/late.txt&benchFrom={first}", timeout=1800)
    times = sorted(report["timings"]["frames"])
    if not times:
        sys.exit(f"no frames timed; the page said {report.get('problems')}")
    return times


def write_replays(folder, first, frames):
    lines = (SOURCE / "tests" / "replays" / "true-ending.txt").read_text().splitlines()
    (folder / "late.txt").write_text("\n".join(lines[:1 + first + frames] + ["1"]) + "\n")
    (folder / "title.txt").write_text("\n".join(lines[:1] + [""] * TITLE_PASSES + ["1"]) + "\n")


def seconds(values):
    return ", ".join(f"{v:.2f}" for v in values)


def figures(site, runs, times, first):
    """The page's figures as (what, value) rows."""
    module = Path(site) / "hazelnook.wasm"
    p99 = times[min(len(times) - 1, int(len(times) * 0.99))]
    column = lambda key: [run[key] for run in runs if key in run]
    rows = [
        ("module size", f"{module.stat().st_size / 1e6:.3f} MB ({module.stat().st_size} bytes)"),
        ("cold cache to the title's first frame (from the page's script starting)", f"median "
         f"{statistics.median(column('first frame')):.2f} s over {len(runs)} runs ({seconds(column('first frame'))} s)"),
    ]
    # Where the time goes: when each step was done, from the page's script starting.
    for key, what in (("screen", "screen made (WebGL2)"), ("compiled", "module fetched and compiled"),
                      ("fetched", "first data and font fetched"),
                      ("started", "game started (the pictures and sounds handed over)"),
                      ("later", "rest of the data fetched (once the first frame is shown) and handed over"),
                      ("pictures", "every picture decoded")):
        if column(key):
            rows.append((f"step done: {what}", f"median {statistics.median(column(key)):.2f} s "
                                               f"({seconds(column(key))} s)"))
    rows += [
        ("cold cache to the title's first frame, from opening the page in a running browser (the page, its "
         "scripts, the module and the title's data all fetched)",
         f"median {statistics.median(column('since opening')):.2f} s ({seconds(column('since opening'))} s)"),
        ("bytes fetched before the first frame", f"median {statistics.median(column('bytes')) / 1e6:.2f} MB "
                                                 f"(the page, the module, the font and the title's data)"),
    ]
    rows.append((f"main thread per frame over the true ending's late play "
                 f"(passes {first}..{first + len(times) - 1}, one a frame)",
                 f"median {statistics.median(times):.2f} ms, p99 {p99:.2f} ms, max {times[-1]:.2f} ms "
                 f"({len(times)} frames)"))
    return rows


def write_page(path, rows, note):
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    load = "/".join(f"{v:.2f}" for v in os.getloadavg())
    lines = [
        "# Web page performance", "",
        "Written by `tests/web/page_bench.py` (headless Chromium, software WebGL, a fresh profile for each cold "
        "run, the site served by Python's `http.server` on this machine); run it again rather than edit this page:",
        "", f"    python3 tests/web/page_bench.py build-web/site --write {path}", "",
        f"- date: {now}", f"- machine: {os.cpu_count()} cores, {platform.system()} {platform.release()} "
        f"{platform.machine()}; load average {load} at the end", f"- {MACHINE_NOTE}",
    ]
    if note:
        lines.append(f"- {note}")
    lines += ["", "| what | figure |", "|---|---|"] + [f"| {what} | {value} |" for what, value in rows]
    Path(path).write_text("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=5, help="cold-cache runs (default 5)")
    parser.add_argument("--first", type=int, default=25000, help="first pass of late play timed")
    parser.add_argument("--frames", type=int, default=1200, help="frames of late play timed")
    parser.add_argument("--write", metavar="FILE", help="write the figures as a Markdown page")
    parser.add_argument("--note", default="", help="a line for the written page")
    args = parser.parse_args()
    if args.runs < 1:
        sys.exit("--runs: at least 1")
    with tempfile.TemporaryDirectory(prefix="hazelnook-web-bench-") as work:
        write_replays(Path(work), args.first, args.frames)
        (Path(work) / "open.html").write_text(OPENER)
        page = Page(args.site, Path(work), extra=Path(work))
        try:
            runs = cold_runs(page, args.runs)
            times = late_play(page, args.first, args.frames)
        finally:
            page.close()
    rows = figures(args.site, runs, times, args.first)
    width = max(len(what) for what, _ in rows)
    for what, value in rows:
        print(f"{what + ':':<{width + 1}} {value}")
    if args.write:
        write_page(args.write, rows, args.note)
    return 0


if __name__ == "__main__":
    sys.exit(main())
