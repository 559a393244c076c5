// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files the game keeps between visits (the best score, the key
// configuration) and the settings panel's volumes, in the page's
// localStorage. A stored value that cannot be read is not used: it is moved
// aside under a name of its own and the page says so.

const FILE_PREFIX = 'hazelnook:file:';
const SET_ASIDE_PREFIX = 'hazelnook:set-aside:';
const VOLUMES = 'hazelnook:volumes';
export const KEPT_FILES = ['data/playData.dat', 'key_config.ini'];

function encode(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function decode(text) {
  const raw = atob(text);  // throws on anything but base64
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

function setAside(key, value, problems, what) {
  const aside = SET_ASIDE_PREFIX + key + ':' + new Date().toISOString();
  try {
    localStorage.setItem(aside, value);
    localStorage.removeItem(key);
    problems.push(`The saved ${what} could not be read, so it is not used; it was kept in this browser's storage as "${aside}".`);
  } catch (error) {
    problems.push(`The saved ${what} could not be read, so it is not used (it is left where it was).`);
  }
}

// The kept files into tree; what could not be read is added to problems.
export function restoreFiles(tree, problems) {
  for (const path of KEPT_FILES) {
    let value = null;
    try { value = localStorage.getItem(FILE_PREFIX + path); } catch (error) { return; }
    if (value === null) continue;
    try {
      tree.write(path, decode(value));
    } catch (error) {
      setAside(FILE_PREFIX + path, value, problems, `file ${path}`);
    }
  }
}

// Called by the file tree whenever a file changes.
export function keepFile(path, bytes, problems) {
  if (!KEPT_FILES.includes(path)) return;
  try {
    if (bytes) localStorage.setItem(FILE_PREFIX + path, encode(bytes));
    else localStorage.removeItem(FILE_PREFIX + path);
  } catch (error) {
    problems(`The browser did not let the page keep ${path} (${error.message}).`);
  }
}

export function storedFile(path) {
  try {
    const value = localStorage.getItem(FILE_PREFIX + path);
    return value === null ? null : decode(value);
  } catch (error) {
    return null;
  }
}

// The player's volumes, 0..100 each.
export function readVolumes(problems) {
  const volumes = { music: 100, effects: 100 };
  let value = null;
  try { value = localStorage.getItem(VOLUMES); } catch (error) { return volumes; }
  if (value === null) return volumes;
  try {
    const stored = JSON.parse(value);
    for (const name of ['music', 'effects'])
      if (!Number.isInteger(stored[name]) || stored[name] < 0 || stored[name] > 100) throw new Error(name);
    volumes.music = stored.music;
    volumes.effects = stored.effects;
  } catch (error) {
    setAside(VOLUMES, value, problems, 'volume settings');
  }
  return volumes;
}

export function writeVolumes(volumes) {
  try { localStorage.setItem(VOLUMES, JSON.stringify(volumes)); } catch (error) { /* kept for this visit only */ }
}
