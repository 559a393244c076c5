// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/play_step.h"

#include "game/chance.h"
#include "game/field/field_update.h"
#include "game/field/ice_score.h"
#include "game/play_record.h"
#include "game/present/assets.h"
#include "game/present/effects.h"
#include "game/present/music.h"
#include "game/state.h"

namespace {
constexpr int FIRST_PAIR_FRAME = 10;
constexpr int PARTICLE_INTERVAL = 20;
constexpr double DECEMBER_FADE_STEP = 0.002;

PictureRef SeasonParticlePicture(int season) {
    const ImageAssets& images = assets.images;
    switch (season) {
        case 1: return &images.summer;
        case 2: return &images.autumn01;
        case 3: return &images.winter;
        default: return &images.spring;
    }
}

// One of the season's pictures drifting down behind the board; the random
// numbers are drawn for the fall speed first, then the size, then x.
void SpawnPlayParticle() {
    double vy = 0.5 + RandomUpTo(100) / 100.0;
    double size = 0.25 + RandomUpTo(500) / 1000.0;
    int x = RandomUpTo(960);
    SpawnSeasonParticle(x, size, -1.0, vy, SeasonParticlePicture(game.season));
}

// The play ends when a resting piece reaches the top line; a new best is stored.
void EndPlayIfToppedOut() {
    if (!TopOutTest()) return;
    game.playOver = true;
    StopCurrentMusic();
    if (game.bestScore <= game.score) {
        game.bestScore = game.score;
        WritePlayRecord();
    }
}
}  // namespace

void StepPlay(const PairControl& control) {
    if (game.sceneFrame == FIRST_PAIR_FRAME) game.spawnRequested = true;

    const bool wasOver = game.playOver;
    if (!wasOver) {
        if (game.sceneFrame % PARTICLE_INTERVAL == 0) SpawnPlayParticle();
        UpdatePlayField(control);
        UpdateSparks();
        UpdatePopups();
        UpdateSeasonParticles();
        game.sceneFrame = game.sceneFrame + 1;
    }

    AddToComboGauge(-1);
    if (game.angerTimer > 0) game.angerTimer = game.angerTimer - 1;

    if (game.month == 12) {
        game.musicFade = game.musicFade - DECEMBER_FADE_STEP;
        if (game.musicFade < 0.0) game.musicFade = 0.0;
        ApplyMusicVolume(1.0);
    }

    int row = FindFullIceRow();
    if (row != -1) ClearIceRow(row);

    if (!wasOver) EndPlayIfToppedOut();
}
