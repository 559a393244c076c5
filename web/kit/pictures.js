// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures decoded by the browser from their files' bytes, made transparent
// where they are of the transparent colour (or wholly clear), as textures of
// the screen; and the game's lettering, DejaVu Sans Bold at 16 pixels to the
// em, as white textures kept by their text.
//
// The game loads every picture when it starts, some 26 MB of PNG: decoding
// them all before the first frame would keep the title waiting for seconds.
// So until the first frame is shown only the pictures the game draws (or
// hints at) are decoded; then the others are decoded a few at a time in the
// background, in the order they were loaded, and one the game is about to
// draw goes to the front of the line. The pictures the title does not need
// come after the game has started (toCome, then arrived).

const FONT = 'bold 16px "DejaVu Sans Bold Game"';
const MOST_KEPT_TEXTS = 256;
const DECODINGS_AT_ONCE = 2;

export class Pictures {
  constructor(screen) {
    this.screen = screen;
    // A picture's number -> { bytes, key, texture, done: Promise, finish }:
    // bytes until its decoding starts, texture once it is made (null if it failed).
    this.list = [];
    this.line = [];  // numbers waiting for their decoding, the next first
    this.wanted = [];  // numbers drawn or hinted at, decoded before the line
    this.inBackground = false;  // whether the line is being decoded
    this.decoding = 0;
    this.uploadMs = 0;  // main-thread time making the textures
    this.failed = [];  // numbers of the pictures the browser could not decode
    this.allDone = Promise.resolve();
    this.texts = new Map();
    this.canvas = document.createElement('canvas');
    this.context2d = this.canvas.getContext('2d', { willReadFrequently: true });
  }

  load(bytes, width, height, key) {
    const number = this.add(new Blob([bytes], { type: 'image/png' }), key);
    this.line.push(number);
    return number;
  }

  // A picture whose bytes come later (arrived): until then it is not decoded,
  // so a pass that draws it is held.
  toCome(width, height, key) {
    const number = this.add(null, key);
    this.list[number].toCome = true;
    return number;
  }

  // Whether the picture waits for its bytes (toCome, not arrived yet).
  waitsForBytes(number) { return !!(this.list[number] && this.list[number].toCome); }

  // The bytes of a picture given by toCome; empty: they could not be had, and
  // it is drawn as nothing.
  arrived(number, bytes) {
    const picture = this.list[number];
    if (!picture || !picture.toCome) return;
    picture.toCome = false;
    if (!bytes.length) {
      this.failed.push(number);
      picture.decoded = true;
      picture.finish();
      return;
    }
    picture.bytes = new Blob([bytes], { type: 'image/png' });
    (picture.asked ? this.wanted : this.line).push(number);
    this.pump();
  }

  add(blob, key) {
    const picture = { bytes: blob, key, texture: null, decoded: false, asked: false, toCome: false };
    picture.done = new Promise((resolve) => { picture.finish = resolve; });
    this.list.push(picture);
    this.allDone = Promise.all([this.allDone, picture.done]);
    return this.list.length - 1;
  }

  // Whether the picture is decoded (or failed: then it is drawn as nothing).
  decoded(number) {
    const picture = this.list[number];
    return !picture || picture.decoded;
  }

  // Resolves once the picture is decoded; it goes before the line.
  need(number) {
    const picture = this.list[number];
    if (!picture) return Promise.resolve();
    picture.asked = true;
    if (picture.bytes && !this.wanted.includes(number)) this.wanted.push(number);
    this.pump();
    return picture.done;
  }

  // The others from now on, in the background.
  decodeTheRest() {
    this.inBackground = true;
    this.pump();
  }

  // Resolves once every picture loaded so far is decoded (or failed).
  ready() { return this.allDone; }

  pump() {
    while (this.decoding < DECODINGS_AT_ONCE) {
      const number = this.wanted.length ? this.wanted.shift() : this.inBackground ? this.line.shift() : undefined;
      if (number === undefined) return;
      if (this.list[number].bytes) this.decode(number);
    }
  }

  decode(number) {
    const picture = this.list[number];
    const blob = picture.bytes;
    picture.bytes = null;
    this.decoding++;
    createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
      .then((bitmap) => {
        const before = performance.now();
        picture.texture = this.screen.makeKeyedTexture(bitmap, picture.key);
        this.uploadMs += performance.now() - before;
        bitmap.close();
      }, () => { this.failed.push(number); })
      .then(() => {
        picture.decoded = true;
        this.decoding--;
        picture.finish();
        this.pump();
      });
  }

  get(number) { return (this.list[number] && this.list[number].texture) || null; }

  // The lettering of text (lines split at "\n"), kept while it is used.
  lettering(text) {
    let kept = this.texts.get(text);
    if (kept) return kept;
    if (this.texts.size >= MOST_KEPT_TEXTS) {
      for (const old of this.texts.values()) this.screen.dropTexture(old);
      this.texts.clear();
    }
    const c = this.context2d;
    c.font = FONT;
    const lines = text.split('\n');
    const metrics = c.measureText('Ág');
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent || 15);
    const descent = Math.ceil(metrics.fontBoundingBoxDescent || 4);
    const lineHeight = ascent + descent;
    const width = Math.max(1, ...lines.map((line) => Math.ceil(c.measureText(line).width)));
    const height = lineHeight * lines.length;
    this.canvas.width = width;
    this.canvas.height = height;
    c.clearRect(0, 0, width, height);
    c.font = FONT;
    c.fillStyle = '#fff';
    c.textBaseline = 'alphabetic';
    lines.forEach((line, i) => c.fillText(line, 0, i * lineHeight + ascent));
    const pixels = c.getImageData(0, 0, width, height).data;
    kept = this.screen.makeTexture(width, height, new Uint8Array(pixels.buffer));
    this.texts.set(text, kept);
    return kept;
  }
}

// Loads the game's font file as the page's web font.
export async function loadFont(url) {
  const face = new FontFace('DejaVu Sans Bold Game', `url(${url})`);
  await face.load();
  document.fonts.add(face);
}
