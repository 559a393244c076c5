// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The small synthesizer behind every sound of the game: oscillators,
// envelopes, filters, noise, reverb and a circular mix buffer that lets music
// loop without a seam. Everything is plain doubles and deterministic: the
// same call sequence gives the same samples on every run.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../common/rng.h"

namespace gs {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<double>;

struct Stereo {
    Mono l, r;
    explicit Stereo(size_t n = 0) : l(n, 0.0), r(n, 0.0) {}
    size_t size() const { return l.size(); }
};

// The generators' shared deterministic random source, seeded per sound or
// per note.
using tools::Rng;

// sin(2 pi phase) from a table with linear interpolation: much faster than
// std::sin, accurate to about 1e-6, and the same on every run.
extern const std::array<double, 4097> kSinTable;
inline double Sin01(double phase) {
    double x = (phase - std::floor(phase)) * 4096.0;
    int i = static_cast<int>(x);
    double f = x - i;
    return kSinTable[i] + (kSinTable[i + 1] - kSinTable[i]) * f;
}

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double g) { return 20.0 * std::log10(g > 1e-12 ? g : 1e-12); }
inline int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

// Attack-decay-sustain-release gain at time t of a note held for `hold`
// seconds. Linear attack, exponential-looking decay and release.
double Adsr(double t, double hold, double a, double d, double s, double r);

// Band-limited saw and pulse (polyBLEP): phase in [0, 1), dt = freq / rate.
// Both swing evenly about zero (the pulse's mean, 2 * width - 1, is taken
// off), so no voice carries DC.
double PolyBlep(double t, double dt);
double SawBlep(double phase, double dt);
double PulseBlep(double phase, double dt, double width);

// Topology-preserving state-variable filter; the cutoff may change every sample.
class Svf {
public:
    void Set(double cutoffHz, double q);
    // Returns low-pass; band and high are left in band / high.
    double Process(double x);
    double band = 0.0, high = 0.0;

private:
    double g_ = 0.0, k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// RBJ biquad for fixed filters.
class Biquad {
public:
    static Biquad LowPass(double hz, double q);
    static Biquad HighPass(double hz, double q);
    static Biquad BandPass(double hz, double q);
    double Process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A stereo room: parallel damped combs and serial all-passes per side.
// `Loop` runs the buffer through twice and keeps the second pass, so a
// looping track's reverb tail from its end carries over into its start.
struct ReverbParams {
    double roomSize = 0.8;  // comb feedback 0..1
    double damping = 0.3;
    double wet = 0.25;
    double width = 1.0;
};
void ReverbLoop(Stereo& buf, const ReverbParams& p);
void ReverbOnce(Stereo& buf, const ReverbParams& p);

// Feedback echo (ping-pong), circular like ReverbLoop when `loop` is set.
void Echo(Stereo& buf, double seconds, double feedback, double wet, bool loop);

// Mixes a mono note into a stereo buffer at `start` with equal-power pan
// (-1 left .. +1 right). When `wrap` is set, samples past the end wrap to
// the start (loop-clean music); otherwise they are dropped.
void MixInto(Stereo& dst, const Mono& src, long start, double gain, double pan, bool wrap);
void MixInto(Mono& dst, const Mono& src, long start, double gain);

// Level helpers.
double Peak(const Mono& m);
double Peak(const Stereo& s);
double Rms(const Stereo& s);
void Scale(Mono& m, double g);
void Scale(Stereo& s, double g);
// Stateless soft knee: unity below `knee`, bends smoothly towards `ceiling`.
void SoftLimit(Mono& m, double knee, double ceiling);
void SoftLimit(Stereo& s, double knee, double ceiling);
// Short fades against clicks at the ends of a one-shot sound.
void FadeEdges(Mono& m, double inSeconds, double outSeconds);
// Removes a DC offset with a gentle high-pass (one-shot sounds).
void DcBlock(Mono& m);
// Takes off what mean is left as a smooth bump spread over the whole sound,
// so the ends stay where they were.
void RemoveMean(Mono& m);
// A 15 Hz high-pass run around a loop (twice over, keeping the second pass)
// so the filter's state carries across the seam and the loop has no mean.
void DcBlockLoop(Stereo& s);
// Turns a loop so that it starts at the moment, at most `maxSamples` before
// its first beat, where both sides are closest to zero: a track then starts
// out of silence without a step, and loops exactly as before.
void RotateToQuietStart(Stereo& s, int maxSamples);
// A look-ahead peak limiter: a gain that dips smoothly (1.5 ms ahead of
// each peak, recovering over about 60 ms) just enough that no sample passes
// `ceiling`. Around the loop when `loop` is set. The gain moves slowly, so it
// adds no new overtones of its own.
void Limit(Stereo& s, double ceiling, bool loop);

}  // namespace gs
