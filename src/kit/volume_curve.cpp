// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/volume_curve.h"

#include <algorithm>
#include <cmath>

double KitVolumeGain(int volume) {
    if (volume <= 0) return 0.0;
    // Above 255 counts as 255, a gain of 1. Volume 128 gives about -15 dB, a gain near 0.18.
    double decibels = 50.0 * std::log10(std::min(volume, 255) / 255.0);
    // Only volumes 1 and 2 fall below this floor.
    if (decibels < -100.0) decibels = -100.0;
    return std::pow(10.0, decibels / 20.0);
}

double PlayedGain(int volume, int playerPercent) {
    return KitVolumeGain(volume) * (std::clamp(playerPercent, 0, 100) / 100.0);
}
