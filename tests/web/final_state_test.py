#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page plays the test replays fast in headless Chromium and ends in
exactly the state the simulator ends in: its final state line is the same,
byte for byte, as `hazelnook-sim --input R --dump last`. The page records
what it played (?record=1), and the simulator ends that recording in the
same state too.

    final_state_test.py SITE SIM [REPLAY ...]    (replays: names in tests/replays/)
"""
import subprocess
import sys
import tempfile
import shutil
from pathlib import Path

from page_driver import Page

SOURCE = Path(__file__).resolve().parents[2]
REPLAYS = SOURCE / "tests" / "replays"


def simulated_state(sim, replay):
    """The simulator's last state over the whole replay, run in a folder of its own."""
    with tempfile.TemporaryDirectory(prefix="hazelnook-web-sim-") as folder:
        shutil.copy(SOURCE / "key_config.ini", folder)
        run = subprocess.run([sim, "--input", str(replay), "--frames", "100000000", "--dump", "last"],
                             cwd=folder, capture_output=True, text=True, check=True)
    return run.stdout.strip()


def main(site, sim, names):
    page = Page(site, REPLAYS)
    failures = 0
    try:
        for name in names:
            expected = simulated_state(sim, REPLAYS / name)
            report = page.visit(f"replay=/replays/{name}&fast=1&record=1")
            got = report.get("finalState", "")
            if report.get("error"):
                print(f"FAIL {name}: the page says: {report['error']}")
                failures += 1
            elif not expected:
                print(f"FAIL {name}: the simulator gave no state")
                failures += 1
            elif got != expected:
                at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
                print(f"FAIL {name}: the page's final state differs from the simulator's at character {at}:\n"
                      f"  page: ...{got[max(0, at - 80):at + 80]}\n  sim:  ...{expected[max(0, at - 80):at + 80]}")
                failures += 1
            else:
                print(f"ok   {name}: {report['passes']} passes, the same final state "
                      f"({len(got)} characters) in {report['seconds']:.1f} s")
            recording = report.get("recording")
            if not recording:
                print(f"FAIL {name}: the page offered no recording")
                failures += 1
            else:
                with tempfile.TemporaryDirectory(prefix="hazelnook-web-recording-") as folder:
                    recorded = Path(folder) / "recording.txt"
                    recorded.write_text(recording)
                    replayed = simulated_state(sim, recorded)
                if replayed != expected:
                    print(f"FAIL {name}: the page's recording, replayed by the simulator, ends elsewhere")
                    failures += 1
                else:
                    print(f"ok   {name}: the page's recording ends in the same state in the simulator")
            for problem in report.get("problems", []):
                print(f"     the page said: {problem}")
    finally:
        page.close()
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:] or ["game-over.txt", "story.txt"]))
