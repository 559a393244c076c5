// The player's own volume settings on top of the game's.
#include <algorithm>

#include "kit/sdl/sound_volume.h"

double PlayedGain(int volume, int playerPercent) {
    return KitVolumeGain(volume) * (std::clamp(playerPercent, 0, 100) / 100.0);
}
