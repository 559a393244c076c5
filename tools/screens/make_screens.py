#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Contact sheets of every screen of the game, made from the test replays.

    tools/screens/make_screens.py BUILD_DIR OUT_DIR [SHEET ...]

(with sheet names, e.g. "play bad-ending", only those sheets are made)

The simulator replays each file of tests/replays/ and tells, pass by pass,
which scene, page and season is on the screen; the game then plays the same
replay fast in a window (it needs a display: run it under xvfb-run) and saves
a shot of every chosen pass; ImageMagick's montage puts the shots side by side
in small PNG sheets:

    title.png        the title left alone, 20, 40, 200 and 1000 passes after it is entered
    play.png         the play in spring, summer, autumn and winter, and paused in spring
    game-over.png    the game-over screen, lettering and squirrel opaque
    story.png        every page of the story
    bad-ending.png   every page of the bad ending, and four frames of page 8's zoom-out
    true-ending.png  every page of the true ending and the staff roll
    setup.png        the setup program (hazelnook-setup): started where the game's files
                     are, with a bad line in settings.ini, with a settings.ini it cannot
                     read, and started from an empty folder (it finds the pictures
                     beside itself)

Each page is taken on its last pass, when it has faded in as far as it will
(the bad ending's zoom-out, page 8, early on, before it has faded away: 1, 4,
8 and 12 passes in).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REPLAYS = os.path.join(SOURCE, "tests", "replays")
SEASONS = ["spring", "summer", "autumn", "winter"]
TITLE_ALONE = "title-alone"  # the title left alone for 1001 passes, then Escape
PAUSED = "paused"  # the bad ending's play up to its spring shot, then paused
ZOOM_PASSES = (1, 4, 8, 12)  # passes into the bad ending's zoom-out that are shot
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # the sheets' labels


def states(build, replay):
    """The simulator's state after every pass of a replay, in pass order."""
    out = subprocess.run([os.path.join(build, "hazelnook-sim"), "--input", replay, "--frames", "100000000",
                          "--dump", "every"],
                         check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("{"):
            yield json.loads(line)


def last_pass_of_each_page(all_states, scene, early=()):
    """(label, pass) of the last pass of every page of a scene, in page order;
    the pages in `early` fade out, so they are taken ZOOM_PASSES passes in instead."""
    first, last = {}, {}
    order = []
    for s in all_states:
        if s["scene"] != scene:
            continue
        page = s["pageStep"]
        if page not in last:
            order.append(page)
            first[page] = s["pass"]
        last[page] = s["pass"]
    shots = []
    for page in order:
        if page in early:
            passes = sorted({min(first[page] + n, last[page]) for n in ZOOM_PASSES})
            shots += [("page %d, +%d" % (page, p - first[page]), p) for p in passes]
        else:
            shots.append(("page %d" % page, last[page]))
    return shots


def paused_replay(source, at, path):
    """The replay up to pass `at`, where the pause key is pressed; the play
    stays paused for a few passes, then Escape."""
    with open(source) as f:
        lines = f.read().split("\n")
    header = lines[0]
    pause = header.split("keys=")[1].split(",")[1]  # the bindings: swap, pause, left, right, up, down
    with open(path, "w") as out:
        out.write("\n".join([header] + lines[1:1 + at] + [pause] + [""] * 10 + ["1"]) + "\n")


def choose(build):
    """{replay file: [(sheet, label, pass)]} for every shot the sheets need."""
    shots = {}
    shots[TITLE_ALONE] = [("title", "title, pass %d" % p, p) for p in (20, 40, 200, 1000)]
    story = list(states(build, os.path.join(REPLAYS, "story.txt")))
    shots["story.txt"] = [("story", label, p) for label, p in last_pass_of_each_page(story, 3)]

    game_over = list(states(build, os.path.join(REPLAYS, "game-over.txt")))
    over = next(s["pass"] for s in game_over if s["playOver"] and s["endFrame"] == 370)
    shots["game-over.txt"] = [("game-over", "game over", over)]

    bad = list(states(build, os.path.join(REPLAYS, "bad-ending.txt")))
    play = []
    for season, name in enumerate(SEASONS):
        stretch = [s["pass"] for s in bad if s["scene"] == 2 and not s["playOver"] and s["year"] == 2
                   and s["season"] == season]
        if stretch:
            play.append(("play", name, stretch[len(stretch) * 3 // 4]))
    shots["bad-ending.txt"] = play + [("bad-ending", label, p) for label, p in last_pass_of_each_page(bad, 5, early=(8,))]
    if play:
        shots[PAUSED] = [("play", "spring, paused", play[0][2] + 5)]

    true = list(states(build, os.path.join(REPLAYS, "true-ending.txt")))
    shots["true-ending.txt"] = [("true-ending", label, p) for label, p in last_pass_of_each_page(true, 6)]
    return shots


def shoot(build, replay, passes, folder):
    """Plays a replay in the window and leaves shot-P.bmp of every pass in folder."""
    shutil.copy(os.path.join(SOURCE, "key_config.ini"), folder)
    os.symlink(os.path.join(SOURCE, "gameData"), os.path.join(folder, "gameData"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    subprocess.run([os.path.join(build, "hazelnook"), "--window", "--replay", replay, "--fast",
                    "--screenshot-at", ",".join(str(p) for p in sorted(set(passes)))],
                   cwd=folder, env=env, check=True, stdout=subprocess.DEVNULL)


# The setup's shots: (label, settings.ini's text, or a folder in its place
# (None), or no file (""), and whether it starts where the game's files are).
SETUP_SHOTS = [
    ("setup, first start", "", True),
    ("setup, a bad line in settings.ini", "start = window\nscale = 9\nmusic_volume = 40\nmy_note = keep me\n", True),
    ("setup, settings.ini unreadable", None, True),
    ("setup, started elsewhere", "", False),
]
SETUP_CAPTION = "Hazelnook settings"


def setup_window():
    """The X window id of the setup's window on the display, or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    found = re.search(r"^\s*(0x[0-9a-f]+) \"" + SETUP_CAPTION + r"[^\"]*\": \(.*\)\s+640x480", tree, re.M)
    return found.group(1) if found else None


def shoot_setup(build, work):
    """Runs the setup once per SETUP_SHOTS in a fresh home and takes a shot
    of its window; [(label, shot)]."""
    tiles = []
    for number, (label, settings, in_data_folder) in enumerate(SETUP_SHOTS):
        folder = os.path.join(work, "setup-%d" % number)
        home = os.path.join(folder, "home")
        config = os.path.join(home, ".config", "hazelnook")
        os.makedirs(config)
        start = os.path.join(folder, "start")
        os.mkdir(start)
        if in_data_folder:
            shutil.copy(os.path.join(SOURCE, "key_config.ini"), start)
            os.symlink(os.path.join(SOURCE, "gameData"), os.path.join(start, "gameData"))
        if settings is None:
            os.mkdir(os.path.join(config, "settings.ini"))
        elif settings:
            with open(os.path.join(config, "settings.ini"), "w") as f:
                f.write(settings)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        env.pop("XDG_DATA_HOME", None)
        setup = subprocess.Popen([os.path.join(build, "hazelnook-setup")], cwd=start, env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = None
            for _ in range(300):
                window = setup_window()
                if window or setup.poll() is not None:
                    break
                time.sleep(0.1)
            if not window:
                sys.exit("hazelnook-setup showed no window for '%s' (is there a display? run under xvfb-run)" % label)
            time.sleep(1.5)  # a few frames drawn
            shot = os.path.join(folder, "shot.png")
            subprocess.run(["import", "-window", window, shot], check=True)
            tiles.append((label, shot))
        finally:
            setup.terminate()
            setup.wait()
    return tiles


def sheet(tiles, path, columns):
    """Small labelled shots side by side, in 128 colours to keep the file small."""
    arguments = ["montage"]
    for label, shot in tiles:
        arguments += ["-label", label, shot]
    # Labels in DejaVu Sans (fonts-dejavu-core, which the build needs anyway):
    # montage's default font is not on every machine.
    arguments += ["-tile", "%dx" % columns, "-geometry", "256x192+4+4", "-font", FONT, "-pointsize", "13",
                  "-background", "#202020", "-fill", "#e0e0e0", "-colors", "128", "PNG8:" + path]
    subprocess.run(arguments, check=True)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    build, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    only = set(sys.argv[3:])
    os.makedirs(out, exist_ok=True)
    sheets = {}
    with tempfile.TemporaryDirectory(prefix="hazelnook-screens-") as work:
        if not only or "setup" in only:
            print("shooting the setup program's screen", flush=True)
            sheets["setup"] = shoot_setup(build, work)
        chosen = {}
        if not only or only - {"setup"}:
            # Each long step says what it does and how far it is.
            print("choosing the frames: the simulator plays every test replay", flush=True)
            chosen = {replay: [w for w in wanted if not only or w[0] in only] for replay, wanted in choose(build).items()}
            chosen = {replay: wanted for replay, wanted in chosen.items() if wanted}
        for count, (replay, wanted) in enumerate(chosen.items(), 1):
            print("[%d/%d] playing %s in a window for %d shots" % (count, len(chosen), replay, len(wanted)), flush=True)
            folder = os.path.join(work, replay.replace(".txt", ""))
            os.mkdir(folder)
            if replay == TITLE_ALONE:
                path = os.path.join(folder, "title-alone.txt")
                with open(os.path.join(REPLAYS, "story.txt")) as story, open(path, "w") as alone:
                    alone.write(story.readline() + "\n" * 1001 + "1\n")
            elif replay == PAUSED:
                path = os.path.join(folder, "paused.txt")
                paused_replay(os.path.join(REPLAYS, "bad-ending.txt"), wanted[0][2] - 5, path)
            else:
                path = os.path.join(REPLAYS, replay)
            shoot(build, path, [p for _, _, p in wanted], folder)
            for name, label, p in wanted:
                sheets.setdefault(name, []).append((label, os.path.join(folder, "shot-%d.bmp" % p)))
        for name, tiles in sheets.items():
            sheet(tiles, os.path.join(out, name + ".png"), 4 if len(tiles) <= 8 else 5)
            print("wrote", os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
