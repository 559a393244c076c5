// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's module and what it imports from the page: the kit's calls
// answered by the screen, the pictures, the sounds, the input and the file tree.
import { wasiImports } from './files.js';

// The game's module, fetched and compiled (while the data files are fetched).
export async function compileModule(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`The game's module ${url} could not be loaded (HTTP ${response.status}).`);
  return WebAssembly.compile(await response.arrayBuffer());
}

// module: what compileModule gives.
export async function startModule(module, parts) {
  // wantLater: called when a held pass waits for a file of the later piece.
  const { screen, pictures, sound, input, tree, say, saved, wantLater } = parts;
  let memory = null;
  const bytes = () => new Uint8Array(memory.buffer);
  const text = (pointer, length) => new TextDecoder().decode(bytes().subarray(pointer, pointer + length));
  const copy = (pointer, length) => bytes().slice(pointer, pointer + length);
  let closing = 0;
  // A pass that draws a picture not decoded yet (or not even here: it comes
  // with the later piece of the data) is held: its drawing from there on
  // waits, in order, until the picture is ready, and the page shows nothing
  // and runs no pass meanwhile, so every frame is drawn in full. An effect
  // played before its sound is here and decoded holds the pass the same way.
  let held = null;  // { pictures: Set, sounds: Set, draws: [() => ...] }
  const hold = () => (held = held || { pictures: new Set(), sounds: new Set(), draws: [] });
  const draw = (act) => { if (held) held.draws.push(act); else act(); };
  const page = {
    debug_output: (pointer, length) => say(text(pointer, length).trim()),
    milliseconds: () => Math.floor(performance.now()),
    process_messages: () => closing,
    window_mode: () => {},
    picture_load: (pointer, length, width, height, key) => pictures.load(copy(pointer, length), width, height, key),
    picture_to_come: (width, height, key) => pictures.toCome(width, height, key),
    picture_arrived: (picture, pointer, length) => pictures.arrived(picture, copy(pointer, length)),
    picture_hint: (picture) => { pictures.need(picture); },
    draw_filter: (mode) => draw(() => screen.setFilter(mode)),
    draw_blend: (mode, value) => draw(() => screen.setBlend(mode, value)),
    draw_brightness: (red, green, blue) => draw(() => screen.setBrightness(red, green, blue)),
    clear: () => draw(() => screen.clear()),
    draw_picture: (picture, sx, sy, sw, sh, x, y, w, h, radians, flip, transparent) => {
      if (!screen.skipping && !pictures.decoded(picture)) hold().pictures.add(picture);
      draw(() => screen.drawPicture(pictures.get(picture), sx, sy, sw, sh, x, y, w, h, radians, flip, transparent));
    },
    draw_rect: (x1, y1, x2, y2, color, filled) => draw(() => screen.drawRect(x1, y1, x2, y2, color >>> 0, filled)),
    draw_text: (x, y, color, pointer, length) => {
      if (length <= 0 || screen.skipping) return;
      const lettering = text(pointer, length);
      draw(() => screen.drawLettering(pictures.lettering(lettering), x, y, color >>> 0));
    },
    flip: () => draw(() => screen.flush()),
    save_screen: (x1, y1, x2, y2, pointer, length) => {
      if (screen.isEmptyBox(x1, y1, x2, y2)) return -1;
      const name = text(pointer, length);
      draw(() => saved(name, screen.saveBmp(x1, y1, x2, y2)));
      return 0;
    },
    key_states: (pointer) => bytes().set(input.down, pointer),
    pad_buttons: () => input.padButtons(),
    take_focus_loss: () => input.takeFocusLoss(),
    sound_load: (pointer, length) => sound.load(copy(pointer, length)),
    sound_to_come: () => sound.toCome(),
    sound_arrived: (number, pointer, length) => sound.arrived(number, copy(pointer, length)),
    sound_volume: (number, gain) => draw(() => sound.setVolume(number, gain)),
    sound_play: (number, loop) => {
      if (!loop && !screen.skipping && !sound.playable(number)) hold().sounds.add(number);
      draw(() => sound.play(number, loop));
    },
    sound_stop: (number) => draw(() => sound.stop(number)),
  };
  const wasi = wasiImports(tree, () => memory, (line) => say(line));
  const instance = await WebAssembly.instantiate(module, { hazelnook: page, wasi_snapshot_preview1: wasi });
  memory = instance.exports.memory;
  instance.exports._initialize();
  const e = instance.exports;
  const cString = (pointer) => {
    const all = bytes();
    let end = pointer;
    while (all[end]) ++end;
    return new TextDecoder().decode(all.subarray(pointer, end));
  };
  return {
    // options: "name value" lines (see the module's hazelnook_options).
    start(options) {
      const encoded = new TextEncoder().encode(options + '\0');
      if (encoded.length > e.hazelnook_options_size()) throw new Error('options too long');
      bytes().set(encoded, e.hazelnook_options());
      return e.hazelnook_start();
    },
    pass: () => e.hazelnook_pass(),
    // The later piece of the data is in the file tree; the number of files it lacked.
    laterArrived: () => e.hazelnook_later_arrived(),
    // Null, or a promise that resolves once the held pass is drawn in full.
    held() {
      if (!held) return null;
      const { draws } = held;
      if ([...held.pictures].some((picture) => pictures.waitsForBytes(picture)) ||
          [...held.sounds].some((number) => sound.waitsForBytes(number))) wantLater();
      const waiting = [...Array.from(held.pictures, (picture) => pictures.need(picture)),
        ...Array.from(held.sounds, (number) => sound.need(number))];
      return Promise.all(waiting).then(() => {
        held = null;
        for (const act of draws) act();
      });
    },
    passes: () => e.hazelnook_passes(),
    finalState: () => cString(e.hazelnook_final_state()),
    message: () => cString(e.hazelnook_message()),
    close() { closing = 1; },
  };
}
