// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's screen in WebGL2: a 640 x 480 back buffer the game draws into
// (pictures, rectangles and lettering, under the draw state: blend mode and
// value, brightness, filter), shown letterboxed on the page's canvas at the
// largest scale that fits, whole-number scales with nearest sampling.

export const WIDTH = 640, HEIGHT = 480;
const BLEND = { NONE: 0, ALPHA: 1, ADD: 2, INVERT: 10 };
const FLOATS = 9;  // x, y, u, v, red, green, blue, alpha, inverted
const MOST_QUADS = 4096;
const MOST_PARTS = 512;  // scaled parts of turned pictures kept

const DRAW_VERTEX = `#version 300 es
in vec2 position; in vec2 uv; in vec4 tint; in float inverted;
out vec2 place; out vec4 colour; out float invert;
void main() {
  place = uv; colour = tint; invert = inverted;
  gl_Position = vec4(position.x / 320.0 - 1.0, 1.0 - position.y / 240.0, 0.0, 1.0);
}`;
const DRAW_FRAGMENT = `#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 place; in vec4 colour; in float invert;
out vec4 result;
void main() {
  // look 2 and 3: a turned picture, which shows only where all four of its
  // texels around the sample are inside it (as the desktop's turn draws).
  float look = floor(invert + 0.5);
  if (look >= 2.0) {
    vec2 at = place * vec2(textureSize(picture, 0));
    if (any(lessThan(at, vec2(0.5))) || any(greaterThanEqual(at, vec2(textureSize(picture, 0)) - 0.5))) discard;
    look -= 2.0;
  }
  vec4 c = texture(picture, place);
  if (look > 0.5) c.rgb = 1.0 - c.rgb;
  result = vec4(c.rgb * colour.rgb, c.a * colour.a);
}`;
// A decoded picture made clear where it is of the transparent colour or wholly
// clear (its pixels all zero there), drawn texel for texel.
const KEY_FRAGMENT = `#version 300 es
precision highp float;
uniform sampler2D screen; uniform vec3 key; in vec2 place; out vec4 result;
void main() {
  vec4 c = texelFetch(screen, ivec2(gl_FragCoord.xy), 0);
  vec3 d = abs(floor(c.rgb * 255.0 + 0.5) - key);
  result = (c.a == 0.0 || (d.r + d.g + d.b) < 0.5) ? vec4(0.0) : c;
}`;
const SHOW_VERTEX = `#version 300 es
in vec2 corner; out vec2 place;
void main() { place = vec2((corner.x + 1.0) / 2.0, (corner.y + 1.0) / 2.0); gl_Position = vec4(corner, 0.0, 1.0); }`;
const SHOW_FRAGMENT = `#version 300 es
precision mediump float;
uniform sampler2D screen; in vec2 place; out vec4 result;
void main() { result = vec4(texture(screen, place).rgb, 1.0); }`;

function compile(gl, vertex, fragment) {
  const program = gl.createProgram();
  for (const [type, source] of [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]]) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
    gl.attachShader(program, shader);
  }
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
  return program;
}

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    const gl = this.gl = canvas.getContext('webgl2', { alpha: false, antialias: false, depth: false,
      preserveDrawingBuffer: true, premultipliedAlpha: false });
    if (!gl) throw new Error('This browser offers no WebGL2, which the game draws with.');
    this.drawProgram = compile(gl, DRAW_VERTEX, DRAW_FRAGMENT);
    this.showProgram = compile(gl, SHOW_VERTEX, SHOW_FRAGMENT);
    this.keyProgram = compile(gl, SHOW_VERTEX, KEY_FRAGMENT);
    this.vertices = new Float32Array(MOST_QUADS * 6 * FLOATS);
    this.count = 0;  // vertices waiting
    this.drawArray = gl.createVertexArray();
    gl.bindVertexArray(this.drawArray);
    this.drawBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, this.drawBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, this.vertices.byteLength, gl.DYNAMIC_DRAW);
    const attribute = (name, size, offset) => {
      const at = gl.getAttribLocation(this.drawProgram, name);
      gl.enableVertexAttribArray(at);
      gl.vertexAttribPointer(at, size, gl.FLOAT, false, FLOATS * 4, offset * 4);
    };
    attribute('position', 2, 0);
    attribute('uv', 2, 2);
    attribute('tint', 4, 4);
    attribute('inverted', 1, 8);
    this.showArray = gl.createVertexArray();
    gl.bindVertexArray(this.showArray);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    const corner = gl.getAttribLocation(this.showProgram, 'corner');
    gl.enableVertexAttribArray(corner);
    gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 8, 0);

    this.back = this.makeTexture(WIDTH, HEIGHT, null);
    this.frame = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, this.frame);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, this.back.texture, 0);
    this.white = this.makeTexture(1, 1, new Uint8Array([255, 255, 255, 255]));

    this.filter = 1;
    this.blendMode = BLEND.NONE;
    this.blendValue = 255;
    this.brightness = [255, 255, 255];
    this.batch = null;  // what the waiting vertices are drawn with
    this.partPictures = new Set();
    this.partCount = 0;
    // Set while a pass runs whose frame nobody sees (a fast replay between
    // the frames it shows): its drawing is left out.
    this.skipping = false;
    this.clear();
  }

  // A texture of width x height from pixels (RGBA bytes, not premultiplied),
  // an ImageBitmap, a canvas, or nothing.
  makeTexture(width, height, pixels) {
    const gl = this.gl;
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    if (pixels && !(pixels instanceof Uint8Array))
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    else gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    for (const [name, value] of [[gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE],
      [gl.TEXTURE_MIN_FILTER, gl.NEAREST], [gl.TEXTURE_MAG_FILTER, gl.NEAREST]])
      gl.texParameteri(gl.TEXTURE_2D, name, value);
    return { texture, width, height, linear: false };
  }

  // A texture of a decoded picture (ImageBitmap), with the transparent
  // colour key (0xRRGGBB) made clear.
  makeKeyedTexture(bitmap, key) {
    this.flush();
    const gl = this.gl, width = bitmap.width, height = bitmap.height;
    const decoded = this.makeTexture(width, height, bitmap);
    const keyed = this.makeTexture(width, height, null);
    const frame = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, frame);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, keyed.texture, 0);
    gl.viewport(0, 0, width, height);
    gl.disable(gl.BLEND);
    gl.useProgram(this.keyProgram);
    gl.uniform3f(gl.getUniformLocation(this.keyProgram, 'key'), (key >>> 16) & 255, (key >>> 8) & 255, key & 255);
    gl.bindVertexArray(this.showArray);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, decoded.texture);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    gl.bindFramebuffer(gl.FRAMEBUFFER, this.frame);
    gl.deleteFramebuffer(frame);
    gl.deleteTexture(decoded.texture);
    return keyed;
  }

  dropTexture(picture) { this.gl.deleteTexture(picture.texture); }

  // The draw state (kit calls SetDrawFilter, SetDrawBlend, SetDrawBrightness).
  setFilter(mode) { this.filter = mode; }
  setBlend(mode, value) { this.blendMode = mode; this.blendValue = value; }
  setBrightness(red, green, blue) {
    const clamp = (v) => Math.min(255, Math.max(0, v));
    this.brightness = [clamp(red), clamp(green), clamp(blue)];
  }

  // How a draw mixes: 'none', 'blend' or 'add', its opacity and whether its
  // colours are inverted; null when it leaves the screen as it was.
  mix(unblended) {
    const value = Math.min(255, Math.max(0, this.blendValue));
    switch (this.blendMode) {
      case BLEND.ALPHA: return value <= 0 ? null : { blend: 'blend', alpha: value, inverted: false };
      case BLEND.ADD: return value <= 0 ? null : { blend: 'add', alpha: value, inverted: false };
      case BLEND.INVERT: return value <= 0 ? null : { blend: 'blend', alpha: value, inverted: true };
      default: return { blend: unblended, alpha: 255, inverted: false };
    }
  }

  clear() {
    if (this.skipping) return;
    this.flush();
    const gl = this.gl;
    gl.bindFramebuffer(gl.FRAMEBUFFER, this.frame);
    gl.viewport(0, 0, WIDTH, HEIGHT);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  // Part (sx, sy, sw, sh) of picture on the box (x, y, w, h), turned by
  // radians clockwise about the box's centre, mirrored by flip (1 across, 2 down).
  drawPicture(picture, sx, sy, sw, sh, x, y, w, h, radians, flip, transparent) {
    const mix = this.mix(transparent ? 'blend' : 'none');
    if (!mix || !picture || this.skipping) return;
    // The desktop's renderer places every draw on whole pixels, its corner and
    // size cut toward zero, and turns (or mirrors) a picture in two steps: the
    // part scaled to its size on the screen, then that turned about the centre.
    const halfW = w / 2, halfH = h / 2;
    x = Math.trunc(x); y = Math.trunc(y); w = Math.trunc(w); h = Math.trunc(h);
    if (w <= 0 || h <= 0) return;
    if (radians !== 0 || flip !== 0) {
      this.drawTurned(picture, sx, sy, sw, sh, x, y, w, h, halfW, halfH, radians, flip, mix);
      return;
    }
    const [r, g, b] = this.brightness;
    const tint = [r / 255, g / 255, b / 255, mix.alpha / 255];
    let u1 = sx / picture.width, u2 = (sx + sw) / picture.width;
    let v1 = sy / picture.height, v2 = (sy + sh) / picture.height;
    if (flip & 1) [u1, u2] = [u2, u1];
    if (flip & 2) [v1, v2] = [v2, v1];
    // Linear sampling of a picture drawn at its own size on whole pixels gives
    // its own pixels: nearest sampling is the same and needs no neighbours.
    const plain = radians === 0 && w === sw && h === sh && x === Math.floor(x) && y === Math.floor(y);
    const linear = this.filter !== 0 && !plain;
    this.use(picture, mix.blend, linear);
    const cx = x + w / 2, cy = y + h / 2, cos = Math.cos(radians), sin = Math.sin(radians);
    const at = (dx, dy) => [cx + dx * cos - dy * sin, cy + dx * sin + dy * cos];
    this.quad(at(-w / 2, -h / 2), at(w / 2, -h / 2), at(-w / 2, h / 2), at(w / 2, h / 2),
      u1, v1, u2, v2, tint, mix.inverted);
  }

  // A picture's part scaled to w x h, kept for the frames that draw it so again.
  scaledPart(picture, sx, sy, sw, sh, w, h, linear) {
    const key = [sx, sy, sw, sh, w, h, linear].join(',');
    picture.parts = picture.parts || new Map();
    let part = picture.parts.get(key);
    if (part) return part;
    if (this.partCount >= MOST_PARTS) this.dropParts();
    part = this.makeTexture(w, h, null);
    this.flush();
    const gl = this.gl;
    const frame = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, frame);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, part.texture, 0);
    gl.clearColor(0, 0, 0, 0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    // Drawn into the part's own picture, whose rows run the other way up.
    const saved = this.batch;
    this.batch = { picture, blend: 'none', linear, target: { frame, width: w, height: h } };
    const u1 = sx / picture.width, u2 = (sx + sw) / picture.width;
    const v1 = sy / picture.height, v2 = (sy + sh) / picture.height;
    const scaleX = WIDTH / w, scaleY = HEIGHT / h;
    this.quad([0, HEIGHT], [w * scaleX, HEIGHT], [0, HEIGHT - h * scaleY], [w * scaleX, HEIGHT - h * scaleY],
      u1, v1, u2, v2, [1, 1, 1, 1], false);
    this.flush();
    this.batch = saved;
    gl.bindFramebuffer(gl.FRAMEBUFFER, this.frame);
    gl.deleteFramebuffer(frame);
    picture.parts.set(key, part);
    this.partPictures.add(picture);
    this.partCount++;
    return part;
  }

  dropParts() {
    for (const picture of this.partPictures) {
      for (const part of picture.parts.values()) this.gl.deleteTexture(part.texture);
      picture.parts.clear();
    }
    this.partPictures.clear();
    this.partCount = 0;
  }

  drawTurned(picture, sx, sy, sw, sh, x, y, w, h, halfW, halfH, radians, flip, mix) {
    const linear = this.filter !== 0;
    const part = this.scaledPart(picture, sx, sy, sw, sh, w, h, linear);
    const [r, g, b] = this.brightness;
    let u1 = 0, u2 = 1, v1 = 0, v2 = 1;
    if (flip & 1) [u1, u2] = [u2, u1];
    if (flip & 2) [v1, v2] = [v2, v1];
    this.use(part, mix.blend, linear);
    const cx = x + halfW, cy = y + halfH, cos = Math.cos(radians), sin = Math.sin(radians);
    const at = (px, py) => [cx + (px - halfW) * cos - (py - halfH) * sin, cy + (px - halfW) * sin + (py - halfH) * cos];
    this.quad(at(0, 0), at(w, 0), at(0, h), at(w, h), u1, v1, u2, v2,
      [r / 255, g / 255, b / 255, mix.alpha / 255], (mix.inverted ? 1 : 0) + (linear ? 2 : 0));
  }

  // A rectangle between the corners, filled or its outline one pixel wide.
  drawRect(x1, y1, x2, y2, color, filled) {
    const left = Math.min(x1, x2), top = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    if (w === 0 || h === 0 || this.skipping) return;
    const shape = this.shapeColour(color);
    if (!shape) return;
    let blend = shape.blend;
    if (blend === 'blend' && shape.alpha === 255) blend = 'none';
    this.use(this.white, blend, false);
    const box = (x, y, bw, bh) => this.quad([x, y], [x + bw, y], [x, y + bh], [x + bw, y + bh], 0, 0, 1, 1,
      [shape.red / 255, shape.green / 255, shape.blue / 255, shape.alpha / 255], false);
    if (filled) {
      box(left, top, w, h);
    } else {
      box(left, top, w, 1);
      if (h > 1) box(left, top + h - 1, w, 1);
      if (h > 2) {
        box(left, top + 1, 1, h - 2);
        if (w > 1) box(left + w - 1, top + 1, 1, h - 2);
      }
    }
  }

  // Lettering (a white picture with its coverage as alpha) at (x, y) in color.
  drawLettering(picture, x, y, color) {
    const shape = this.shapeColour(color);
    if (!shape || !picture || this.skipping) return;
    this.use(picture, shape.blend === 'none' ? 'blend' : shape.blend, false);
    const w = picture.width, h = picture.height;
    this.quad([x, y], [x + w, y], [x, y + h], [x + w, y + h], 0, 0, 1, 1,
      [shape.red / 255, shape.green / 255, shape.blue / 255, shape.alpha / 255], false);
  }

  // The colour of a plain shape or text: the brightness applied in whole
  // levels, inverted under the invert mode.
  shapeColour(color) {
    const mix = this.mix('none');
    if (!mix) return null;
    const [br, bg, bb] = this.brightness;
    let red = Math.floor(((color >>> 16) & 255) * br / 255);
    let green = Math.floor(((color >>> 8) & 255) * bg / 255);
    let blue = Math.floor((color & 255) * bb / 255);
    if (mix.inverted) [red, green, blue] = [255 - red, 255 - green, 255 - blue];
    return { red, green, blue, alpha: mix.alpha, blend: mix.blend };
  }

  use(picture, blend, linear) {
    const batch = this.batch;
    if (batch && batch.picture === picture && batch.blend === blend && batch.linear === linear &&
        this.count + 6 <= MOST_QUADS * 6) return;
    this.flush();
    this.batch = { picture, blend, linear };
  }

  quad(topLeft, topRight, bottomLeft, bottomRight, u1, v1, u2, v2, tint, inverted) {
    const put = (corner, u, v) => {
      const at = this.count++ * FLOATS, f = this.vertices;
      f[at] = corner[0]; f[at + 1] = corner[1]; f[at + 2] = u; f[at + 3] = v;
      f[at + 4] = tint[0]; f[at + 5] = tint[1]; f[at + 6] = tint[2]; f[at + 7] = tint[3];
      f[at + 8] = typeof inverted === 'number' ? inverted : inverted ? 1 : 0;
    };
    put(topLeft, u1, v1); put(topRight, u2, v1); put(bottomLeft, u1, v2);
    put(topRight, u2, v1); put(bottomRight, u2, v2); put(bottomLeft, u1, v2);
  }

  flush() {
    if (!this.batch || this.count === 0) { this.count = 0; return; }
    const gl = this.gl, { picture, blend, linear, target } = this.batch;
    gl.bindFramebuffer(gl.FRAMEBUFFER, target ? target.frame : this.frame);
    if (target) gl.viewport(0, 0, target.width, target.height);
    else gl.viewport(0, 0, WIDTH, HEIGHT);
    gl.useProgram(this.drawProgram);
    gl.bindVertexArray(this.drawArray);
    gl.bindBuffer(gl.ARRAY_BUFFER, this.drawBuffer);
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, this.vertices, 0, this.count * FLOATS);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, picture.texture);
    if (picture.linear !== linear) {
      const mode = linear ? gl.LINEAR : gl.NEAREST;
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, mode);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, mode);
      picture.linear = linear;
    }
    if (blend === 'none') {
      gl.disable(gl.BLEND);
    } else {
      gl.enable(gl.BLEND);
      gl.blendEquation(gl.FUNC_ADD);
      if (blend === 'add') gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE, gl.ZERO, gl.ONE);
      else gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    }
    gl.drawArrays(gl.TRIANGLES, 0, this.count);
    this.count = 0;
  }

  // Shows the back buffer on the canvas, letterboxed.
  show() {
    this.flush();
    const gl = this.gl, canvas = this.canvas;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    const scale = Math.min(width / WIDTH, height / HEIGHT);
    const whole = scale >= 1 ? Math.floor(scale) : scale;
    // Whole-number scales stay crisp; between them the picture is smoothed.
    const shown = scale >= 1 && scale - whole < 0.001 ? whole : scale;
    const w = Math.round(WIDTH * shown), h = Math.round(HEIGHT * shown);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.viewport(0, 0, width, height);
    gl.disable(gl.BLEND);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.viewport(Math.floor((width - w) / 2), Math.floor((height - h) / 2), w, h);
    gl.useProgram(this.showProgram);
    gl.bindVertexArray(this.showArray);
    gl.bindTexture(gl.TEXTURE_2D, this.back.texture);
    const mode = Number.isInteger(shown) ? gl.NEAREST : gl.LINEAR;
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, mode);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, mode);
    this.back.linear = mode === gl.LINEAR;
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  }

  // Whether the box (corners in either order) leaves nothing of the screen.
  isEmptyBox(x1, y1, x2, y2) {
    const { w, h } = onScreen(x1, y1, x2, y2);
    return w <= 0 || h <= 0;
  }

  // The back buffer's box as a 24-bit BMP file (rows bottom up, as BMP keeps them).
  saveBmp(x1, y1, x2, y2) {
    this.flush();
    if (this.isEmptyBox(x1, y1, x2, y2)) return null;
    const { left, top, w, h } = onScreen(x1, y1, x2, y2);
    const bottom = top + h;
    const gl = this.gl;
    gl.bindFramebuffer(gl.FRAMEBUFFER, this.frame);
    const pixels = new Uint8Array(w * h * 4);
    // The back buffer's row 0 is the screen's bottom row.
    gl.readPixels(left, HEIGHT - bottom, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    const rowBytes = (w * 3 + 3) & ~3, size = 54 + rowBytes * h;
    const file = new Uint8Array(size), v = new DataView(file.buffer);
    file[0] = 66; file[1] = 77;
    v.setUint32(2, size, true); v.setUint32(10, 54, true); v.setUint32(14, 40, true);
    v.setInt32(18, w, true); v.setInt32(22, h, true); v.setUint16(26, 1, true); v.setUint16(28, 24, true);
    v.setUint32(34, rowBytes * h, true);
    for (let row = 0; row < h; ++row)
      for (let x = 0; x < w; ++x) {
        const from = (row * w + x) * 4, to = 54 + row * rowBytes + x * 3;
        file[to] = pixels[from + 2]; file[to + 1] = pixels[from + 1]; file[to + 2] = pixels[from];
      }
    return file;
  }
}

// The part of the box with corners (x1, y1) and (x2, y2) on the screen.
function onScreen(x1, y1, x2, y2) {
  const left = Math.max(0, Math.min(x1, x2)), right = Math.min(WIDTH, Math.max(x1, x2));
  const top = Math.max(0, Math.min(y1, y2)), bottom = Math.min(HEIGHT, Math.max(y1, y2));
  return { left, top, w: right - left, h: bottom - top };
}
