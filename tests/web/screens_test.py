#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page shows what the desktop game shows: screens of the test replays
at fixed passes (the title, a story page, play in spring and in summer, an
ending page), kept by the page in headless Chromium and by the desktop game
(`hazelnook --window --replay R --fast --screenshot-at P`), differ in at most
0.5 % of their pixels by more than 8 levels in any channel.

    screens_test.py SITE GAME      (GAME: the desktop game; needs a display or xvfb-run)
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from page_driver import Page, read_bmp, shot_pixels

SOURCE = Path(__file__).resolve().parents[2]
MOST_DIFFERENT = 0.005  # of the pixels
LEVELS = 8

# (replay, pass, what it shows); a replay is cut after its last pass here.
# Two replays reach them all: one page visit and one desktop run each.
SCREENS = [
    ("story.txt", 12, "the title"),
    ("story.txt", 755, "a story page"),
    ("true-ending.txt", 300, "play in spring"),
    ("true-ending.txt", 3000, "play in summer"),
    ("true-ending.txt", 27000, "a page of the true ending"),
]


def cut(replay, passes, out):
    """The first `passes` passes of a replay, then Escape."""
    lines = replay.read_text().splitlines()
    out.write_text("\n".join(lines[:1 + passes] + ["1"]) + "\n")


def start_desktop(game, replay, passes, folder, again=False):
    """The desktop game keeping its screens of a replay, started and left running."""
    if not again:
        shutil.copy(SOURCE / "key_config.ini", folder)
        os.symlink(SOURCE / "gameData", folder / "gameData")
    command = [game, "--window", "--replay", str(replay), "--fast", "--screenshot-at", ",".join(map(str, passes))]
    if not os.environ.get("DISPLAY"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24"] + command
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    return subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def desktop_shots(run, passes, folder, restart=None):
    _, errors = run.communicate()
    if run.returncode != 0 and restart and b"no display was found" in errors:
        # The X server under the test was once out of reach for the game's
        # start (SDL found none and fell back to showing nothing), late in a
        # CI run on a loaded machine: that is the machine, not the game, so
        # the game is started once more.
        print(f"the desktop game found no display: started again ({errors.decode(errors='replace').strip()})")
        _, errors = (run := restart()).communicate()
    if run.returncode != 0:
        raise RuntimeError(f"the desktop game failed ({run.returncode}): {errors.decode(errors='replace')[-2000:]}")
    return {p: read_bmp((folder / f"shot-{p}.bmp").read_bytes()) for p in passes}


def differing(a, b):
    """The share of pixels that differ by more than LEVELS in a channel."""
    (width, height, rows_a), (_, _, rows_b) = a, b
    count = 0
    for row_a, row_b in zip(rows_a, rows_b):
        for i in range(0, width * 3, 3):
            if (abs(row_a[i] - row_b[i]) > LEVELS or abs(row_a[i + 1] - row_b[i + 1]) > LEVELS or
                    abs(row_a[i + 2] - row_b[i + 2]) > LEVELS):
                count += 1
    return count / (width * height)


def main(site, game):
    failures = 0
    with tempfile.TemporaryDirectory(prefix="hazelnook-web-screens-") as work:
        work = Path(work)
        replays = work / "replays"
        replays.mkdir()
        by_replay = {}
        for name, at, what in SCREENS:
            by_replay.setdefault(name, []).append((at, what))
        page = Page(site, replays)
        run = None
        try:
            for name, screens in by_replay.items():
                passes = [at for at, _ in screens]
                cut(SOURCE / "tests" / "replays" / name, max(passes) + 1, replays / name)
                folder = work / name
                folder.mkdir()
                # The desktop game plays the replay while the page does (one
                # at a time: xvfb-run -a picks a display unsafely when two start at once).
                run = start_desktop(game, replays / name, passes, folder)
                report = page.visit(f"replay=/replays/{name}&fast=1&shots={','.join(map(str, passes))}")
                desktop = desktop_shots(run, passes, folder,
                                        lambda: start_desktop(game, replays / name, passes, folder, again=True))
                for at, what in screens:
                    shot = f"shot-{at}.bmp"
                    if shot not in report.get("shots", {}):
                        print(f"FAIL {what} ({name} pass {at}): the page kept no screen; it said {report.get('problems')}")
                        failures += 1
                        continue
                    web = shot_pixels(report, shot)
                    if web[:2] != desktop[at][:2]:
                        print(f"FAIL {what}: the page's screen is {web[:2]}, the desktop's {desktop[at][:2]}")
                        failures += 1
                        continue
                    share = differing(web, desktop[at])
                    verdict = "ok  " if share <= MOST_DIFFERENT else "FAIL"
                    failures += share > MOST_DIFFERENT
                    print(f"{verdict} {what} ({name} pass {at}): {100 * share:.2f} % of the pixels differ "
                          f"by more than {LEVELS} levels (at most {100 * MOST_DIFFERENT:.1f} %)")
                    if share > MOST_DIFFERENT and os.environ.get("HAZELNOOK_WEB_KEEP"):
                        keep = Path(os.environ["HAZELNOOK_WEB_KEEP"])
                        keep.mkdir(parents=True, exist_ok=True)
                        shutil.copy(folder / shot, keep / f"desktop-{shot}")
                        (keep / f"page-{shot}").write_bytes(base64.b64decode(report["shots"][shot]))
        finally:
            page.close()
            if run and run.poll() is None:
                run.kill()
                run.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
