// The one background track that sounds at a time.
#pragma once

#include "present/assets.h"

void SwitchMusic(MusicTrack& track);
void StopCurrentMusic();
void ApplyMusicVolume(double factor);
