// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/present/music.h"

#include "game/state.h"
#include "kit/kit.h"

// A new track always starts at its full play volume, whatever the fade;
// switching to the track already playing restarts it.
void SwitchMusic(MusicTrack& track) {
    if (game.currentMusic != nullptr) StopSound(game.currentMusic->handle);
    SetSoundVolume(track.playVolume, track.handle);
    PlaySound(track.handle, PLAY_LOOP, 1);
    game.currentMusic = &track;
    game.musicPlaying = true;
    game.musicVolume = track.playVolume;
}

void StopCurrentMusic() {
    if (game.currentMusic == nullptr) return;
    StopSound(game.currentMusic->handle);
    game.musicPlaying = false;
}

void ApplyMusicVolume(double factor) {
    if (game.currentMusic == nullptr) return;
    MusicTrack& track = *game.currentMusic;
    game.musicVolume = static_cast<int>(game.musicFade * factor * track.playVolume);
    SetSoundVolume(game.musicVolume, track.handle);
}
