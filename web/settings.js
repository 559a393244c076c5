// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings panel: the play keys (written to key_config.ini, which the
// game reads when it starts) and the music and effects volumes (at once).
import { KEY_CODES } from './kit/keys.js';
import { keepFile, writeVolumes } from './kit/storage.js';

// key_config.ini's keys, in its order, with what they do.
const PLAY_KEYS = [
  ['KEY_SWAP', 'Swap'], ['KEY_PAUSE', 'Pause'], ['KEY_MOVE_LEFT', 'Left'],
  ['KEY_MOVE_RIGHT', 'Right'], ['KEY_MOVE_UP', 'Up'], ['KEY_MOVE_DOWN', 'Down'],
];
const HEADING = 'Hazelnook key configuration (DirectInput key codes)';
const WEB_NAME_OF = Object.fromEntries(Object.entries(KEY_CODES).map(([name, code]) => [code, name]));

function readBindings(tree) {
  const bindings = {};
  const file = tree.read('key_config.ini');
  if (!file) return bindings;
  for (const line of new TextDecoder().decode(file).split(/\r?\n/)) {
    const match = /^(KEY_[A-Z_]+)=(\d+)$/.exec(line.trim());
    if (match) bindings[match[1]] = Number(match[2]);
  }
  return bindings;
}

export function openSettings({ tree, volumes, sound, input, say }) {
  const panel = document.getElementById('settings');
  panel.hidden = false;
  const bindings = readBindings(tree);
  const keyList = panel.querySelector('#play-keys');
  keyList.replaceChildren();
  for (const [name, label] of PLAY_KEYS) {
    const row = document.createElement('label');
    const button = document.createElement('button');
    const show = () => { button.textContent = WEB_NAME_OF[bindings[name]] || `code ${bindings[name] ?? '?'}`; };
    show();
    button.addEventListener('click', () => {
      button.textContent = 'press a key…';
      input.capture = (event) => {
        const code = KEY_CODES[event.code];
        if (code !== undefined) bindings[name] = code;
        show();
      };
    });
    row.append(`${label} `, button);
    keyList.append(row);
  }
  const capture = (event) => {
    if (!input.capture) return;
    event.preventDefault();
    event.stopPropagation();
    const take = input.capture;
    input.capture = null;
    take(event);
  };
  window.addEventListener('keydown', capture, { capture: true });
  for (const which of ['music', 'effects']) {
    const slider = panel.querySelector(`#${which}-volume`);
    slider.value = volumes[which];
    slider.oninput = () => {
      volumes[which] = Number(slider.value);
      writeVolumes(volumes);
      sound.volumesChanged();
    };
  }
  panel.querySelector('#close-settings').onclick = () => {
    window.removeEventListener('keydown', capture, { capture: true });
    input.capture = null;
    const lines = [HEADING, ...PLAY_KEYS.filter(([name]) => bindings[name] !== undefined)
      .map(([name]) => `${name}=${bindings[name]}`)];
    const file = new TextEncoder().encode(lines.join('\n') + '\n');
    tree.write('key_config.ini', file);
    keepFile('key_config.ini', file, say);
    panel.hidden = true;
    say('The play keys are saved; the game takes them when the page is next loaded.');
  };
}
