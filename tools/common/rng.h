// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generators' one source of deterministic pseudo-random numbers: a
// 64-bit linear congruential state with a mixing output, the same on every
// machine and every run.
#pragma once

#include <cstdint>

namespace tools {

class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t Next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        uint64_t x = state;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<uint32_t>(x >> 8);
    }
    float Unit() { return (Next() & 0xFFFFFF) / 16777216.0f; }                // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }       // lo..hi
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
    double Uniform() { return Next() * (1.0 / 4294967296.0); }                // 0..1
    double Bipolar() { return Uniform() * 2.0 - 1.0; }                        // -1..1
    int Below(int n) { return static_cast<int>(Uniform() * n); }              // 0..n-1

private:
    uint64_t state;
};

}  // namespace tools
