// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's and the game's volumes applied to mixed samples (the gains
// come from the kit's volume scale, kit/volume_curve.h).
#pragma once

#include "kit/volume_curve.h"

// Scales `length` bytes of mixed samples in the mixer's sample format
// (16-bit or float) by gain; a gain of 1 or more leaves them alone.
void ApplyGain(void* samples, int length, float gain, int format);
