// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bell voice's make-up and the bell notes of the two bell effects, shared
// by the synthesizer and the tests that look for partials folded back from
// above half the sample rate.
//
// A bell note at f is a frequency-modulated tone: carrier f, modulator
// kModRatio * f, index falling from kMaxIndex; its partials sit at
// |f * (1 + k * kModRatio)| for whole k (strength J_k(index)), plus a
// separate partial at kSecondRatio * f. The synthesizer adds those partials
// one by one and leaves out every one above kTopHz, so nothing folds back.
#pragma once

#include <cmath>
#include <vector>

namespace gs::bell {

constexpr double kModRatio = 3.5;
constexpr double kSecondRatio = 2.76;
constexpr double kMaxIndex = 2.5;
// Sidebands on each side of the carrier: J_k(2.5) is under -100 dB past 8.
constexpr int kSidebands = 8;
// Partials fade out from kFadeHz and are gone by kTopHz.
constexpr double kFadeHz = 16000.0;
constexpr double kTopHz = 19000.0;

// Ice forming (freeze10.wav): E6 G#6 B6 E7 G#7 B7.
constexpr double kFreezeNotes[] = {88, 92, 95, 100, 104, 107};
// The season chime (power24.wav): C6 E6 G6 C7 E7, each with a glockenspiel.
constexpr double kChimeNotes[] = {84, 88, 91, 96, 100};
// The glockenspiel's partials, as multiples of its note.
constexpr double kGlockRatios[] = {1.0, 2.76, 5.4};

inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Every partial frequency of a bell note, whatever its height (negative
// sideband frequencies reflected to positive, as FM hears them).
inline std::vector<double> Partials(double hz) {
    std::vector<double> out;
    for (int k = -kSidebands; k <= kSidebands; ++k) out.push_back(std::fabs(hz * (1.0 + k * kModRatio)));
    out.push_back(hz * kSecondRatio);
    return out;
}

}  // namespace gs::bell
