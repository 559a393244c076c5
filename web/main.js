// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page: fetches the data tree into the module's file system, starts the
// game and runs its passes on the desktop's frame slots (60 in every 1000 ms
// window), one screen shown per animation frame.
//
// Address options:
//   ?replay=URL   play that replay file instead of the keyboard (&fast=1: as fast as it goes)
//   ?record=1     offer the recording of this play as a download when it ends
//   &benchFrom=P  with a replay: from pass P on, one pass each animation frame, each timed
//   &shots=P,Q    keep the screen of passes P and Q (for the page's tests); with fast=1
//                 no other pass is drawn
//   &report=1     post the final state, the kept screens and the timings to /report at the end
import { FileTree } from './kit/files.js';
import { compileModule, startModule } from './kit/game.js';
import { Input } from './kit/input.js';
import { loadFont, Pictures } from './kit/pictures.js';
import { Screen } from './kit/screen.js';
import { Sound } from './kit/sound.js';
import { keepFile, readVolumes, restoreFiles, storedFile } from './kit/storage.js';
import { openSettings } from './settings.js';

const FRAMES_PER_WINDOW = 60, WINDOW_MILLISECONDS = 1000;
const slotOffset = (frame) => Math.floor(frame * WINDOW_MILLISECONDS / FRAMES_PER_WINDOW);
// Behind by more than this (a hidden tab, a long pause): the clock starts over
// rather than running the missed passes in a burst.
const MOST_BEHIND_MS = 100;
const FAST_SLICE_MS = 30;  // passes run back to back for this long per animation frame when fast

const params = new URLSearchParams(location.search);
const messages = document.getElementById('messages');
const problems = [];
// The game's advice that suits the desktop, put as it suits the page.
const PAGE_WORDING = [
  [/there is no data tree gameData \(nor a usable gameData\.ris\) in .*? The build writes it \(.*?\); start the game in the folder that holds it\./s,
    'this site lacks its data files (gameData.ris). Rebuild the site with ./hazelnook.sh web, which packs them.'],
];
function say(text) {
  if (!text) return;
  for (const [desktop, page] of PAGE_WORDING) text = text.replace(desktop, page);
  problems.push(text);
  const line = document.createElement('p');
  line.textContent = text;
  messages.append(line);
  messages.hidden = false;
}
function status(text) { document.getElementById('status').textContent = text; }

function download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.textContent = `Save ${name}`;
  document.getElementById('downloads').append(link);
  link.click();
}

// The bytes the page has fetched so far (bodies as sent, whole responses only).
function fetchedBytes() {
  return performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
    .reduce((sum, entry) => sum + (entry.responseEnd > 0 ? entry.encodedBodySize : 0), 0);
}

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// data-files.txt names the data files, one a line; those marked "later" are
// left for fetchLater, which fetchData gives back ({ fetchLater: () => a
// promise of them, put in the tree }).
async function fetchData(tree) {
  const response = await fetch(document.getElementById('data-files').getAttribute('href'));
  if (!response.ok) throw new Error(`The list of the game's data files (data-files.txt) could not be loaded (HTTP ${response.status}).`);
  const lines = (await response.text()).split('\n').map((line) => line.trim().split(/\s+/)).filter(([name]) => name);
  const fetchInto = async (name) => {
    if (name === 'key_config.ini' && storedFile(name)) return;  // the player's own
    const file = await fetch(name);
    if (!file.ok) {
      say(`The game's data file ${name} could not be loaded (HTTP ${file.status}).`);
      return;
    }
    tree.write(name, new Uint8Array(await file.arrayBuffer()));
  };
  const now = lines.filter(([, when]) => when !== 'later'), later = lines.filter(([, when]) => when === 'later');
  await Promise.all(now.map(([name]) => fetchInto(name)));
  return { fetchLater: () => Promise.all(later.map(([name]) => fetchInto(name))) };
}

async function main() {
  const started = performance.now();
  const marks = {};
  const mark = (name) => { marks[name] = Math.round(performance.now() - started); };
  // The module, the title's data and the font are fetched first (index.html
  // asks for them early), while the screen and the sound are made.
  const tree = new FileTree();
  const module = compileModule(document.getElementById('module').getAttribute('href'));
  module.then(() => mark('compiled'), () => {});  // a failure is said when the game starts
  const font = document.getElementById('font').getAttribute('href');
  const fetched = Promise.all([fetchData(tree), loadFont(font).catch(() =>
    say(`The lettering font (${font}) could not be loaded; text is drawn in another.`))]);
  fetched.catch(() => {});  // said below
  const canvas = document.getElementById('screen');
  const screen = new Screen(canvas);
  mark('screen');
  const pictures = new Pictures(screen);
  const volumes = readVolumes(problems);
  const sound = new Sound(volumes);
  mark('sound');
  const fullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById('stage').requestFullscreen().catch(() => {});
  };
  document.getElementById('full-screen').addEventListener('click', fullScreen);
  const input = new Input(window, fullScreen);
  input.firstKey.push(() => sound.resume());
  restoreFiles(tree, problems);
  for (const problem of problems.splice(0)) say(problem);
  tree.changed = (path, bytes) => keepFile(path, bytes, say);
  document.getElementById('open-settings').addEventListener('click', () =>
    openSettings({ tree, volumes, sound, input, say }));

  const replay = params.get('replay'), fast = params.get('fast') === '1', record = params.get('record') === '1';
  const report = params.get('report') === '1';
  // ?benchFrom=P (with a replay): fast up to pass P, then one pass drawn and
  // shown each animation frame, as fast as they come, each timed.
  const benchFrom = replay && params.has('benchFrom') ? Number(params.get('benchFrom')) : null;
  const shotPasses = new Set((params.get('shots') || '').split(',').map(Number).filter((p) => Number.isInteger(p) && p >= 0));
  const shots = {};
  // The game saves the screen on every pass while S is held: one download a press.
  let game = null, lastSave = -2;
  const saved = (name, file) => {
    if (name !== 'Save.bmp') {
      shots[name] = file;
      return;
    }
    const pass = game.passes();
    if (pass !== lastSave + 1) download(name, file, 'image/bmp');
    lastSave = pass;
  };

  status('Loading…');
  // What the title needs first; the rest of the data comes while it shows.
  const [{ fetchLater }] = await fetched;
  mark('fetched');
  const options = [];
  if (replay) {
    const file = await fetch(replay);
    if (!file.ok) throw new Error(`The replay ${replay} could not be loaded (HTTP ${file.status}).`);
    tree.write('replay.txt', new Uint8Array(await file.arrayBuffer()));
    options.push('replay replay.txt');
  }
  if (record) options.push('record recording.txt');
  for (const pass of shotPasses) options.push(`shot ${pass}`);
  // The later piece is fetched and handed to the game once the first frame is
  // shown (it would hold the title back), or at once when a pass waits for it.
  let wantLater = null;
  const laterWanted = new Promise((resolve) => { wantLater = resolve; });
  game = await startModule(await module, { screen, pictures, sound, input, tree, say, saved, wantLater });
  const start = game.start(options.join('\n'));
  if (start < 0) throw new Error(game.message() || 'The game could not start.');
  mark('started');
  laterWanted.then(fetchLater).then(() => {
    const lacking = game.laterArrived();
    mark('later');
    if (lacking) say(`${lacking} of the game's pictures and sounds could not be loaded (gameData-later.ris).`);
  });
  // The pictures are decoded as the passes need them and in the background.
  pictures.ready().then(() => {
    mark('pictures');
    marks.textureMs = Math.round(pictures.uploadMs);
    if (pictures.failed.length) say(`${pictures.failed.length} of the game's pictures could not be decoded.`);
  });
  status('');

  const timings = { toFirstFrame: 0, marks, frames: [] };
  let windowStart = performance.now(), frameInWindow = 0, running = start === 0;
  // Set while a pass waits for a picture's decoding: no pass runs, nothing is
  // shown; once it is drawn, it is shown before the next pass runs.
  let holding = false, showHeld = false;
  const end = () => {
    running = false;
    if (record && tree.read('recording.txt')) download('hazelnook-replay.txt', tree.read('recording.txt'), 'text/plain');
    say(game.message());
    status('The game has ended. Reload the page to play again.');
    const recording = record && tree.read('recording.txt') ? new TextDecoder().decode(tree.read('recording.txt')) : null;
    timings.fetches = performance.getEntriesByType('resource').map((entry) => ({
      name: entry.name.replace(/^.*\//, ''), start: Math.round(entry.startTime), end: Math.round(entry.responseEnd),
      bytes: entry.encodedBodySize }));
    const downloads = Array.from(document.querySelectorAll('#downloads a'), (link) => link.download);
    const result = { finalState: game.finalState(), passes: game.passes(), problems, timings, recording, downloads,
      shots: Object.fromEntries(Object.entries(shots).map(([name, file]) => [name, base64(file)])) };
    window.hazelnookResult = result;
    if (report) fetch('/report', { method: 'POST', body: JSON.stringify(result) });
  };
  const runPass = () => {
    const before = performance.now();
    const goOn = game.pass();
    if (benchFrom === null || game.passes() > benchFrom) timings.frames.push(performance.now() - before);
    const drawn = game.held();
    if (drawn) {
      holding = true;
      drawn.then(() => {
        holding = false;
        showHeld = true;
        if (!goOn) end();
      });
    } else if (!goOn) {
      end();
    }
    return goOn;
  };
  const show = () => {
    showHeld = false;
    const before = performance.now();
    screen.show();
    if (timings.frames.length) timings.frames[timings.frames.length - 1] += performance.now() - before;
    if (!timings.toFirstFrame) {
      timings.toFirstFrame = performance.now() - started;
      timings.firstFrameSinceOpening = performance.now();
      timings.bytesBeforeFirstFrame = fetchedBytes();
      pictures.decodeTheRest();
      sound.open();
      wantLater();
      sound.decodeTheRest();
    }
  };
  const frame = (now) => {
    if (!running) return;
    if (holding || showHeld) {
      if (showHeld) show();
      requestAnimationFrame(frame);
      return;
    }
    const benching = benchFrom !== null && game.passes() >= benchFrom;
    if (benching) {
      runPass();
    } else if (fast || benchFrom !== null) {
      // Only the frame shown at the end of the slice (and a kept screen) is drawn.
      const sliceEnd = performance.now() + FAST_SLICE_MS;
      while (running && !holding && performance.now() < sliceEnd) {
        screen.skipping = !shotPasses.has(game.passes());
        runPass();
      }
      // Keeping screens (the page's tests), only the kept ones are drawn at all.
      screen.skipping = fast && shotPasses.size > 0 && !shotPasses.has(game.passes());
      if (running && !holding) runPass();
      screen.skipping = false;
    } else {
      if (now - (windowStart + slotOffset(frameInWindow)) > MOST_BEHIND_MS) {
        windowStart = now;
        frameInWindow = 0;
      }
      while (running && !holding && now >= windowStart + slotOffset(frameInWindow)) {
        runPass();
        if (++frameInWindow === FRAMES_PER_WINDOW) {
          frameInWindow = 0;
          windowStart += WINDOW_MILLISECONDS;
        }
      }
    }
    if (!holding) show();
    requestAnimationFrame(frame);
  };
  if (running) requestAnimationFrame(frame);
  else end();
  addEventListener('pagehide', () => game.close());
}

main().catch((error) => {
  say(error.message);
  status('The game could not start.');
  window.hazelnookResult = { error: error.message, problems };
  if (params.get('report') === '1') fetch('/report', { method: 'POST', body: JSON.stringify(window.hazelnookResult) });
});
