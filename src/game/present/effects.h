// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Short-lived decorations: sparks and hearts, nut fragments, score popups,
// combo balloons and the season's falling pictures, in fixed pools
// (fixed_pool.h: a spawn that finds its pool full is dropped).
#pragma once

#include <list>

constexpr int SPARK_POOL_SIZE = 1000;
constexpr int POPUP_POOL_SIZE = 1000;
constexpr int SEASON_PARTICLE_POOL_SIZE = 256;

// A picture is a reference to an image slot of the asset catalogue; the
// score popup's mark names no image.
using PictureRef = const int*;
extern const int SCORE_MARK_SLOT;
#define SCORE_MARK (&SCORE_MARK_SLOT)

struct EffectRecord {
    bool active = false;
    int age = 0;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double angle = 0;
    double scale = 0;
    PictureRef picture = nullptr;
    int value = 0;
};

struct SeasonParticle {
    bool active = false;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double angle = 0;
    double spin = 0;
    double scale = 0;
    PictureRef picture = nullptr;
};

// The effects' slice of the game record.
struct EffectsState {
    EffectRecord sparkPool[SPARK_POOL_SIZE];
    EffectRecord popupPool[POPUP_POOL_SIZE];
    SeasonParticle seasonParticlePool[SEASON_PARTICLE_POOL_SIZE];
    std::list<int> balloonList;  // indices into popupPool
};

void SpawnParticleBurst(int count, int x, int y, double size, double spreadX, double spreadY);
void SpawnNutFragments(int count, int x, int y, double size, double spreadX, double spreadY);
void SpawnHeart(int x, int y, double size);
// Fills a popupPool entry (the one AwardPoints takes before anything else) as
// a score popup showing value; x and y are the award's position (the popup
// stands 4 pixels to its left).
void SpawnScorePopup(EffectRecord& entry, int x, int y, double size, int value);
// A balloon showing comboCount - 1 (call after counting the combo up).
void SpawnComboBalloon();
void SpawnSeasonParticle(int x, double size, double vx, double vy, PictureRef picture);

void UpdateSparks();
void UpdatePopups();
void UpdateSeasonParticles();

void DrawSeasonParticles();
void DrawSparks();
void DrawPopup(const EffectRecord& entry);

// Start-up: all three pools empty.
void ResetEffects();
// Title entry: sparkPool and popupPool freed (balloonList left as it is).
void ResetEffectsForTitle();
// New play: sparkPool and popupPool freed and balloonList emptied.
void ResetEffectsForNewPlay();
