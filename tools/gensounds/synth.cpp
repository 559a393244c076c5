// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <algorithm>

namespace gs {

namespace {
// The extra entry at index 4096 repeats the start of the wave, so that Sin01 has a right-hand
// neighbour to interpolate towards when its index is 4095.
std::array<double, 4097> MakeSinTable() {
    std::array<double, 4097> v{};
    for (int i = 0; i <= 4096; ++i) v[i] = std::sin(kTwoPi * i / 4096.0);
    return v;
}
}  // namespace

// Filled during static initialization, so static initializers in other source files must not count
// on it being ready.
const std::array<double, 4097> kSinTable = MakeSinTable();

// The release starts from whatever level the note had reached at `hold`, not from the sustain
// level. With a = 0.1 and hold = 0.05 the attack is half done, so the release falls from 0.5.
double Adsr(double t, double hold, double a, double d, double s, double r) {
    if (t < 0.0) return 0.0;
    auto held = [&](double u) {
        if (u < a) return a > 0.0 ? u / a : 1.0;
        double x = (u - a) / (d > 0.0 ? d : 1e-9);
        // At the end of the decay time x is 1 and about 2% of the drop is left: with s = 0.5 the
        // level is 0.509. It keeps closing in on s for as long as the note is held.
        return s + (1.0 - s) * std::exp(-4.0 * x);
    };
    if (t < hold) return held(t);
    double level = held(hold);
    double x = (t - hold) / (r > 0.0 ? r : 1e-9);
    if (x >= 1.0) return 0.0;
    // Exponential release that reaches exactly zero at its end.
    return level * (std::exp(-5.0 * x) - std::exp(-5.0)) / (1.0 - std::exp(-5.0));
}

// Correction for an upward step of 2 at the phase wrap, spread over one sample on either side. It
// climbs from 0 to +1 just before the wrap, jumps to -1 and returns to 0 at t = dt.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The saw falls at the wrap, so the correction is subtracted. At phase 0 the raw value is -1 and
// PolyBlep gives -1, which puts the sample at 0, the middle of the jump.
double SawBlep(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

double PulseBlep(double phase, double dt, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // Shifts the phase so that the falling edge at `width` lands on the wrap PolyBlep expects.
    // With width 0.25, phase 0.25 becomes 1.0 and then 0.
    double p2 = phase + (1.0 - width);
    if (p2 >= 1.0) p2 -= 1.0;
    v -= PolyBlep(p2, dt);
    return v - (2.0 * width - 1.0);
}

// Changes coefficients only and leaves the integrator state alone, which is what allows a sweep
// without restarting the filter. Until the first call the coefficients are zero and Process
// returns 0. q must not be zero.
void Svf::Set(double cutoffHz, double q) {
    // The upper bound is 19845 Hz; the tangent below grows without limit as the cutoff nears half
    // the sample rate.
    cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    g_ = std::tan(kPi * cutoffHz / kRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

double Svf::Process(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // The integrator states move on only after both outputs are solved from the old ones, so v1
    // and v2 belong to the same instant.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    band = v1;
    high = x - k_ * v1 - v2;
    return v2;
}

// All coefficients are divided by a0 here, so Process needs no division. The gain for a constant
// input is exactly 1. Unlike Svf::Set, hz is not clamped, so it must stay between 0 and half of
// kRate.
Biquad Biquad::LowPass(double hz, double q) {
    Biquad f;
    double w = kTwoPi * hz / kRate, c = std::cos(w), al = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + al;
    f.b0_ = (1.0 - c) / 2.0 / a0;
    f.b1_ = (1.0 - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c / a0;
    f.a2_ = (1.0 - al) / a0;
    return f;
}

// The three b coefficients add up to zero, so a constant input dies away to nothing; DcBlockLoop
// relies on this.
Biquad Biquad::HighPass(double hz, double q) {
    Biquad f;
    double w = kTwoPi * hz / kRate, c = std::cos(w), al = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + al;
    f.b0_ = (1.0 + c) / 2.0 / a0;
    f.b1_ = -(1.0 + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c / a0;
    f.a2_ = (1.0 - al) / a0;
    return f;
}

// Scaled so that the gain at hz itself is 1 whatever q is; a higher q only narrows the band.
Biquad Biquad::BandPass(double hz, double q) {
    Biquad f;
    double w = kTwoPi * hz / kRate, c = std::cos(w), al = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + al;
    f.b0_ = al / a0;
    f.b1_ = 0.0;
    f.b2_ = -al / a0;
    f.a1_ = -2.0 * c / a0;
    f.a2_ = (1.0 - al) / a0;
    return f;
}

double Biquad::Process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot must be filled before the newer one is overwritten, or both would hold the
    // same sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

namespace {

class Comb {
public:
    explicit Comb(int n) : buf_(n, 0.0) {}
    double Process(double x, double fb, double damp) {
        // The slot is read before it is rewritten, so the delay is exactly the buffer's length.
        double y = buf_[pos_];
        // A one-pole low-pass inside the feedback path: the higher `damp` is, the faster the
        // treble fades from the tail. With damp = 0 it is plain feedback.
        store_ = y * (1.0 - damp) + store_ * damp;
        buf_[pos_] = x + store_ * fb;
        if (++pos_ == buf_.size()) pos_ = 0;
        return y;
    }

private:
    Mono buf_;
    size_t pos_ = 0;
    double store_ = 0.0;
};

class AllPass {
public:
    explicit AllPass(int n) : buf_(n, 0.0) {}
    double Process(double x) {
        double b = buf_[pos_];
        double y = -x + b;
        buf_[pos_] = x + b * 0.5;
        if (++pos_ == buf_.size()) pos_ = 0;
        return y;
    }

private:
    Mono buf_;
    size_t pos_ = 0;
};

void Reverb(Stereo& buf, const ReverbParams& p, int passes) {
    static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int alls[4] = {556, 441, 341, 225};
    // The right side's lines are 23 samples longer, so the two tails differ even though both sides
    // get the same mono input.
    const int spread = 23;
    std::vector<Comb> cl, cr;
    std::vector<AllPass> al, ar;
    for (int n : combs) {
        cl.emplace_back(n);
        cr.emplace_back(n + spread);
    }
    for (int n : alls) {
        al.emplace_back(n);
        ar.emplace_back(n + spread);
    }
    // roomSize 0.8 gives 0.924, and 1.0 gives 0.98. The feedback must stay below 1 or the combs
    // would build up instead of dying away.
    const double fb = p.roomSize * 0.28 + 0.7;
    const double damp = p.damping * 0.4;
    // Width 1 keeps each tail on its own side; width 0 splits both equally. With wet = 0.25 that
    // is 0.75 and 0, or 0.375 and 0.375.
    const double wet1 = p.wet * 3.0 * (p.width / 2.0 + 0.5);
    const double wet2 = p.wet * 3.0 * ((1.0 - p.width) / 2.0);
    const size_t n = buf.size();
    for (int pass = 0; pass < passes; ++pass) {
        // Earlier passes only fill the delay lines. Writing to buf in them would feed the reverb
        // its own output on the next pass.
        const bool keep = pass == passes - 1;
        for (size_t i = 0; i < n; ++i) {
            double in = (buf.l[i] + buf.r[i]) * 0.015;
            double ol = 0.0, orr = 0.0;
            for (size_t c = 0; c < cl.size(); ++c) {
                ol += cl[c].Process(in, fb, damp);
                orr += cr[c].Process(in, fb, damp);
            }
            for (size_t a = 0; a < al.size(); ++a) {
                ol = al[a].Process(ol);
                orr = ar[a].Process(orr);
            }
            if (keep) {
                buf.l[i] += ol * wet1 + orr * wet2;
                buf.r[i] += orr * wet1 + ol * wet2;
            }
        }
    }
}

}  // namespace

void ReverbLoop(Stereo& buf, const ReverbParams& p) { Reverb(buf, p, 2); }
void ReverbOnce(Stereo& buf, const ReverbParams& p) { Reverb(buf, p, 1); }

void Echo(Stereo& buf, double seconds, double feedback, double wet, bool loop) {
    const size_t d = static_cast<size_t>(Samples(seconds));
    const size_t n = buf.size();
    // A delay that rounds to zero samples would leave the lines empty, with nothing to index.
    if (d == 0 || n == 0) return;
    Mono dl(d, 0.0), dr(d, 0.0);
    size_t pos = 0;
    const int passes = loop ? 2 : 1;
    Stereo out = buf;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Both echoes are read before either line is written, because each one feeds the other
            // side's line.
            double el = dl[pos], er = dr[pos];
            // Ping-pong: the left echo feeds the right line and back.
            dl[pos] = buf.l[i] * 0.5 + er * feedback;
            dr[pos] = buf.r[i] * 0.5 + el * feedback;
            if (++pos == d) pos = 0;
            if (pass == passes - 1) {
                out.l[i] = buf.l[i] + el * wet;
                out.r[i] = buf.r[i] + er * wet;
            }
        }
    }
    buf = std::move(out);
}

void MixInto(Stereo& dst, const Mono& src, long start, double gain, double pan, bool wrap) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    // The factor sqrt(2) makes the centre neutral: there cosine and sine are both 0.707, so each
    // side gets exactly `gain`. Hard left gives 1.414 times `gain` on the left and nothing on the
    // right.
    const double gl = std::cos(angle) * gain * std::sqrt(2.0);
    const double gr = std::sin(angle) * gain * std::sqrt(2.0);
    for (size_t i = 0; i < src.size(); ++i) {
        long k = start + static_cast<long>(i);
        if (wrap) {
            // The remainder keeps the sign of k, so a negative start needs the extra step: with n
            // = 10, -3 stays -3 and then becomes 7. A source longer than the loop goes round again
            // and adds up.
            k %= n;
            if (k < 0) k += n;
        } else if (k < 0 || k >= n) {
            continue;
        }
        dst.l[k] += src[i] * gl;
        dst.r[k] += src[i] * gr;
    }
}

void MixInto(Mono& dst, const Mono& src, long start, double gain) {
    for (size_t i = 0; i < src.size(); ++i) {
        long k = start + static_cast<long>(i);
        if (k >= 0 && k < static_cast<long>(dst.size())) dst[k] += src[i] * gain;
    }
}

double Peak(const Mono& m) {
    double p = 0.0;
    for (double v : m) p = std::max(p, std::fabs(v));
    return p;
}

double Peak(const Stereo& s) { return std::max(Peak(s.l), Peak(s.r)); }

double Rms(const Stereo& s) {
    double sum = 0.0;
    for (size_t i = 0; i < s.size(); ++i) sum += s.l[i] * s.l[i] + s.r[i] * s.r[i];
    // Averages over both sides together, so a full-scale left with a silent right gives 0.707. An
    // empty buffer gives 0.
    return s.size() ? std::sqrt(sum / (2.0 * s.size())) : 0.0;
}

void Scale(Mono& m, double g) {
    for (double& v : m) v *= g;
}

void Scale(Stereo& s, double g) {
    Scale(s.l, g);
    Scale(s.r, g);
}

// Needs knee below ceiling. The curve leaves the knee with slope 1, so there is no corner: with
// knee 0.8 and ceiling 1.0, a sample of 1.0 becomes 0.952.
void SoftLimit(Mono& m, double knee, double ceiling) {
    const double room = ceiling - knee;
    for (double& v : m) {
        double a = std::fabs(v);
        if (a <= knee) continue;
        double bent = knee + room * std::tanh((a - knee) / room);
        v = v < 0 ? -bent : bent;
    }
}

void SoftLimit(Stereo& s, double knee, double ceiling) {
    SoftLimit(s.l, knee, ceiling);
    SoftLimit(s.r, knee, ceiling);
}

void FadeEdges(Mono& m, double inSeconds, double outSeconds) {
    const size_t fi = std::min(m.size(), static_cast<size_t>(Samples(inSeconds)));
    const size_t fo = std::min(m.size(), static_cast<size_t>(Samples(outSeconds)));
    // The outermost samples are multiplied by exactly 0. A zero-length fade skips its loop, so the
    // division by fi never sees zero.
    for (size_t i = 0; i < fi; ++i) m[i] *= static_cast<double>(i) / fi;
    for (size_t i = 0; i < fo; ++i) m[m.size() - 1 - i] *= static_cast<double>(i) / fo;
}

void DcBlock(Mono& m) {
    double x1 = 0.0, y1 = 0.0;
    for (double& v : m) {
        double y = v - x1 + 0.9985 * y1;
        // The raw input must be saved before v is overwritten, since the next step needs the
        // unfiltered value.
        x1 = v;
        y1 = y;
        v = y;
    }
}

void RemoveMean(Mono& m) {
    const size_t n = m.size();
    // A single sample would be its own mean and be wiped out.
    if (n < 2) return;
    double sum = 0.0, wsum = 0.0;
    for (double v : m) sum += v;
    Mono w(n);
    for (size_t i = 0; i < n; ++i) {
        w[i] = 0.5 - 0.5 * std::cos(kTwoPi * (i + 0.5) / n);
        wsum += w[i];
    }
    // The weights are near 0 at the ends and 1 in the middle, averaging one half, so c is twice
    // the mean. Subtracting c * w then takes away exactly the original sum.
    const double c = sum / wsum;
    for (size_t i = 0; i < n; ++i) m[i] -= c * w[i];
}

void DcBlockLoop(Stereo& s) {
    for (Mono* ch : {&s.l, &s.r}) {
        // A fresh filter for each side, so the left's state does not leak into the right.
        Biquad hp = Biquad::HighPass(15.0, 0.707);
        for (double v : *ch) hp.Process(v);
        for (double& v : *ch) v = hp.Process(v);
    }
}

void RotateToQuietStart(Stereo& s, int maxSamples) {
    const long n = static_cast<long>(s.size());
    if (n == 0) return;
    long best = 0;
    double bestScore = 1e9;
    for (long k = 0; k <= maxSamples && k < n; ++k) {
        // Walks backwards from the seam: k = 0 is the present start, k = 1 the last sample. On
        // equal scores the smallest shift wins.
        const long i = (n - k) % n;
        const long j = (i + 1) % n;
        // Near zero on both sides and not moving fast.
        const double score = std::max(std::fabs(s.l[i]), std::fabs(s.r[i])) +
                             0.25 * std::max(std::fabs(s.l[j] - s.l[i]), std::fabs(s.r[j] - s.r[i]));
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best == 0) return;
    // Both sides turn by the same amount to stay aligned. With n = 100 and best = 97, samples 97
    // to 99 come first and the old start lands at index 3.
    std::rotate(s.l.begin(), s.l.begin() + best, s.l.end());
    std::rotate(s.r.begin(), s.r.begin() + best, s.r.end());
}

void Limit(Stereo& s, double ceiling, bool loop) {
    const long n = static_cast<long>(s.size());
    if (n == 0) return;
    const long ahead = Samples(0.0015);
    const double recover = 1.0 - std::exp(-1.0 / (0.06 * kRate));
    // The gain each sample needs on its own.
    Mono need(n, 1.0);
    bool any = false;
    for (long i = 0; i < n; ++i) {
        // The louder side decides for both, so the stereo balance does not shift while the gain
        // dips.
        const double a = std::max(std::fabs(s.l[i]), std::fabs(s.r[i]));
        if (a > ceiling) {
            need[i] = ceiling / a;
            any = true;
        }
    }
    if (!any) return;
    auto at = [&](long i) -> double {
        if (loop) return need[i % n];
        return i < n ? need[i] : 1.0;
    };
    // The lowest need over the next `ahead` samples (a sliding minimum),
    // then a slow recovery, then a moving average over `ahead` samples: the
    // result never exceeds the need of any sample it reaches.
    Mono lowest(n);
    std::vector<long> window;  // indices with rising needs, front at `head`
    size_t head = 0;
    // Runs backwards, starting beyond the end, so the window is already full when i reaches n - 1.
    // Those extra positions read the loop's start, or a need of 1.0 for a one-shot.
    for (long i = n + ahead - 1; i >= 0; --i) {
        const double v = at(i);
        while (window.size() > head && at(window.back()) >= v) window.pop_back();
        window.push_back(i);
        while (window[head] >= i + ahead) ++head;
        if (i < n) lowest[i] = at(window[head]);
    }
    const int passes = loop ? 2 : 1;
    Mono held(n, 1.0);
    double g = 1.0;
    for (int pass = 0; pass < passes; ++pass) {
        for (long i = 0; i < n; ++i) {
            // The gain drops at once to a lower need but climbs back by only a small share of the
            // remaining distance per sample. In a loop the second pass begins with the gain the
            // first ended on.
            g = std::min(lowest[i], g + (1.0 - g) * recover);
            held[i] = g;
        }
    }
    auto heldAt = [&](long i) -> double {
        if (loop) return held[((i % n) + n) % n];
        // Before a one-shot's start the first gain is repeated, so the average does not begin with
        // a false fade.
        return held[std::max(i, 0L)];
    };
    double sum = 0.0;
    for (long k = 0; k < ahead; ++k) sum += heldAt(-k);
    Mono gain(n);
    for (long i = 0; i < n; ++i) {
        if (i > 0) sum += heldAt(i) - heldAt(i - ahead);
        // Averages held from i - ahead + 1 to i. Each of those values already allows for the need
        // at i, as i lies within its look-ahead, so their mean does too.
        gain[i] = sum / ahead;
    }
    for (long i = 0; i < n; ++i) {
        s.l[i] *= gain[i];
        s.r[i] *= gain[i];
    }
}

}  // namespace gs
