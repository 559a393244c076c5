# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the game's page in headless Chromium and gives back what the page
reports at the end (?report=1): the final state, the kept screens, the
timings. The site is served from a folder of our own, with the test replays
under /replays/; the page posts its report to /report."""
import base64
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
from pathlib import Path

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--autoplay-policy=no-user-gesture-required", "--mute-audio",
]


class _Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        # A file held back (Page.hold_back) is sent that many seconds late,
        # or (None) not before the visit ends.
        name = self.path.split("?", 1)[0].lstrip("/")
        if name in self.server.hold_back:
            self.server.visit_over.wait(self.server.hold_back[name])
            if self.server.visit_over.is_set():
                return
        super().do_GET()

    def translate_path(self, path):
        path = path.split("?", 1)[0]
        if path.startswith("/replays/"):
            return str(self.server.replays / Path(path).name)
        if path.startswith("/test/") and self.server.extra:
            return str(self.server.extra / Path(path).name)
        return str(Path(self.server.site) / path.lstrip("/")) if path != "/" else str(Path(self.server.site) / "index.html")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", 0))
        body = self.rfile.read(length)
        self.send_response(204)
        self.end_headers()
        if self.path == "/report":
            self.server.report = json.loads(body)
            self.server.reported.set()

    def log_message(self, *args):
        pass


class Page:
    """A server of the site and a fresh headless Chromium per visit."""

    def __init__(self, site, replays, chromium="chromium", extra=None):
        """extra: a folder whose files are served under /test/."""
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Handler)
        self.server.extra = Path(extra) if extra else None
        self.server.site = Path(site)
        self.server.replays = Path(replays)
        self.server.hold_back = {}
        self.server.visit_over = threading.Event()
        self.chromium = chromium
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def address(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def visit(self, query, timeout=600, start="index.html", hold_back=None):
        """Loads start?query&report=1 (the game's page, or a page under /test/
        that goes on to it) and waits for the game page's report. hold_back:
        {file of the site: seconds it is sent late, or None: not sent}."""
        self.server.hold_back = dict(hold_back or {})
        self.server.visit_over = threading.Event()
        self.server.report = None
        self.server.reported = threading.Event()
        profile = tempfile.mkdtemp(prefix="hazelnook-chromium-")
        started = time.monotonic()
        browser = subprocess.Popen(
            [self.chromium, *CHROMIUM_FLAGS, f"--user-data-dir={profile}", "--window-size=800,600",
             self.address + start + "?" + query + "&report=1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            if not self.server.reported.wait(timeout):
                raise TimeoutError(f"the page sent no report within {timeout} s ({query})")
            report = self.server.report
            report["seconds"] = time.monotonic() - started
            return report
        finally:
            self.server.visit_over.set()
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
            shutil.rmtree(profile, ignore_errors=True)

    def close(self):
        self.server.visit_over.set()
        self.server.shutdown()
        self.server.server_close()


def shot_pixels(report, name):
    """A kept screen of the report as (width, height, rows of RGB bytes, top row first)."""
    return read_bmp(base64.b64decode(report["shots"][name]))


def read_bmp(data):
    """A 24-bit BMP as (width, height, list of rows top first, each bytes RGB)."""
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    bits = int.from_bytes(data[28:30], "little")
    if bits not in (24, 32):
        raise ValueError(f"a BMP of {bits} bits a pixel")
    step = bits // 8
    row_bytes = (width * step + 3) & ~3
    rows = []
    for r in range(abs(height)):
        start = offset + r * row_bytes
        row = bytearray()
        for x in range(width):
            b, g, r_ = data[start + x * step:start + x * step + 3]
            row += bytes((r_, g, b))
        rows.append(bytes(row))
    if height > 0:
        rows.reverse()
    return width, abs(height), rows
