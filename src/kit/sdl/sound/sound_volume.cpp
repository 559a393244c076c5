// The kit's volume scale and the player's own volume settings on top of it.
#include "kit/sdl/sound/sound_volume.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

double KitVolumeGain(int volume) {
    if (volume <= 0) return 0.0;
    double decibels = 50.0 * std::log10(std::min(volume, 255) / 255.0);
    if (decibels < -100.0) decibels = -100.0;
    return std::pow(10.0, decibels / 20.0);
}

double PlayedGain(int volume, int playerPercent) {
    return KitVolumeGain(volume) * (std::clamp(playerPercent, 0, 100) / 100.0);
}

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
