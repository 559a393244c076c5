// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's volume scale, the same for every backend: volume v (0..255)
// sounds at 50 x log10(v / 255) dB, never below -100 dB; v <= 0 is silent.
// The player's own volume settings (0..100 % of the amplitude) go on top.
#pragma once

// The linear gain (0..1) of a kit volume.
double KitVolumeGain(int volume);

// The gain a sound plays at: the kit volume's gain times the player's own
// setting (0..100 % of the amplitude, clamped) for music or for effects.
double PlayedGain(int volume, int playerPercent);
