// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The voices of the sound set: pitched instruments and drums, each rendered
// as one mono note (its release tail included) for the sequencer or an effect
// to place.
#pragma once

#include <cstdint>

#include "synth.h"

namespace gs {

enum class Instr {
    Flute,       // breathy sine with delayed vibrato
    Pluck,       // harp-like: saw and pulse through a closing filter
    ChipLead,    // soft pulse lead
    Bell,        // FM bell, long ring
    Glock,       // glockenspiel / celesta
    EPiano,      // FM electric piano
    Pad,         // detuned saws, slow swell
    Strings,     // brighter pad with vibrato
    Brass,       // saws with a filter bite
    Organ,       // drawbar sines
    Choir,       // formant "aah"
    SubBass,     // round sine bass
    PluckBass,   // short filtered saw bass
};

enum class Drum { Kick, Snare, Clap, HatClosed, HatOpen, Shaker, SleighBells, Tom, Timpani, Crash };

// hz: pitch; hold: seconds the key is held; vel: 0..1. The seed picks the
// noise of breathy or noisy voices.
Mono RenderNote(Instr ins, double hz, double hold, double vel, uint64_t seed);
Mono RenderDrum(Drum d, double vel, uint64_t seed);

// A short bird call: a few chirps or a trill, high and bright.
Mono RenderBirdCall(Rng& rng);

}  // namespace gs
