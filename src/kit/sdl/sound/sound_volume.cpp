// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Gains applied to the mixer's samples.
#include "kit/sdl/sound/sound_volume.h"

#include <SDL.h>


void ApplyGain(void* samples, int length, float gain, int format) {
    if (gain >= 1.0f) return;
    if (format == AUDIO_F32SYS) {
        auto* values = static_cast<float*>(samples);
        for (int i = 0; i < length / 4; ++i) values[i] *= gain;
    } else if (format == AUDIO_S16SYS) {
        auto* values = static_cast<Sint16*>(samples);
        for (int i = 0; i < length / 2; ++i) values[i] = static_cast<Sint16>(static_cast<float>(values[i]) * gain);
    }
}
