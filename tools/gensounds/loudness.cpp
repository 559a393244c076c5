// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gs {
namespace {

constexpr double kPiL = 3.14159265358979323846;
constexpr double kSilent = -200.0;

struct Biquad2 {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages, their analogue prototypes matched at any rate
// (at 48 kHz they give the coefficients printed in BS.1770).
Biquad2 HeadShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPiL * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad2 EarHighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPiL * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Mean square of the K-weighted signal, summed over the channels, for every
// 400 ms block stepped by 100 ms.
std::vector<double> BlockPowers(const ChannelView& ch, int rate) {
    const size_t block = static_cast<size_t>(rate * 4 / 10), hop = static_cast<size_t>(rate / 10);
    size_t n = 0;
    for (const auto* c : ch) n = std::max(n, c->size());
    n = std::max(n, block);
    // Per-hop sums of squares, then blocks as four hops.
    const size_t hops = n / hop;
    std::vector<double> hopSum(hops, 0.0);
    for (const auto* c : ch) {
        Biquad2 s = HeadShelf(rate), h = EarHighPass(rate);
        for (size_t i = 0; i < hops * hop; ++i) {
            double y = h.Run(s.Run(i < c->size() ? (*c)[i] : 0.0));
            hopSum[i / hop] += y * y;
        }
    }
    std::vector<double> powers;
    for (size_t j = 0; j + 4 <= hops; ++j) {
        powers.push_back((hopSum[j] + hopSum[j + 1] + hopSum[j + 2] + hopSum[j + 3]) / static_cast<double>(block));
    }
    return powers;
}

double ToLufs(double power) { return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kSilent; }

ChannelView ViewOf(const Channels& ch) {
    ChannelView v;
    for (const auto& c : ch) v.push_back(&c);
    return v;
}

}  // namespace

double IntegratedLoudness(const ChannelView& ch, int rate) {
    const std::vector<double> powers = BlockPowers(ch, rate);
    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        size_t count = 0;
        for (double p : powers) {
            if (ToLufs(p) > gateLufs) {
                sum += p;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) return kSilent;
    return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

double MaxMomentaryLoudness(const ChannelView& ch, int rate) {
    double best = 0.0;
    for (double p : BlockPowers(ch, rate)) best = std::max(best, p);
    return ToLufs(best);
}

double TruePeakDb(const ChannelView& ch) {
    // Four phases of a 48-tap windowed sinc: the signal between each sample
    // and the next at a quarter, a half and three quarters of the way.
    constexpr int kTaps = 12;
    static const auto kCoef = [] {
        std::array<std::array<double, kTaps>, 4> c{};
        for (int p = 0; p < 4; ++p) {
            for (int j = 0; j < kTaps; ++j) {
                const double x = static_cast<double>(j - kTaps / 2 + 1) - p / 4.0;  // tap offset from the point
                const double sinc = x == 0.0 ? 1.0 : std::sin(kPiL * x) / (kPiL * x);
                const double w = 0.5 + 0.5 * std::cos(kPiL * x / (kTaps / 2.0));
                c[p][j] = sinc * w;
            }
        }
        return c;
    }();
    // No point between samples can rise above its taps' largest sample
    // times the sum of the taps' sizes: a stretch whose samples all stay
    // under the peak found so far divided by that sum is passed over.
    static const double kGain = [] {
        double most = 0.0;
        for (const auto& phase : kCoef) {
            double sum = 0.0;
            for (double c : phase) sum += std::fabs(c);
            most = std::max(most, sum);
        }
        return most;
    }();
    double peak = 0.0;
    for (const auto* cp : ch) {
        for (double v : *cp) peak = std::max(peak, std::fabs(v));
    }
    constexpr long kStretch = 64;
    for (const auto* cp : ch) {
        const std::vector<double>& c = *cp;
        const long n = static_cast<long>(c.size());
        for (long from = 0; from < n; from += kStretch) {
            const long to = std::min(n, from + kStretch);
            double loud = 0.0;
            for (long k = std::max(0L, from - kTaps / 2); k < std::min(n, to + kTaps / 2); ++k) loud = std::max(loud, std::fabs(c[k]));
            if (loud * kGain <= peak) continue;
            for (long i = from; i < to; ++i) {
                for (int p = 1; p < 4; ++p) {
                    double y = 0.0;
                    for (int j = 0; j < kTaps; ++j) {
                        const long k = i + j - kTaps / 2 + 1;
                        if (k >= 0 && k < n) y += c[k] * kCoef[p][j];
                    }
                    peak = std::max(peak, std::fabs(y));
                }
            }
        }
    }
    return peak > 0.0 ? 20.0 * std::log10(peak) : kSilent;
}

double IntegratedLoudness(const Channels& ch, int rate) { return IntegratedLoudness(ViewOf(ch), rate); }
double MaxMomentaryLoudness(const Channels& ch, int rate) { return MaxMomentaryLoudness(ViewOf(ch), rate); }
double TruePeakDb(const Channels& ch) { return TruePeakDb(ViewOf(ch)); }

}  // namespace gs
