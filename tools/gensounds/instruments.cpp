// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bell.h"

namespace gs {
namespace {

// Every partial is added only where it fits under half the sample rate: full
// strength below bell::kFadeHz, fading out by bell::kTopHz, left out above.
double BandTaper(double hz) {
    // Callers may pass a negative frequency: a bell sideband at f (1 + k m) goes below zero for a
    // negative enough k, and it takes up the same place in the spectrum as its positive twin.
    hz = std::fabs(hz);
    if (hz <= bell::kFadeHz) return 1.0;
    if (hz >= bell::kTopHz) return 0.0;
    // Half a cosine wave joins the two flat parts without a step; midway between the limits the
    // cosine is zero and the strength is 0.5.
    return 0.5 + 0.5 * std::cos(kPi * (hz - bell::kFadeHz) / (bell::kTopHz - bell::kFadeHz));
}

// J_k(x) for any whole k.
double BesselJ(int k, double x) {
    // The library function takes no negative order, so the order goes in as |k| and the sign is
    // put back from J_-k = (-1)^k J_k: k = -3 gives -J_3, while k = -2 gives J_2 as it is.
    const double j = std::cyl_bessel_j(static_cast<double>(std::abs(k)), x);
    return (k < 0 && (k & 1)) ? -j : j;
}

// Release time of each voice, the tail rendered after the key is let go.
double ReleaseOf(Instr ins) {
    // RenderNote uses this twice, for the length of the buffer and for the envelope's release, so
    // the two stay in step when a value here is changed.
    switch (ins) {
        case Instr::Flute: return 0.15;
        case Instr::Pluck: return 0.5;
        case Instr::ChipLead: return 0.08;
        case Instr::Bell: return 2.2;
        case Instr::Glock: return 1.2;
        case Instr::EPiano: return 0.6;
        case Instr::Pad: return 0.9;
        case Instr::Strings: return 0.5;
        case Instr::Brass: return 0.15;
        case Instr::Organ: return 0.12;
        case Instr::Choir: return 0.6;
        case Instr::SubBass: return 0.1;
        case Instr::PluckBass: return 0.08;
    }
    // An instrument with no case above gets this release.
    return 0.2;
}

// Returns a factor for the frequency, not an offset. It stays at 1 until `delay`, then the swing
// grows over 0.3 s to its full depth. The flute (0.18, 5.2, 0.006) is steady for 0.18 s and in
// full swing from 0.48 s, when a 440 Hz note moves between about 437.4 and 442.6 Hz.
double Vibrato(double t, double delay, double rate, double depth) {
    double ramp = std::clamp((t - delay) / 0.3, 0.0, 1.0);
    return 1.0 + depth * ramp * Sin01(rate * t);
}

}  // namespace

// Renders one note into a buffer of its own, lasting `hold` seconds with the key down plus the
// voice's release: a bell held for 0.5 s takes 2.7 s. The caller has to allow for that tail. `vel`
// is a plain linear gain. The seed matters just to the flute and the choir, the two voices that
// draw noise.
Mono RenderNote(Instr ins, double hz, double hold, double vel, uint64_t seed) {
    const double rel = ReleaseOf(ins);
    const int n = Samples(hold + rel);
    Mono out(n, 0.0);
    Rng rng(seed);
    const double dt = 1.0 / kRate;
    // Phases count cycles, not radians. The voices take the whole part off after each step, which
    // keeps precision over long notes and keeps the phase in the 0 to 1 range that the wave shapes
    // work on.
    double ph = 0.0, ph2 = 0.0, ph3 = 0.0, ph4 = 0.0;
    Svf svf, f1, f2, f3;
    // Used by the flute alone. The band sits an octave above the note, until the cap takes over
    // for notes above 4000 Hz.
    Biquad breath = Biquad::BandPass(std::min(hz * 2.0, 8000.0), 1.5);
    switch (ins) {
        case Instr::Flute: {
            // The harmonics' levels are fixed for the whole note, so they are judged 1% high: that
            // covers the 0.6% by which the vibrato can raise the pitch.
            const double h2 = 0.16 * BandTaper(hz * 2.0 * 1.01), h3 = 0.05 * BandTaper(hz * 3.0 * 1.01);
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                double f = hz * Vibrato(t, 0.18, 5.2, 0.006);
                ph += f * dt;
                ph -= std::floor(ph);
                double env = Adsr(t, hold, 0.05, 0.25, 0.8, rel);
                // Whole multiples of one wrapped phase are enough here: when ph drops by 1, 2 * ph
                // drops by two full cycles, so the sine runs on without a jump.
                double tone = Sin01(ph) + h2 * Sin01(2 * ph) + h3 * Sin01(3 * ph);
                // The breath is strongest at the attack, with a gain of 1.25, and settles to 0.35
                // under the held tone.
                double air = breath.Process(rng.Bipolar()) * (0.35 + 0.9 * std::exp(-t * 18.0));
                out[i] = (tone * 0.8 + air * 0.5) * env * vel;
            }
            break;
        }
        case Instr::Pluck:
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                // The filter closes from 10.2 times the note's frequency towards 1.2 times: for
                // 440 Hz, from 4488 Hz down to 528 Hz.
                double cutoff = hz * (1.2 + 9.0 * std::exp(-t * 9.0));
                // Renewing the filter on every fourth sample saves work, and since sample 0 is one
                // of them, the filter is set before its first use.
                if ((i & 3) == 0) svf.Set(cutoff, 0.8);
                ph += hz * dt;
                ph -= std::floor(ph);
                double src = 0.6 * SawBlep(ph, hz * dt) + 0.4 * PulseBlep(ph, hz * dt, 0.3);
                // The exponential makes the note die away even while the key is held; with a
                // sustain of 1.0 the envelope adds just the attack and the release.
                double env = std::exp(-t * 3.2) * Adsr(t, hold, 0.003, 0.1, 1.0, rel);
                out[i] = svf.Process(src) * env * vel * 0.8;
            }
            break;
        case Instr::ChipLead:
            // The cutoff does not move during the note, so it is set once; the 5000 Hz cap takes
            // over from about 833 Hz upwards.
            svf.Set(std::min(hz * 6.0, 5000.0), 0.7);
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                double f = hz * Vibrato(t, 0.25, 6.0, 0.005);
                ph += f * dt;
                ph -= std::floor(ph);
                double env = Adsr(t, hold, 0.004, 0.12, 0.55, rel);
                // The step passed along must be the one the phase really took, vibrato included,
                // as the edge smoothing is sized by it.
                out[i] = svf.Process(PulseBlep(ph, f * dt, 0.32)) * env * vel * 0.45;
            }
            break;
        case Instr::Bell: {
            // sin(2 pi f t + I sin(2 pi m f t)) written out partial by partial:
            // the sideband k at f (1 + k m) has strength J_k(I), and only those
            // that fit under half the rate are added, so none folds back.
            struct Side {
                int k;
                double taper, from, to;  // strength at the start and end of a block
            };
            std::vector<Side> sides;
            // k = 0 is the note's own partial. Sidebands whose taper is zero are dropped here,
            // which also spares their Bessel calls in every block.
            for (int k = -bell::kSidebands; k <= bell::kSidebands; ++k) {
                const double taper = BandTaper(hz * (1.0 + k * bell::kModRatio));
                if (taper > 0.0) sides.push_back({k, taper, 0.0, 0.0});
            }
            const double second = 0.35 * BandTaper(hz * bell::kSecondRatio);
            // The modulation index starts at bell::kMaxIndex and falls towards 0.3, so the strike
            // is bright and the ring plainer.
            auto index = [](double t) { return (bell::kMaxIndex - 0.3) * std::exp(-t * 2.5) + 0.3; };
            constexpr int kBlock = 32;  // strengths found every block, straight lines between
            // The first block copies `to` into `from`, so `to` must already hold the strengths at
            // time 0; otherwise the strike would fade in from nothing.
            for (auto& sd : sides) sd.to = BesselJ(sd.k, index(0.0)) * sd.taper;
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                if (i % kBlock == 0) {
                    // The strengths for the end of this block, which the next block takes over as
                    // its start, so the lines meet without a step.
                    const double next = index((i + kBlock) * dt);
                    for (auto& sd : sides) {
                        sd.from = sd.to;
                        sd.to = BesselJ(sd.k, next) * sd.taper;
                    }
                }
                // Runs from 0 to 31/32; the full end value falls on the first sample of the next
                // block.
                const double u = static_cast<double>(i % kBlock) / kBlock;
                ph2 += hz * bell::kModRatio * dt;
                ph2 -= std::floor(ph2);
                ph += hz * dt;
                ph -= std::floor(ph);
                ph3 += hz * bell::kSecondRatio * dt;
                ph3 -= std::floor(ph3);
                double body = 0.0;
                // ph + k * ph2 advances at f (1 + k m), the sideband's frequency. As k is whole,
                // wrapping ph2 shifts the sum by full cycles and is not heard.
                for (const auto& sd : sides) body += (sd.from + (sd.to - sd.from) * u) * Sin01(ph + sd.k * ph2);
                // The envelope below decays this partial too, so in all it fades as exp(-5.6 t).
                double partial = second * Sin01(ph3) * std::exp(-t * 4.0);
                double env = std::exp(-t * 1.6) * Adsr(t, hold, 0.002, 0.1, 1.0, rel);
                out[i] = (body + partial) * env * vel * 0.5;
            }
            break;
        }
        case Instr::Glock: {
            // The ratios 2.76 and 5.4 are not whole, so each partial needs a phase of its own:
            // multiplying the wrapped ph would jump at each wrap.
            const double g1 = BandTaper(hz), g2 = 0.3 * BandTaper(hz * 2.76), g3 = 0.12 * BandTaper(hz * 5.4);
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                ph += hz * dt;
                ph -= std::floor(ph);
                ph2 += hz * 2.76 * dt;
                ph2 -= std::floor(ph2);
                ph3 += hz * 5.4 * dt;
                ph3 -= std::floor(ph3);
                // The higher the partial, the faster it dies, leaving mostly the fundamental in
                // the tail.
                double v = g1 * Sin01(ph) * std::exp(-t * 2.2) + g2 * Sin01(ph2) * std::exp(-t * 7.0) +
                           g3 * Sin01(ph3) * std::exp(-t * 14.0);
                out[i] = v * Adsr(t, hold, 0.001, 0.1, 1.0, rel) * vel * 0.55;
            }
            break;
        }
        case Instr::EPiano: {
            const double tineLevel = 0.15 * BandTaper(hz * 14.0);
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                ph += hz * dt;
                ph -= std::floor(ph);
                ph2 += hz * dt;
                ph2 -= std::floor(ph2);
                ph3 += hz * 14.0 * dt;
                ph3 -= std::floor(ph3);
                // The index is in radians and is divided by kTwoPi below because Sin01 takes
                // cycles: 1.55 at the start is about 0.25 of a cycle, and it settles to 0.15,
                // about 0.024.
                double index = 1.4 * std::exp(-t * 3.0) + 0.15;
                double tine = tineLevel * Sin01(ph3) * std::exp(-t * 30.0);
                double v = Sin01(ph + index * Sin01(ph2) / kTwoPi) + tine;
                out[i] = v * std::exp(-t * 0.9) * Adsr(t, hold, 0.002, 0.1, 1.0, rel) * vel * 0.45;
            }
            break;
        }
        case Instr::Pad:
        case Instr::Strings: {
            const bool strings = ins == Instr::Strings;
            // Three saws slightly apart beat slowly against each other: at 440 Hz the outer two
            // are at about 442.0 and 438.2 Hz.
            const double detune[3] = {1.0, 1.0045, 0.9958};
            // Spread starting phases keep the three saws from jumping together at the start of the
            // note.
            double phs[3] = {0.0, 0.31, 0.67};
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                double vib = strings ? Vibrato(t, 0.2, 5.5, 0.004) : 1.0;
                double sum = 0.0;
                for (int k = 0; k < 3; ++k) {
                    double f = hz * detune[k] * vib;
                    phs[k] += f * dt;
                    phs[k] -= std::floor(phs[k]);
                    sum += SawBlep(phs[k], f * dt);
                }
                // The cutoff depends on the note alone: at 440 Hz it is 3100 Hz for strings and
                // 1600 Hz for the darker pad.
                if ((i & 3) == 0) svf.Set(strings ? hz * 5.0 + 900.0 : hz * 2.5 + 500.0, 0.7);
                double env = strings ? Adsr(t, hold, 0.12, 0.4, 0.85, rel) : Adsr(t, hold, 0.45, 0.6, 0.8, rel);
                out[i] = svf.Process(sum / 3.0) * env * vel * 0.55;
            }
            break;
        }
        case Instr::Brass:
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                double f = hz * Vibrato(t, 0.3, 5.0, 0.004);
                ph += f * dt;
                ph -= std::floor(ph);
                ph2 += f * 1.003 * dt;
                ph2 -= std::floor(ph2);
                double env = Adsr(t, hold, 0.03, 0.2, 0.75, rel);
                // The filter opens over the first 50 ms and then closes slowly, which gives the
                // brassy attack. At 440 Hz it goes from 1060 Hz to about 2385 Hz, then back
                // towards 1060.
                if ((i & 3) == 0) svf.Set(hz * (1.5 + 3.5 * std::min(1.0, t / 0.05) * std::exp(-t * 3.0)) + 400.0, 0.9);
                out[i] = svf.Process(0.5 * (SawBlep(ph, f * dt) + SawBlep(ph2, f * 1.003 * dt))) * env * vel * 0.6;
            }
            break;
        case Instr::Organ: {
            const double d2 = 0.5 * BandTaper(hz * 2), d3 = 0.25 * BandTaper(hz * 3), d4 = 0.12 * BandTaper(hz * 4);
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                ph += hz * dt;
                ph -= std::floor(ph);
                double trem = 1.0 + 0.08 * Sin01(5.5 * t);
                double v = Sin01(ph) + d2 * Sin01(2 * ph) + d3 * Sin01(3 * ph) + d4 * Sin01(4 * ph);
                out[i] = v * trem * Adsr(t, hold, 0.03, 0.2, 0.9, rel) * vel * 0.3;
            }
            break;
        }
        case Instr::Choir: {
            // These three bands stay put whatever the note is, so the vowel keeps its colour as
            // the pitch changes.
            f1.Set(800.0, 6.0);
            f2.Set(1150.0, 7.0);
            f3.Set(2800.0, 8.0);
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                double f = hz * Vibrato(t, 0.1, 4.8, 0.007);
                ph += f * dt;
                ph -= std::floor(ph);
                ph2 += f * 1.006 * dt;
                ph2 -= std::floor(ph2);
                double src = SawBlep(ph, f * dt) + SawBlep(ph2, f * 1.006 * dt) + 0.05 * rng.Bipolar();
                f1.Process(src);
                f2.Process(src);
                f3.Process(src);
                // The three Process calls are made for the state they leave behind: the band
                // outputs are read from the filters here, after all of them have seen this sample.
                double v = f1.band + 0.6 * f2.band + 0.25 * f3.band;
                out[i] = v * Adsr(t, hold, 0.3, 0.5, 0.85, rel) * vel * 0.35;
            }
            break;
        }
        case Instr::SubBass:
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                ph += hz * dt;
                ph -= std::floor(ph);
                // A triangle that is -1 at phase 0, 0 at 0.25 and 1 at 0.5; it relies on ph being
                // wrapped to the 0 to 1 range.
                double tri = 1.0 - 4.0 * std::fabs(ph - 0.5);
                double v = Sin01(ph) * 0.8 + tri * 0.25;
                out[i] = v * Adsr(t, hold, 0.006, 0.3, 0.75, rel) * vel * 0.8;
            }
            break;
        case Instr::PluckBass:
            for (int i = 0; i < n; ++i) {
                double t = i * dt;
                if ((i & 3) == 0) svf.Set(hz * (1.5 + 7.0 * std::exp(-t * 14.0)), 1.1);
                ph += hz * dt;
                ph -= std::floor(ph);
                ph4 += hz * 0.5 * dt;
                ph4 -= std::floor(ph4);
                // The sine goes round the filter, so the fundamental keeps its weight as the
                // cutoff falls from 8.5 to 1.5 times the note.
                double v = svf.Process(SawBlep(ph, hz * dt)) + 0.35 * Sin01(ph);
                out[i] = v * std::exp(-t * 2.0) * Adsr(t, hold, 0.003, 0.2, 0.8, rel) * vel * 0.7;
            }
            break;
    }
    (void)ph3;
    (void)ph4;
    return out;
}

// A drum has no hold time: each case picks its own length and decay, and `vel` is a linear gain.
// The noise comes from `seed`.
Mono RenderDrum(Drum d, double vel, uint64_t seed) {
    Rng rng(seed);
    const double dt = 1.0 / kRate;
    Mono out;
    // Must be called before a case's loop, which runs to out.size().
    auto sized = [&](double seconds) { out.assign(Samples(seconds), 0.0); };
    // Left unwrapped in the drums, as they are short: a kick gets through about 22 cycles.
    double ph = 0.0;
    switch (d) {
        case Drum::Kick: {
            sized(0.4);
            Biquad click = Biquad::LowPass(3000.0, 0.7);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                // The pitch drops from 155 Hz towards 45 Hz. As it changes all the time, the phase
                // is summed step by step; f * t would give the wrong pitch.
                double f = 45.0 + 110.0 * std::exp(-t * 28.0);
                ph += f * dt;
                double body = Sin01(ph) * std::exp(-t * 7.5);
                double c = click.Process(rng.Bipolar()) * std::exp(-t * 300.0);
                out[i] = (body + 0.5 * c) * vel;
            }
            break;
        }
        case Drum::Snare: {
            sized(0.3);
            Biquad hp = Biquad::HighPass(1200.0, 0.7);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                ph += (180.0 + 60.0 * std::exp(-t * 40.0)) * dt;
                double tone = Sin01(ph) * std::exp(-t * 22.0);
                double noise = hp.Process(rng.Bipolar()) * std::exp(-t * 13.0);
                out[i] = (0.5 * tone + 0.7 * noise) * vel;
            }
            break;
        }
        case Drum::Clap: {
            sized(0.3);
            Biquad bp = Biquad::BandPass(1300.0, 1.2);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                // One run of noise is shaped by a slow tail plus three sharp bursts at 0, 11 and
                // 22 ms, like several hands not quite together.
                double env = std::exp(-t * 12.0);
                for (double at : {0.0, 0.011, 0.022}) {
                    if (t >= at) env += std::exp(-(t - at) * 180.0);
                }
                out[i] = bp.Process(rng.Bipolar()) * env * vel * 1.2;
            }
            break;
        }
        case Drum::HatClosed:
        case Drum::HatOpen: {
            const bool open = d == Drum::HatOpen;
            // Length and decay rate go together: by the cut the closed hat is down to about 1% and
            // the open one to about 4%. A slower decay needs a longer buffer, or the end will
            // click.
            sized(open ? 0.35 : 0.07);
            Biquad hp = Biquad::HighPass(7000.0, 0.7);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                out[i] = hp.Process(rng.Bipolar()) * std::exp(-t * (open ? 9.0 : 65.0)) * vel * 0.5;
            }
            break;
        }
        case Drum::Shaker: {
            sized(0.09);
            Biquad bp = Biquad::BandPass(6000.0, 1.0);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                // The 0.09 here is the length set above; change both together. The arch is zero at
                // both ends, and squaring it below softens them further.
                double env = std::sin(kPi * std::min(1.0, t / 0.09));
                out[i] = bp.Process(rng.Bipolar()) * env * env * vel * 0.6;
            }
            break;
        }
        case Drum::SleighBells: {
            sized(0.3);
            // A handful of small jingles, each a pair of high inharmonic partials.
            for (int j = 0; j < 6; ++j) {
                // The draws are made in a fixed order, three for each jingle and then the noise,
                // so an added or moved draw changes the sound for every seed.
                double at = rng.Uniform() * 0.03;
                double f = 5200.0 + rng.Uniform() * 2500.0;
                double decay = 18.0 + rng.Uniform() * 10.0;
                for (size_t i = Samples(at); i < out.size(); ++i) {
                    double t = i * dt - at;
                    double v = Sin01(f * t) + 0.6 * Sin01(f * 1.47 * t);
                    // Added, not assigned, because the jingles overlap. `vel` is left out here, as
                    // the last loop applies it to jingles and noise together.
                    out[i] += v * std::exp(-t * decay) * 0.12;
                }
            }
            Biquad hp = Biquad::HighPass(8000.0, 0.7);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                out[i] = (out[i] + hp.Process(rng.Bipolar()) * std::exp(-t * 25.0) * 0.25) * vel;
            }
            break;
        }
        case Drum::Tom:
        case Drum::Timpani: {
            const bool timp = d == Drum::Timpani;
            sized(timp ? 1.6 : 0.5);
            Biquad lp = Biquad::LowPass(900.0, 0.7);
            double ph2 = 0.0;
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                double base = timp ? 73.4 : 110.0;
                // The skin starts 15% sharp and settles: the tom from 126.5 to 110 Hz, the timpani
                // from about 84.4 to 73.4 Hz.
                double f = base * (1.0 + 0.15 * std::exp(-t * 20.0));
                ph += f * dt;
                ph2 += f * 1.51 * dt;
                double body = Sin01(ph) + 0.3 * Sin01(ph2) * std::exp(-t * 6.0);
                double hit = lp.Process(rng.Bipolar()) * std::exp(-t * 40.0);
                out[i] = (body * std::exp(-t * (timp ? 2.2 : 8.0)) + 0.4 * hit) * vel * 0.8;
            }
            break;
        }
        case Drum::Crash: {
            sized(1.8);
            Biquad hp = Biquad::HighPass(4000.0, 0.6);
            Biquad bp = Biquad::BandPass(6500.0, 0.8);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = i * dt;
                // One draw feeds both filters, so they shape the same noise.
                double x = rng.Bipolar();
                out[i] = (hp.Process(x) * 0.6 + bp.Process(x) * 0.4) * std::exp(-t * 2.5) * vel * 0.45;
            }
            break;
        }
    }
    return out;
}

// Draws from the caller's generator and moves it on, so calls in a row give different birds, and
// the result depends on what was drawn before.
Mono RenderBirdCall(Rng& rng) {
    const double dt = 1.0 / kRate;
    const bool trill = rng.Uniform() < 0.35;
    const int chirps = trill ? 7 + rng.Below(5) : 2 + rng.Below(4);
    const double base = 2600.0 + rng.Uniform() * 1600.0;
    Mono out(Samples(1.2), 0.0);
    double at = 0.0;
    for (int c = 0; c < chirps; ++c) {
        const double len = trill ? 0.025 + rng.Uniform() * 0.01 : 0.04 + rng.Uniform() * 0.06;
        const double f0 = base * (0.9 + rng.Uniform() * 0.2);
        const double sweep = (trill ? 500.0 : 1400.0) * (rng.Uniform() < 0.6 ? 1.0 : -1.0);
        const int start = Samples(at);
        double ph = 0.0;
        // The second test stops a chirp at the end of the buffer if it would run over.
        for (int i = 0; i < Samples(len) && start + i < static_cast<int>(out.size()); ++i) {
            double u = i * dt / len;  // 0..1 through the chirp
            // A quarter sine bends the pitch quickly at first and levels off at f0 + sweep, with a
            // 30 Hz warble of 200 Hz either way on top.
            double f = f0 + sweep * std::sin(kPi * 0.5 * u) + 200.0 * Sin01(30.0 * i * dt);
            ph += f * dt;
            // Zero at both ends of the chirp, and squared below, so chirps start and stop without
            // clicks.
            double env = std::sin(kPi * u);
            out[start + i] += Sin01(ph) * env * env * 0.5;
        }
        at += len + (trill ? 0.012 : 0.05 + rng.Uniform() * 0.07);
    }
    // Cuts the unused rest, keeping 20 ms after the last gap; the min keeps resize from making the
    // buffer longer.
    out.resize(std::min(out.size(), static_cast<size_t>(Samples(at + 0.02))));
    return out;
}

}  // namespace gs
