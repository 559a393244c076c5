// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects: short one-shots built from the synthesizer's parts, and
// the start jingle built with the sequencer.
#include <algorithm>
#include <cstdio>

#include "bell.h"
#include "encode.h"
#include "instruments.h"
#include "levels.h"
#include "loudness.h"
#include "master.h"
#include "song.h"
#include "sounds.h"

namespace gs {
namespace {

constexpr double kDt = 1.0 / kRate;
constexpr int kEffectKbps = 96;

// Highest true peak levelled to, a little under the plan's ceiling (an MP3
// is checked again once decoded).
constexpr double kWavCeilingDbtp = levels::kCeilingDbtp - 0.2;
constexpr double kMp3CeilingDbtp = levels::kCeilingDbtp - 0.7;

// Readies a one-shot for levelling: no DC, no click at either end. Its level
// is set from the level plan when it is written.
void Master(Mono& m) {
    DcBlock(m);
    FadeEdges(m, 0.001, 0.02);
    RemoveMean(m);
}

// A mono effect through a small room.
void Room(Mono& m, double wet, double size) {
    Stereo st(m.size() + Samples(0.6));
    for (size_t i = 0; i < m.size(); ++i) st.l[i] = st.r[i] = m[i];
    ReverbOnce(st, {size, 0.4, wet, 1.0});
    m.assign(st.size(), 0.0);
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5 * (st.l[i] + st.r[i]);
    // Trim the silent end of the tail.
    size_t end = m.size();
    const double floor = Peak(m) * 1e-3;
    while (end > 0 && std::fabs(m[end - 1]) < floor) --end;
    m.resize(end);
}

// The piece landing: a low thump with a woody knock on top.
Mono Thud() {
    Mono m(Samples(0.35), 0.0);
    Rng rng(21);
    Biquad lp = Biquad::LowPass(500.0, 0.7);
    double ph = 0.0, ph2 = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        ph += (48.0 + 90.0 * std::exp(-t * 30.0)) * kDt;
        ph2 += 190.0 * kDt;
        double body = std::sin(kTwoPi * ph) * std::exp(-t * 13.0);
        double knock = std::sin(kTwoPi * ph2) * std::exp(-t * 45.0) * 0.35;
        double dust = lp.Process(rng.Bipolar()) * std::exp(-t * 35.0) * 0.6;
        m[i] = body + knock + dust;
    }
    Master(m);
    return m;
}

// A soft pop.
Mono Pop() {
    Mono m(Samples(0.14), 0.0);
    double ph = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        ph += (420.0 + 500.0 * (1.0 - std::exp(-t * 60.0))) * kDt;
        m[i] = std::sin(kTwoPi * ph) * std::exp(-t * 32.0) * std::min(1.0, t / 0.002);
    }
    Master(m);
    return m;
}

// Ice forming: a quick frosty whoosh and a rising sparkle of glassy tones
// that ring on after it has settled.
Mono Freeze() {
    Mono m(Samples(0.9), 0.0);
    const auto& notes = bell::kFreezeNotes;
    for (int k = 0; k < 6; ++k) {
        Mono n = RenderNote(Instr::Bell, MidiToHz(notes[k]), 0.05, 0.8 - 0.07 * k, 300 + k);
        n.resize(std::min(n.size(), m.size()));
        MixInto(m, n, Samples(0.035 * k), 1.0);
    }
    FadeEdges(m, 0.0, 0.3);  // the bells ring on past the end: let them die away
    Room(m, 0.3, 0.6);
    // The whoosh stays dry and short: in the room it would hang on under
    // the bells.
    Rng rng(22);
    Svf sweep;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        sweep.Set(9000.0 - 6000.0 * std::min(1.0, t / 0.25), 4.0);
        sweep.Process(rng.Bipolar());
        double env = std::min(1.0, t / 0.03) * std::exp(-t * 12.0);
        m[i] += sweep.band * env * 0.4;
    }
    Master(m);
    return m;
}

// The menu tick: a bright click with a short ring.
Mono Tick() {
    Mono m(Samples(0.13), 0.0);
    Rng rng(23);
    Biquad hp = Biquad::HighPass(3000.0, 0.7);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        double tone = std::sin(kTwoPi * 1760.0 * t) * std::exp(-t * 24.0) + 0.45 * std::sin(kTwoPi * 2640.0 * t) * std::exp(-t * 40.0);
        m[i] = tone + hp.Process(rng.Bipolar()) * std::exp(-t * 250.0) * 0.3;
    }
    Master(m);
    return m;
}

// A squirrel squashed under ice: a wet splat with a falling squeak.
Mono Squash() {
    Mono m(Samples(0.42), 0.0);
    Rng rng(24);
    Svf lp, squeak;
    double ph = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        lp.Set(3200.0 * std::exp(-t * 9.0) + 200.0, 1.4);
        double splat = lp.Process(rng.Bipolar()) * std::min(1.0, t / 0.003) * std::exp(-t * 9.0);
        double f = 520.0 * std::exp(-t * 5.0) + 90.0;
        ph += f * kDt;
        squeak.Set(f * 3.0, 2.0);
        double sq = squeak.Process(SawBlep(ph - std::floor(ph), f * kDt)) * std::exp(-t * 7.0) * 0.5;
        m[i] = splat + sq;
    }
    Master(m);
    return m;
}

// The eating crunch. `semitones` raises the whole sound: the tone, the
// crunch's colour and, a little, its speed.
Mono Crunch(int semitones) {
    const double p = std::pow(2.0, semitones / 12.0);
    const double speed = std::pow(p, 0.35);
    Mono m(Samples(0.36 / speed), 0.0);
    Rng rng(25);
    Biquad bp = Biquad::BandPass(2400.0 * p, 1.3);
    const double f0 = 330.0 * p;
    const double bites[3] = {0.0, 0.05, 0.11};
    double ph = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt * speed;
        ph += f0 * (1.0 + 0.12 * std::exp(-t * 50.0)) * kDt;
        double body = (std::sin(kTwoPi * ph) + 0.3 * std::sin(2.0 * kTwoPi * ph)) * std::exp(-t * 10.0) * std::min(1.0, t / 0.003);
        double crunch = 0.0;
        for (double b : bites) {
            if (t >= b) crunch += std::exp(-(t - b) * 55.0) * (1.0 - 0.25 * (b / 0.05));
        }
        m[i] = body + bp.Process(rng.Bipolar()) * crunch * 0.45;
    }
    Master(m);
    return m;
}

// A kiss: a soft "ch" then a bright little "u" that rises.
Mono Kiss() {
    Mono m(Samples(0.22), 0.0);
    Rng rng(26);
    Biquad bp = Biquad::BandPass(3500.0, 2.0);
    double ph = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        double ch = bp.Process(rng.Bipolar()) * std::exp(-t * 60.0) * std::min(1.0, t / 0.004);
        double u = 0.0;
        if (t > 0.03) {
            double tu = t - 0.03;
            ph += (700.0 + 700.0 * (1.0 - std::exp(-tu * 40.0))) * kDt;
            u = std::sin(kTwoPi * ph) * std::min(1.0, tu / 0.005) * std::exp(-tu * 22.0);
        }
        m[i] = ch * 0.8 + u;
    }
    Master(m);
    return m;
}

// A wood block.
Mono Wood() {
    Mono m(Samples(0.2), 0.0);
    Rng rng(27);
    Biquad bp = Biquad::BandPass(1500.0, 1.0);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        m[i] = std::sin(kTwoPi * 740.0 * t) * std::exp(-t * 24.0) + 0.5 * std::sin(kTwoPi * 1960.0 * t) * std::exp(-t * 45.0) +
               bp.Process(rng.Bipolar()) * std::exp(-t * 300.0) * 0.4;
    }
    Master(m);
    return m;
}

// A short two-tone beep.
Mono Beep() {
    Mono m(Samples(0.12), 0.0);
    Svf lp;
    lp.Set(5000.0, 0.7);
    double ph = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        double f = t < 0.05 ? 1320.0 : 1760.0;
        ph += f * kDt;
        ph -= std::floor(ph);
        double env = std::min(1.0, t / 0.003) * (t < 0.1 ? 1.0 : std::max(0.0, 1.0 - (t - 0.1) / 0.02));
        m[i] = lp.Process(PulseBlep(ph, f * kDt, 0.5)) * env;
    }
    Master(m);
    return m;
}

// A small voice calling "ya!": a pulse source through gliding formants.
Mono Voice() {
    Mono m(Samples(0.38), 0.0);
    Rng rng(28);
    Svf f1, f2, f3;
    double ph = 0.0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = i * kDt;
        double glide = std::min(1.0, t / 0.07);  // "i" to "a"
        f1.Set(300.0 + 450.0 * glide, 5.0);
        f2.Set(2300.0 - 1100.0 * glide, 7.0);
        f3.Set(3000.0 - 400.0 * glide, 8.0);
        double f0 = 280.0 + 80.0 * std::sin(kPi * std::min(1.0, t / 0.3)) - 40.0 * t;
        f0 *= 1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t);
        ph += f0 * kDt;
        ph -= std::floor(ph);
        double src = SawBlep(ph, f0 * kDt) + 0.03 * rng.Bipolar();
        f1.Process(src);
        f2.Process(src);
        f3.Process(src);
        double env = Adsr(t, 0.26, 0.02, 0.1, 0.8, 0.1);
        m[i] = (f1.band + 0.7 * f2.band + 0.3 * f3.band) * env;
    }
    Master(m);
    return m;
}

// The season chime: a bright arpeggio of bells.
Mono Chime() {
    Mono m(Samples(1.3), 0.0);
    const auto& notes = bell::kChimeNotes;
    for (int k = 0; k < 5; ++k) {
        Mono n = RenderNote(Instr::Bell, MidiToHz(notes[k]), 0.1, 0.9 - 0.08 * k, 400 + k);
        Mono g = RenderNote(Instr::Glock, MidiToHz(notes[k]), 0.1, 0.4, 500 + k);
        MixInto(m, n, Samples(0.075 * k), 1.0);
        MixInto(m, g, Samples(0.075 * k), 1.0);
    }
    FadeEdges(m, 0.0, 0.4);  // the bells ring on past the end: let them die away
    Room(m, 0.3, 0.7);
    Master(m);
    return m;
}

// The start jingle: a short fanfare that lands on the home chord.
Stereo Jingle() {
    Song s("openig", 160, 16, 2, 67, Mode::Major, 29, false, 0.5);
    s.SetChords("1/5 1");
    const std::string tune = "5,:2 1:2 3:2 5:2 5:2 7:2 2':2 4':2 | 3':8 r:8";
    s.Melody(Instr::Brass, 0, tune, 0.7, 0.1);
    s.Melody(Instr::ChipLead, 0, tune, 0.35, -0.2, 1);
    s.Chords(Instr::Strings, 0, 1, "X.......X.......", 0.4, 0.0, 55);
    s.Chords(Instr::Brass, 1, 2, "X.......--------", 0.5, 0.0, 55);
    s.Chords(Instr::Glock, 1, 2, "1.3.4...--------", 0.3, 0.3, 67);
    s.Bass(Instr::PluckBass, 0, 1, "R...R...R...R...", 0.6, 43);
    s.Bass(Instr::PluckBass, 1, 2, "R.......--------", 0.6, 43);
    s.Drums(Drum::Kick, 0, 1, "x...x...x...x...", 0.7, 0.0);
    s.Drums(Drum::Snare, 0, 1, "....x.......x.xx", 0.5, 0.0);
    s.Hit(Drum::Kick, 16, 0.8, 0.0);
    s.Hit(Drum::Crash, 16, 0.6, 0.2);
    s.Hit(Drum::Timpani, 16, 0.5, -0.1);
    Stereo st = s.Finish({0.7, 0.4, 0.2, 1.0}, 0.0, 0.0);
    // Cut to length with a gentle fade over the ringing last chord.
    st.l.resize(Samples(2.7));
    st.r.resize(Samples(2.7));
    for (Mono* ch : {&st.l, &st.r}) {
        FadeEdges(*ch, 0.001, 0.6);
        RemoveMean(*ch);
    }
    return st;
}

void Describe(SoundReport& report, double seconds, const Levelled& lv) {
    report.seconds = seconds;
    report.fileLufs = lv.lufs;
    report.truePeakDb = lv.truePeakDb;
}

SoundJob Wav(const std::string& path, std::function<Mono()> make) {
    return {path, 1.0, [path, make](const std::string& full, SoundReport& report) {
                Mono m = make();
                Describe(report, m.size() / double(kRate), LevelEffect(m, levels::FileTargetLufs(path), kWavCeilingDbtp));
                return WriteWav(full, m);
            }};
}

SoundJob Mp3(const std::string& path, std::function<Mono()> make) {
    return {path, 1.0, [path, make](const std::string& full, SoundReport& report) {
                Mono m = make();
                const double target = levels::FileTargetLufs(path);
                LevelEffect(m, target, kMp3CeilingDbtp);
                Mp3Check check{target, levels::kCeilingDbtp - 0.1, MaxMomentaryLoudness};
                const bool ok = WriteMp3Checked(full, m, kEffectKbps, check);
                Describe(report, m.size() / double(kRate), {check.lufs, check.truePeakDb});
                return ok;
            }};
}

}  // namespace

std::vector<SoundJob> EffectJobs() {
    // The combo steps climb a major scale above the plain crunch.
    static const int kSteps[9] = {0, 2, 4, 5, 7, 9, 11, 12, 14};
    std::vector<SoundJob> jobs = {
        Mp3("sound/02.mp3", Thud),
        Mp3("sound/10.mp3", Pop),
        Wav("sound/freeze10.wav", Freeze),
        Wav("sound/gun23.wav", Tick),
        Wav("sound/fm008.wav", Squash),
        Wav("sound/bosu08.wav", [] { return Crunch(kSteps[0]); }),
        Wav("sound/chu.wav", Kiss),
    };
    for (int k = 1; k <= 8; ++k) {
        jobs.push_back(Wav("sound/bosu08UP" + std::to_string(k) + ".wav", [k] { return Crunch(kSteps[k]); }));
    }
    jobs.push_back(Wav("sound/pushKey/wood07.wav", Wood));
    jobs.push_back(Wav("sound/pushKey/pi36.wav", Beep));
    jobs.push_back(Wav("sound/pushKey/voice004.wav", Voice));
    jobs.push_back(Wav("sound/power24.wav", Chime));
    jobs.push_back({"sound/openig.wav", 2.0, [](const std::string& full, SoundReport& report) {
                        Stereo st = Jingle();
                        Describe(report, st.size() / double(kRate),
                                 LevelEffect(st, levels::FileTargetLufs("sound/openig.wav"), kWavCeilingDbtp));
                        return WriteWav(full, st);
                    }});
    return jobs;
}

}  // namespace gs
