// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/present/effects.h"

#include <cmath>

#include "game/chance.h"
#include "game/fixed_pool.h"
#include "game/state.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/hud.h"

// The score popup's mark: only its address matters.
const int SCORE_MARK_SLOT = 0;

namespace {

// One degree in radians, with pi taken as 3.141592.
constexpr double DEGREE = 0.01745328888888889;

// These addresses also serve as the kind of an effect: the update and draw passes compare
// e.picture with them. They are fixed from the start, while the handle behind them is read only
// when drawing.
PictureRef SparkPicture() { return &assets.images.spark; }
PictureRef HeartPicture() { return &assets.images.heart; }
PictureRef NutFragmentPicture() { return &assets.images.nuts; }
PictureRef BalloonPicture() { return &assets.images.fukidashi01[0]; }

// A freed record keeps its value; the picture returns to the pool's own.
void FreeRecord(EffectRecord& e, PictureRef freePicture) {
    e.active = false;
    e.age = 0;
    e.x = 0;
    e.y = 0;
    e.vx = 0;
    e.vy = 0;
    e.angle = 0;
    e.scale = 0.5;
    // SpawnParticleBurst sets no picture and relies on this, so a heart's record must go back to
    // the spark picture or the next burst would fly as hearts.
    e.picture = freePicture;
}

void FreeSparksAndPopups() {
    for (EffectRecord& e : game.sparkPool) FreeRecord(e, SparkPicture());
    for (EffectRecord& e : game.popupPool) FreeRecord(e, NutFragmentPicture());
}

void DrawRotated(const EffectRecord& e) {
    DrawImageRotated(static_cast<int>(e.x), static_cast<int>(e.y), e.scale, e.angle, *e.picture, 1, 0, 0);
}

}  // namespace

void SpawnParticleBurst(int count, int x, int y, double size, double spreadX, double spreadY) {
    for (int n = 0; n < count; ++n) {
        EffectRecord* spark = TakeFirstFree(game.sparkPool);
        // With the pool full the rest of the burst is dropped, and no random numbers are drawn for
        // it.
        if (!spark) continue;
        EffectRecord& e = *spark;
        e.active = true;
        e.x = x;
        e.y = y;
        e.scale = size;
        // spreadX shifts the speed here, while SpawnNutFragments multiplies by it: with spreadX 2
        // a draw of 50 gives -5 here and 0 there.
        double vx = RandomUpTo(100) / 10.0 - 5 * spreadX;
        double vy = -(RandomUpTo(80) / 10.0) * spreadY;
        e.vx = vx;
        e.vy = vy;
    }
}

void SpawnNutFragments(int count, int x, int y, double size, double spreadX, double spreadY) {
    for (int n = 0; n < count; ++n) {
        EffectRecord* fragment = TakeFirstFree(game.popupPool);
        if (!fragment) continue;
        EffectRecord& e = *fragment;
        e.active = true;
        e.x = x;
        e.y = y;
        e.scale = size;
        double vx = (RandomUpTo(100) / 10.0 - 5) * spreadX;
        double vy = -(RandomUpTo(80) / 10.0 * spreadY);
        e.vx = vx;
        e.vy = vy;
        // Must be set each time, because score popups and combo balloons share this pool.
        e.picture = NutFragmentPicture();
    }
}

// Hearts share the pool of the sparks, so a large burst can leave no room for one; then nothing
// appears.
void SpawnHeart(int x, int y, double size) {
    EffectRecord* heart = TakeFirstFree(game.sparkPool);
    if (!heart) return;
    EffectRecord& e = *heart;
    e.active = true;
    e.picture = HeartPicture();
    e.x = x;
    e.y = y;
    e.scale = size;
    e.vx = 0;
    e.vy = -0.5;
}

// The caller picks the record. Age and angle are not set here, so it should be a freed one, whose
// age is 0.
void SpawnScorePopup(EffectRecord& e, int x, int y, double size, int value) {
    e.active = true;
    e.picture = SCORE_MARK;
    e.x = x - 4;
    e.y = y;
    e.scale = size;
    e.vx = 0;
    e.vy = -0.6;
    e.value = value;
}

void SpawnComboBalloon() {
    // A random point on the circle of radius 60 around the character's head.
    double theta = RandomUpTo(359) * DEGREE;
    // An angle of 0 puts the balloon at 608, 365. The angle is drawn before the pool is searched,
    // so a full pool still uses up one random number.
    int x = static_cast<int>(std::cos(theta) * 60 + 548);
    int y = static_cast<int>(std::sin(theta) * 60 + 365);
    EffectRecord* balloon = TakeFirstFree(game.popupPool);
    if (!balloon) return;
    // The list holds pool indices. CheckPools expects exactly one entry for each live balloon
    // during a play, so entry and record must be made and ended together.
    game.balloonList.push_back(static_cast<int>(balloon - game.popupPool));
    EffectRecord& e = *balloon;
    e.active = true;
    e.x = x;
    e.y = y;
    e.picture = BalloonPicture();
    e.scale = 0.125;
    e.vx = 0;
    e.vy = 0;
    e.value = game.comboCount - 1;
}

void SpawnSeasonParticle(int x, double size, double vx, double vy, PictureRef picture) {
    SeasonParticle* particle = TakeFirstFree(game.seasonParticlePool);
    if (!particle) return;
    SeasonParticle& p = *particle;
    p.active = true;
    p.x = x;
    p.y = -30;
    p.scale = size;
    p.vx = vx;
    p.vy = vy;
    p.angle = RandomUpTo(100) / 500.0;
    p.spin = RandomUpTo(100) / 2000.0;
    p.picture = picture;
}

void UpdateSparks() {
    for (EffectRecord& e : game.sparkPool) {
        if (!e.active) continue;
        // A record freed here still takes the rest of this pass, so its
        // next life begins at age 1.
        if (e.picture == HeartPicture()) {
            if (e.age > 90) FreeRecord(e, SparkPicture());
            // The sideways speed swings between -0.5 and 0.5, one full sway in about 63 updates,
            // while vy keeps its upward -0.5.
            e.vx = std::sin(e.age * 0.1) * 0.5;
            e.scale = e.scale * 1.01;
            e.angle = 0;
        } else {
            e.vy = e.vy + 0.25;
            if (e.age >= 120) FreeRecord(e, SparkPicture());
            e.scale = e.scale * 0.98;
            e.angle = e.angle + 0.001;
        }
        e.age = e.age + 1;
        e.x = e.x + e.vx;
        e.y = e.y + e.vy;
    }
}

void UpdatePopups() {
    for (int i = 0; i < POPUP_POOL_SIZE; ++i) {
        EffectRecord& e = game.popupPool[i];
        if (!e.active) continue;
        // The move uses the speed of the previous update; gravity for fragments is added
        // afterwards.
        e.x = e.x + e.vx;
        e.age = e.age + 1;
        e.y = e.y + e.vy;
        if (e.picture == NutFragmentPicture()) {
            e.vy = e.vy + 0.075;
            if (e.age >= 1000) FreeRecord(e, NutFragmentPicture());
            if (e.scale > 0.3) e.scale = e.scale * 0.99;
            // Three degrees for each update, so a fragment turns once in 120.
            e.angle = e.age * DEGREE * 3.0;
        } else if (e.picture == SCORE_MARK) {
            if (e.age > 120) FreeRecord(e, NutFragmentPicture());
        } else if (e.picture == BalloonPicture()) {
            // Nine growth steps, at ages 1 to 9, take the scale from 0.125 to about 0.93. From age
            // 41 it shrinks and falls below 0.05 on the eighteenth step, so a balloon ends at age
            // 58.
            if (e.age < 10) e.scale = e.scale * 1.25;
            if (e.age > 40) {
                e.scale = e.scale * 0.85;
                if (e.scale < 0.05) {
                    e.active = false;
                    // Removal goes by pool index, and must happen before the record can be taken
                    // again, or the list would name it twice.
                    game.balloonList.remove(i);
                    FreeRecord(e, NutFragmentPicture());
                }
            }
        }
    }
}

void UpdateSeasonParticles() {
    for (SeasonParticle& p : game.seasonParticlePool) {
        if (!p.active) continue;
        p.x = p.x + p.vx;
        p.y = p.y + p.vy;
        p.angle = p.angle + p.spin;
        // Only the flag is cleared, as SpawnSeasonParticle sets every other field anew.
        if (p.y > 520) p.active = false;
    }
}

void DrawSeasonParticles() {
    for (const SeasonParticle& p : game.seasonParticlePool) {
        if (!p.active || p.picture == nullptr) continue;
        SetDrawBlend(BLEND_ALPHA, 100);
        DrawImageRotated(static_cast<int>(p.x), static_cast<int>(p.y), p.scale, p.angle, *p.picture, 1, 0, 0);
        SetDrawBlend(BLEND_NONE, 255);
    }
}

void DrawSparks() {
    for (const EffectRecord& e : game.sparkPool) {
        if (!e.active || e.picture == nullptr) continue;
        if (e.picture == SparkPicture()) SetDrawBlend(BLEND_ADD, 200);  // hearts draw unblended
        DrawRotated(e);
        SetDrawBlend(BLEND_NONE, 255);
    }
}

void DrawPopup(const EffectRecord& entry) {
    if (entry.picture == SCORE_MARK) {
        // Opaque until age 31, faded out by 117 (the kit clamps the alpha).
        int alpha = 350 - 3 * entry.age;
        SetDrawBlend(BLEND_ALPHA, alpha);
        DrawNumber(entry.value, 8, entry.x + 12, entry.y, 0.6);
        SetDrawBlend(BLEND_NONE, 255);
        if (entry.value == 10000 && entry.age % 4 == 0) {
            // The capped award flickers yellow.
            SetDrawBlend(BLEND_ALPHA, alpha);
            // Drawn over the white number at every fourth age. The brightness is global to the
            // kit, so it must go back to full or later pictures would be tinted.
            SetDrawBrightness(255, 255, 0);
            DrawNumber(entry.value, 8, entry.x + 12, entry.y, 0.6);
            SetDrawBrightness(255, 255, 255);
            SetDrawBlend(BLEND_NONE, 255);
        }
    } else if (entry.picture == NutFragmentPicture()) {
        DrawRotated(entry);
    }
    // Combo balloons are drawn by the head-up display.
}

void ResetEffects() {
    FreeSparksAndPopups();
    for (SeasonParticle& p : game.seasonParticlePool) {
        p.active = false;
        p.x = 0;
        p.y = 0;
        p.vx = 0;
        p.vy = 0;
        p.angle = 0;
        p.spin = 0;
        p.scale = 0.5;
        p.picture = &assets.images.spring;
    }
    game.balloonList.clear();
}

// balloonList and the season particles are left as they are.
void ResetEffectsForTitle() { FreeSparksAndPopups(); }

// Season particles carry on into the new play. The list must be emptied because the balloons it
// names have just been freed.
void ResetEffectsForNewPlay() {
    FreeSparksAndPopups();
    game.balloonList.clear();
}
