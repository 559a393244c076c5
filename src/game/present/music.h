// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one background track that sounds at a time.
#pragma once

#include "game/present/assets.h"

// What was last asked of the music: the current track (one of assets.music),
// the fade on its volume, whether it was started and not stopped since, and
// the volume last set on it.
struct MusicState {
    MusicTrack* currentMusic = nullptr;
    double musicFade = 1.0;
    bool musicPlaying = false;
    int musicVolume = 0;
};

void SwitchMusic(MusicTrack& track);
void StopCurrentMusic();
void ApplyMusicVolume(double factor);
