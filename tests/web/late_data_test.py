#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page starts on the first piece of the data (gameData.ris: what the
title needs) and fetches the rest (gameData-later.ris) while the title shows.
With the rest held back by the server, the title shows and is played, at the
page's own pace, screen for screen as when nothing is held back, and nothing is
said to be missing (a file the title needs but the first piece lacks would
hold the page's passes for good). With the rest sent a few seconds late, a
replay plays to the simulator's final state, and its screens after the title
are the same as when nothing is late.

    late_data_test.py SITE SIM
"""
import sys
import tempfile
from pathlib import Path

from final_state_test import simulated_state
from page_driver import Page

SOURCE = Path(__file__).resolve().parents[2]
REPLAY = SOURCE / "tests" / "replays" / "game-over.txt"
LATER = "gameData-later.ris"
TITLE_PASSES = 150  # a replay of its own that stays on the title, moving its menu
TITLE_MOVES = {20: "208", 60: "200", 100: "208"}  # down, up, down (the replay's own bindings)
TITLE_SHOTS = [12, 110]
PLAY_SHOT = 600  # in play (the replay starts it at pass 30), drawn with pictures of the later piece
LATE_SECONDS = 3


def expect(condition, message, failures):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def same_shots(report, reference, passes):
    """The passes whose kept screens differ from the reference's, or are missing."""
    shots, kept = report.get("shots", {}), reference.get("shots", {})
    return [p for p in passes if f"shot-{p}.bmp" not in shots or shots[f"shot-{p}.bmp"] != kept.get(f"shot-{p}.bmp")]


def main(site, sim):
    failures = []
    expected = simulated_state(sim, REPLAY)
    with tempfile.TemporaryDirectory(prefix="hazelnook-web-late-") as work:
        replays = Path(work)
        (replays / REPLAY.name).write_text(REPLAY.read_text())
        heading = REPLAY.read_text().splitlines()[0]
        title_passes = [TITLE_MOVES.get(p, "") for p in range(TITLE_PASSES)]
        (replays / "title.txt").write_text("\n".join([heading] + title_passes + ["1"]) + "\n")
        page = Page(site, replays)
        try:
            title_query = f"replay=/replays/title.txt&shots={','.join(map(str, TITLE_SHOTS))}"
            title_reference = page.visit(title_query, timeout=120)
            try:
                title = page.visit(title_query, timeout=120, hold_back={LATER: None})
            except TimeoutError:
                # A pass held for good: the title needs a file web/first-files.txt leaves out.
                title = {}
            marks = title.get("timings", {}).get("marks", {})
            expect(title.get("passes") == TITLE_PASSES + 1 and "later" not in marks,
                   f"the title plays its {TITLE_PASSES} passes with the rest of the data held back "
                   f"({title.get('passes')} passes; marks {marks})", failures)
            expect(title.get("problems") == [], f"nothing is said missing (the page said {title.get('problems')})",
                   failures)
            differing = same_shots(title, title_reference, TITLE_SHOTS)
            expect(not differing, f"the title's screens are those of a page with nothing late (differing: {differing})",
                   failures)

            play_query = f"replay=/replays/{REPLAY.name}&fast=1&shots={TITLE_SHOTS[0]},{PLAY_SHOT}"
            reference = page.visit(play_query)
            late = page.visit(play_query, hold_back={LATER: LATE_SECONDS})
            marks = late.get("timings", {}).get("marks", {})
            expect(marks.get("later", 0) >= marks.get("started", 0) + 1000 * (LATE_SECONDS - 1),
                   f"the rest of the data came well after the game started (marks {marks})", failures)
            expect(bool(expected) and late.get("finalState") == expected,
                   "with the rest of the data late, the replay ends in the simulator's state", failures)
            differing = same_shots(late, reference, [TITLE_SHOTS[0], PLAY_SHOT])
            expect(not differing, f"and its screens are those of a page with nothing late (differing: {differing})",
                   failures)
            expect(late.get("problems") == [], f"nothing is said missing (the page said {late.get('problems')})",
                   failures)
        finally:
            page.close()
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
