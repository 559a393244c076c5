// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sounds in Web Audio: effects, and music (what the game plays looped, one
// piece at a time), each at the gain the module gives (the kit's volume
// curve) times the player's volume for it. The browser lets sound start only
// after the player's first key press: music asked for before then starts then.
// Decoding every sound at once would hold the first frame back for seconds:
// until it is shown only the music asked for is decoded, then the rest one at
// a time, a sound asked for first. The sounds the title does not need come
// after the game has started (toCome, then arrived); an effect the game plays
// before it is here and decoded holds the pass (game.js) rather than being
// lost.

export class Sound {
  constructor(volumes) {
    this.volumes = volumes;  // { music, effects }: 0..100
    this.context = null;
    this.sounds = [];  // { buffer, gain (kit), playing: [{source, node}], looped }
    this.music = null;  // the sound playing looped
    this.line = [];  // sounds waiting for their decoding, the next first
    this.decoding = false;
    this.inBackground = false;
    this.available = typeof AudioContext === 'function';  // false: no sound in this browser
    this.resumeAsked = false;
  }

  // Web Audio starts here, once the first frame is shown: making its context
  // takes a good part of a second on a slow machine. Sounds loaded before
  // wait; effects played before are not heard (nothing can be yet).
  open() {
    if (this.context || !this.available) return;
    try {
      this.context = new AudioContext();
    } catch (error) {
      this.available = false;
      for (const sound of this.sounds) sound.finish();
      this.line = [];
      return;
    }
    if (this.resumeAsked) this.resume();
    this.decodeNext();
  }

  resume() {
    this.resumeAsked = true;
    if (this.context && this.context.state !== 'running') this.context.resume();
  }
  running() { return this.context && this.context.state === 'running'; }

  load(bytes) {
    const number = this.add(bytes);
    if (this.available) this.line.push(this.sounds[number]);
    return number;
  }

  // A sound whose bytes come later (arrived).
  toCome() {
    const number = this.add(null);
    this.sounds[number].toCome = true;
    return number;
  }

  // Whether the sound waits for its bytes (toCome, not arrived yet).
  waitsForBytes(number) { return !!(this.sounds[number] && this.sounds[number].toCome); }

  // The bytes of a sound given by toCome; empty: they could not be had.
  arrived(number, bytes) {
    const sound = this.sounds[number];
    if (!sound || !sound.toCome) return;
    sound.toCome = false;
    if (!bytes.length || !this.available) {
      sound.finish();
      return;
    }
    sound.bytes = bytes;
    this.line.push(sound);
    this.decodeNext();
  }

  add(bytes) {
    const sound = { buffer: null, gain: 1, playing: [], looped: false, wanted: false, asked: false, bytes, ready: false,
      toCome: false };
    sound.done = new Promise((resolve) => { sound.finish = () => { sound.ready = true; resolve(); }; });
    if (!this.available) sound.finish();
    this.sounds.push(sound);
    return this.sounds.length - 1;
  }

  // Whether an effect played now would sound: it is decoded (or never will
  // be), or nothing sounds yet.
  playable(number) {
    const sound = this.sounds[number];
    return !sound || sound.ready || !this.running();
  }

  // Resolves once the sound is decoded (or failed); its decoding goes first.
  need(number) {
    const sound = this.sounds[number];
    if (!sound) return Promise.resolve();
    sound.asked = true;
    this.decodeNext();
    return sound.done;
  }

  // The sounds not asked for yet, from now on.
  decodeTheRest() {
    this.inBackground = true;
    this.decodeNext();
  }

  decodeNext() {
    if (this.decoding || !this.context) return;
    const next = this.line.find((sound) => sound.wanted || sound.asked) || (this.inBackground ? this.line[0] : null);
    if (!next) return;
    this.line.splice(this.line.indexOf(next), 1);
    this.decoding = true;
    const bytes = next.bytes;
    next.bytes = null;
    const done = () => {
      next.finish();
      this.decoding = false;
      this.decodeNext();
    };
    this.context.decodeAudioData(bytes.buffer).then((buffer) => {
      next.buffer = buffer;
      if (next.wanted) this.start(next);
      done();
    }, done);
  }

  playedGain(sound) {
    const percent = sound.looped ? this.volumes.music : this.volumes.effects;
    return sound.gain * Math.min(100, Math.max(0, percent)) / 100;
  }

  setVolume(number, gain) {
    const sound = this.sounds[number];
    if (!sound) return;
    sound.gain = gain;
    this.refreshGains(sound);
  }

  refreshGains(sound) {
    for (const { node } of sound.playing) node.gain.value = this.playedGain(sound);
  }

  // The player changed a volume in the settings.
  volumesChanged() { for (const sound of this.sounds) this.refreshGains(sound); }

  play(number, loop) {
    const sound = this.sounds[number];
    if (!sound || !this.available) return;
    sound.looped = !!loop;
    if (loop) {
      if (this.music && this.music !== sound) this.stop(this.sounds.indexOf(this.music));
      this.music = sound;
      this.stopSources(sound);
      sound.wanted = true;
      if (sound.buffer) this.start(sound);
      else this.decodeNext();
      return;
    }
    // Effects before the first key press would all sound at once then: skipped.
    if (!sound.buffer || !this.running()) return;
    this.start(sound);
  }

  start(sound) {
    const source = this.context.createBufferSource();
    source.buffer = sound.buffer;
    source.loop = sound.looped;
    const node = this.context.createGain();
    node.gain.value = this.playedGain(sound);
    source.connect(node).connect(this.context.destination);
    const entry = { source, node };
    sound.playing.push(entry);
    source.onended = () => { sound.playing = sound.playing.filter((e) => e !== entry); };
    source.start();
  }

  stopSources(sound) {
    for (const { source } of sound.playing) {
      try { source.stop(); } catch (error) { /* not started */ }
    }
    sound.playing = [];
  }

  stop(number) {
    const sound = this.sounds[number];
    if (!sound) return;
    sound.wanted = false;
    if (this.music === sound) this.music = null;
    this.stopSources(sound);
  }
}
