// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The last step of every sound: bringing it to the loudness the level plan
// asks for, with its true peak kept under a ceiling.
#pragma once

#include "synth.h"

namespace gs {

struct Levelled {
    double lufs = 0.0;        // integrated (music) or loudest moment (effect)
    double truePeakDb = 0.0;  // dBTP
};

// Music: integrated loudness to `targetLufs`, limited around the loop.
Levelled LevelMusic(Stereo& s, double targetLufs, double ceilingDbtp);
// Effects: the loudest 400 ms to `targetLufs`, measured as the game plays it
// (a mono effect sounds on both sides).
Levelled LevelEffect(Mono& m, double targetLufs, double ceilingDbtp);
Levelled LevelEffect(Stereo& s, double targetLufs, double ceilingDbtp);

}  // namespace gs
