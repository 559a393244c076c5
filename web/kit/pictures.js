// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures decoded by the browser from their files' bytes, made transparent
// where they are of the transparent colour (or wholly clear), as textures of
// the screen; and the game's lettering, DejaVu Sans Bold at 16 pixels to the
// em, as white textures kept by their text.

const FONT = 'bold 16px "DejaVu Sans Bold Game"';
const MOST_KEPT_TEXTS = 256;

export class Pictures {
  constructor(screen) {
    this.screen = screen;
    this.list = [];  // a picture's number -> its texture (null until decoded)
    this.pending = [];  // decodings not yet done
    this.uploadMs = 0;  // main-thread time making the textures
    this.failed = [];  // names of files the browser could not decode
    this.texts = new Map();
    this.canvas = document.createElement('canvas');
    this.context2d = this.canvas.getContext('2d', { willReadFrequently: true });
  }

  load(bytes, width, height, key) {
    const number = this.list.length;
    this.list.push(null);
    const blob = new Blob([bytes.slice()], { type: 'image/png' });
    const decoding = createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
      .then((bitmap) => {
        const before = performance.now();
        this.list[number] = this.screen.makeKeyedTexture(bitmap, key);
        this.uploadMs += performance.now() - before;
        bitmap.close();
      }, () => { this.failed.push(number); });
    this.pending.push(decoding);
    return number;
  }

  // Resolves once every picture asked for so far is decoded (or failed).
  ready() {
    const waiting = this.pending;
    this.pending = [];
    return Promise.all(waiting);
  }

  get(number) { return this.list[number] || null; }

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
