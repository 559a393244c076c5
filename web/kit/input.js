// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard (by the desktop's DirectInput codes, keys.js), the first
// gamepad (the desktop's mapping: d-pad or left stick, the lower face button,
// Start) and the page losing the focus.
import { KEY_CODES } from './keys.js';

const PAD = { UP: 1, DOWN: 2, LEFT: 4, RIGHT: 8, SOUTH: 16, START: 32 };
// The desktop's stick threshold, 16000 of 32767.
const STICK_THRESHOLD = 16000 / 32767;
// Standard gamepad buttons: south, start, d-pad up, down, left, right.
const STANDARD = { SOUTH: 0, START: 9, UP: 12, DOWN: 13, LEFT: 14, RIGHT: 15 };

export class Input {
  constructor(target, fullScreen) {
    this.down = new Uint8Array(256);
    this.focusLost = false;
    this.firstKey = [];  // called once, at the first key press
    this.capture = null;  // the settings panel taking the next key
    target.addEventListener('keydown', (event) => {
      if (this.capture) return;
      if (event.key === 'Enter' && event.altKey) {
        fullScreen();
        event.preventDefault();
        return;
      }
      const code = KEY_CODES[event.code];
      if (code === undefined) return;
      this.down[code] = 1;
      event.preventDefault();
      for (const call of this.firstKey.splice(0)) call();
    });
    target.addEventListener('keyup', (event) => {
      const code = KEY_CODES[event.code];
      if (code !== undefined) this.down[code] = 0;
    });
    const lose = () => {
      this.focusLost = true;
      this.down.fill(0);
    };
    window.addEventListener('blur', lose);
    document.addEventListener('visibilitychange', () => { if (document.hidden) lose(); });
  }

  takeFocusLoss() {
    const lost = this.focusLost;
    this.focusLost = false;
    return lost ? 1 : 0;
  }

  padButtons() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const pad = Array.from(pads).find((p) => p && p.connected);
    if (!pad) return 0;
    const pressed = (i) => pad.buttons[i] && pad.buttons[i].pressed;
    let buttons = 0;
    if (pad.mapping === 'standard') {
      for (const name of ['UP', 'DOWN', 'LEFT', 'RIGHT', 'SOUTH', 'START'])
        if (pressed(STANDARD[name])) buttons |= PAD[name];
    } else if (pressed(0)) {
      buttons |= PAD.SOUTH;
    }
    const x = pad.axes[0] || 0, y = pad.axes[1] || 0;
    if (x <= -STICK_THRESHOLD) buttons |= PAD.LEFT;
    if (x >= STICK_THRESHOLD) buttons |= PAD.RIGHT;
    if (y <= -STICK_THRESHOLD) buttons |= PAD.UP;
    if (y >= STICK_THRESHOLD) buttons |= PAD.DOWN;
    return buttons;
  }
}
