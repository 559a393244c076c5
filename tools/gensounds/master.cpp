// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "master.h"

#include <algorithm>

#include "loudness.h"

namespace gs {
namespace {

enum class Measure { Integrated, Loudest };

double LoudnessOf(const Stereo& s, Measure how) {
    const ChannelView ch = {&s.l, &s.r};
    return how == Measure::Integrated ? IntegratedLoudness(ch, kRate) : MaxMomentaryLoudness(ch, kRate);
}

double TruePeakOf(const Stereo& s) { return TruePeakDb(ChannelView{&s.l, &s.r}); }

// Gain to the target, then, if the true peak passes the ceiling, the limiter
// shaves the peaks and the gain is set again (the shaving costs a little
// loudness); a few rounds settle it. Should the peaks still not fit, the
// ceiling wins over the loudness.
Levelled Level(Stereo& s, double target, double ceiling, Measure how, bool loop) {
    Levelled r;
    double now = LoudnessOf(s, how);
    if (now < -150.0) return r;
    for (int round = 0; round < 5; ++round) {
        Scale(s, DbToGain(target - now));
        now = target;
        r.truePeakDb = TruePeakOf(s);
        if (r.truePeakDb <= ceiling) break;
        // Sample peaks a little under the ceiling leave room for the peaks
        // between samples.
        Limit(s, DbToGain(ceiling - 0.3 - 0.2 * round), loop);
        now = LoudnessOf(s, how);
        r.truePeakDb = TruePeakOf(s);
    }
    if (r.truePeakDb > ceiling) {
        Scale(s, DbToGain(ceiling - r.truePeakDb));
        now += ceiling - r.truePeakDb;
        r.truePeakDb = ceiling;
    }
    r.lufs = now;
    return r;
}

}  // namespace

Levelled LevelMusic(Stereo& s, double targetLufs, double ceilingDbtp) {
    return Level(s, targetLufs, ceilingDbtp, Measure::Integrated, true);
}

Levelled LevelEffect(Mono& m, double targetLufs, double ceilingDbtp) {
    Stereo s(0);
    s.l = m;
    s.r = m;
    Levelled r = Level(s, targetLufs, ceilingDbtp, Measure::Loudest, false);
    m = std::move(s.l);
    RemoveMean(m);
    return r;
}

Levelled LevelEffect(Stereo& s, double targetLufs, double ceilingDbtp) {
    Levelled r = Level(s, targetLufs, ceilingDbtp, Measure::Loudest, false);
    RemoveMean(s.l);
    RemoveMean(s.r);
    return r;
}

}  // namespace gs
