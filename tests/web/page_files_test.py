#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's files. Bad input is said on the page in plain English, as the
desktop game says it: a data tree without its archive names the file that
could not be loaded, and the game's own message on it shows, with the
advice a site needs; a stored best
score or volume setting that cannot be read is not used, and is kept aside
rather than lost. The screenshot key offers Save.bmp once a press, however
long it is held, and ?record=1 offers the recording.

    page_files_test.py SITE
"""
import shutil
import sys
import tempfile
from pathlib import Path

from page_driver import Page

SOURCE = Path(__file__).resolve().parents[2]
# A page of the site's own origin that spoils the stored values, then opens the game.
SPOILER = """<!DOCTYPE html><meta charset="utf-8"><script>
localStorage.setItem('hazelnook:file:data/playData.dat', '%% not base64 %%');
localStorage.setItem('hazelnook:volumes', '{"music": 250, "effects": "loud"}');
location.replace('/index.html' + location.search);
</script>"""


def expect(condition, message, failures):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def main(site):
    failures = []
    with tempfile.TemporaryDirectory(prefix="hazelnook-web-bad-") as work:
        work = Path(work)
        # The site without its archive (both pieces and the later one's index).
        bare = work / "site"
        shutil.copytree(site, bare, ignore=shutil.ignore_patterns("gameData*.ris", "gameData-later.txt"))
        (work / "spoil.html").write_text(SPOILER)
        page = Page(bare, SOURCE / "tests" / "replays", extra=work)
        try:
            report = page.visit("replay=/replays/story.txt&fast=1")
            said = "\n".join(report.get("problems", []))
            expect("gameData.ris could not be loaded" in said,
                   "a missing archive is named on the page", failures)
            expect("no picture or sound could be loaded" in said,
                   "the game's own word on its missing data tree is on the page", failures)
            expect("./hazelnook.sh web" in said and "./hazelnook.sh play" not in said,
                   "the page advises rebuilding the site, not the desktop game", failures)
            expect(report.get("passes", 0) > 0, "the game still runs without its pictures", failures)
            print("     the page said:\n       " + said.replace("\n", "\n       ")[:1500])
        finally:
            page.close()
        # Stored values spoilt before the page starts; two presses of S (held
        # three passes, then one), then Escape.
        header = (SOURCE / "tests" / "replays" / "story.txt").read_text().splitlines()[0]
        (work / "save.txt").write_text("\n".join([header] + [""] * 40 + ["31"] * 3 + [""] + ["31", "1"]) + "\n")
        page = Page(site, work, extra=work)
        try:
            report = page.visit("replay=/replays/save.txt&fast=1&record=1", start="test/spoil.html")
            said = "\n".join(report.get("problems", []))
            expect("file data/playData.dat could not be read" in said and "hazelnook:set-aside:" in said,
                   "a stored best score that cannot be read is not used, and said to be kept aside", failures)
            expect("volume settings could not be read" in said,
                   "stored volumes that cannot be read are not used, and said to be kept aside", failures)
            expect('"bestScore":0' in report.get("finalState", ""),
                   "the unreadable best score is not taken for a score", failures)
            downloads = report.get("downloads", [])
            expect(downloads.count("Save.bmp") == 2, f"two presses of S offer Save.bmp twice (offered: {downloads})",
                   failures)
            expect("hazelnook-replay.txt" in downloads, "?record=1 offers the recording", failures)
        finally:
            page.close()
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
