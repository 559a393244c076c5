#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's settings panel, worked as a player works it: a play key set
and the music volume moved, then the page loaded again. The keys are kept in
the browser's storage as key_config.ini, with the same keys, in the same
order, as the setup program writes; the volumes are kept too; and the panel
shows both again on the next visit.

    settings_test.py SITE
"""
import base64
import re
import sys
import tempfile
from pathlib import Path

from page_driver import Page

SOURCE = Path(__file__).resolve().parents[2]
# A page of the site's own origin that holds the game's page in a frame and
# works its panel; it posts what it found to /report.
WORKER = """<!DOCTYPE html><meta charset="utf-8"><iframe id="game" width="800" height="500"></iframe><script>
const frame = document.getElementById('game');
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function visit() {
  frame.src = '/index.html';
  let loading = false;
  for (;;) {
    await pause(50);
    const status = frame.contentDocument && frame.contentDocument.getElementById('status');
    if (!status) continue;
    if (status.textContent.startsWith('Loading')) loading = true;
    else if (loading) return frame.contentDocument;
  }
}
function panel(page) {
  page.getElementById('open-settings').click();
  return { keys: Array.from(page.querySelectorAll('#play-keys button'), (b) => b.textContent),
           music: page.getElementById('music-volume').value, effects: page.getElementById('effects-volume').value };
}
(async () => {
  localStorage.clear();
  let page = await visit();
  const before = panel(page);
  page.querySelectorAll('#play-keys button')[0].click();
  page.body.dispatchEvent(new frame.contentWindow.KeyboardEvent('keydown', { code: 'KeyX', bubbles: true }));
  const music = page.getElementById('music-volume');
  music.value = '30';
  music.dispatchEvent(new frame.contentWindow.Event('input'));
  page.getElementById('close-settings').click();
  const stored = { keys: localStorage.getItem('hazelnook:file:key_config.ini'),
                   volumes: localStorage.getItem('hazelnook:volumes') };
  page = await visit();
  const after = panel(page);
  fetch('/report', { method: 'POST', body: JSON.stringify({ before, stored, after }) });
})();
</script>"""


def expect(condition, message, failures):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def setup_program_keys():
    """The keys of key_config.ini, in the setup program's order."""
    text = (SOURCE / "src" / "apps" / "setup" / "model" / "setup_model.cpp").read_text()
    block = text[text.index("PLAY_ACTIONS[") : text.index("};", text.index("PLAY_ACTIONS["))]
    return re.findall(r'"(KEY_[A-Z_]+)"', block)


def main(site):
    failures = []
    with tempfile.TemporaryDirectory(prefix="hazelnook-web-settings-") as work:
        work = Path(work)
        (work / "settings.html").write_text(WORKER)
        page = Page(site, work, extra=work)
        try:
            report = page.visit("", start="test/settings.html", timeout=300)
        finally:
            page.close()
    print(f"     the panel showed {report['before']}, then {report['after']}")
    keys = setup_program_keys()
    expect(len(keys) == 6 and len(report["before"]["keys"]) == len(keys),
           f"the panel has a button for each of the setup program's keys {keys}", failures)
    stored = base64.b64decode(report["stored"]["keys"] or "").decode()
    print("     kept key_config.ini:\n       " + stored.strip().replace("\n", "\n       "))
    bindings = re.findall(r"^(KEY_[A-Z_]+)=(\d+)$", stored, re.M)
    expect([name for name, _ in bindings] == keys,
           "the kept key_config.ini has the setup program's keys, in its order", failures)
    site_keys = dict(re.findall(r"^(KEY_[A-Z_]+)=(\d+)$", (Path(site) / "key_config.ini").read_text(), re.M))
    expect(dict(bindings) == {**site_keys, "KEY_SWAP": "45"},
           "the key set (X, DirectInput code 45) is kept for Swap, the others as they were", failures)
    expect(report["stored"]["volumes"] and '"music":30' in report["stored"]["volumes"].replace(" ", ""),
           f"the music volume is kept ({report['stored']['volumes']})", failures)
    expect(report["after"]["keys"][0] == "KeyX" and report["after"]["keys"][1:] == report["before"]["keys"][1:],
           "the next visit's panel shows the kept keys", failures)
    expect(report["after"]["music"] == "30" and report["after"]["effects"] == report["before"]["effects"],
           "the next visit's panel shows the kept volumes", failures)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
