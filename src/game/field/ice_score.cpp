// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/ice_score.h"

#include <algorithm>
#include <cmath>

#include "game/chance.h"
#include "game/fixed_pool.h"
#include "game/state.h"
#include "game/truncate.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/effects.h"

namespace {
constexpr int ROW_WIDTH = 6;
constexpr int LOWEST_CLEARABLE_ROW = 0;
constexpr int HIGHEST_CLEARABLE_ROW = 9;
constexpr int COUNTED_ROWS = 12;  // rows 0..11 are counted, only 0..9 clear
constexpr int POINTS_PER_ICE = 5000;
constexpr int MULTIPLIER_CAP = 100;
constexpr int GAUGE_MIN = 0;
constexpr int GAUGE_MAX = 600;
constexpr int GAUGE_LOW = 150;  // below this the refills are doubled
constexpr int ICE_BURST = 15;
}  // namespace

// Ice that rests on a squirrel standing sideways squashes it and sinks into
// its place. A squirrel facing front, walking or busy with a nut holds out.
void CIce::Update() {
    CRis* under[POOL_SIZE];
    int count = FindRisUnder(*this, under);
    for (int i = 0; i < count; ++i) {
        CRis& s = *under[i];
        if (s.state != STATE_WALK && !s.busy && s.kind != KIND_RIS_FRONT) {
            s.state = STATE_CRUSHED;
            falling = true;
        }
    }
}

// An ice block counts for row k when its y is on the row line or less than
// 0.38 pixel above it (the percentage of a row height, truncated).
int FindFullIceRow() {
    int counts[COUNTED_ROWS] = {};
    for (const CIce& ice : game.icePool) {
        if (!ice.active || ice.state != STATE_REST) continue;
        int v = Trunc(std::fabs((ice.y - FLOOR_Y) / ROW_HEIGHT * 100));
        if (v % 100 != 0) continue;
        int row = v / 100;
        if (row < COUNTED_ROWS) counts[row] += 1;
    }
    for (int row = LOWEST_CLEARABLE_ROW; row <= HIGHEST_CLEARABLE_ROW; ++row) {
        if (counts[row] == ROW_WIDTH) return row;
    }
    return -1;
}

void ClearIceRow(int row) {
    double rowY = RowY(row);
    for (CIce& ice : game.icePool) {
        if (!ice.active || ice.state != STATE_REST || ice.y != rowY) continue;
        game.score += POINTS_PER_ICE;
        AddToComboGauge(game.comboGauge < GAUGE_LOW ? 50 : 25);
        RemoveIceBlock(ice);
    }
}

void RemoveIceBlock(CIce& ice) {
    PlaySound(assets.sounds.freeze10, PLAY_ONCE, 1);
    double size = 0.1 + 3 * RandomUpTo(50) / 100.0;
    SpawnParticleBurst(ICE_BURST, Trunc(ice.x), Trunc(ice.y), size, 1.0, 2.0);
    ice.active = false;
    if (ice.kind == KIND_ICE_NUT) AllocRestingNut(Trunc(ice.x), Trunc(ice.y));
}

// Every multiplied award: without a free popup record nothing at all happens.
void AwardPoints(int points, int x, int y, double size) {
    EffectRecord* popup = TakeFirstFree(game.popupPool);
    if (!popup) return;
    int gained = std::min(game.comboCount, MULTIPLIER_CAP) * points;
    game.score += gained;
    SpawnScorePopup(*popup, x, y, size, gained);
    AddToComboGauge(game.comboGauge < GAUGE_LOW ? 120 : 60);
    game.comboCount += 1;
    SpawnComboBalloon();
}

void AddToComboGauge(int delta) {
    game.comboGauge += delta;
    if (game.comboGauge < GAUGE_MIN) {
        game.comboGauge = GAUGE_MIN;
        game.comboCount = 1;
    } else if (game.comboGauge > GAUGE_MAX) {
        game.comboGauge = GAUGE_MAX;
    }
}
