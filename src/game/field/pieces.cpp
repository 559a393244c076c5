// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/pieces.h"

#include "game/field/calendar.h"
#include "game/field/landing.h"
#include "game/field/ice_score.h"
#include "game/chance.h"
#include "game/state.h"

namespace {
constexpr int FIRST_ENTRY_X = ColumnX(0);
constexpr int SECOND_ENTRY_X = ColumnX(1);
constexpr int SIDE_STEP = COLUMN_WIDTH;
constexpr int SIDE_TOLERANCE = 30;
constexpr double FAST_DROP = 10;
constexpr int FAST_DROP_POINTS = 10;

// Percent thresholds of the next pair's kinds, and how often a second piece
// comes: 0 always, 1 when RandomUpTo(1) is 0, 2 when RandomUpTo(2) is 0 or 1.
struct PairOdds {
    int nut;
    int iceWithNut;
    int squirrel;
    int secondDraw;
};
constexpr PairOdds LAST_YEAR_ODDS = {75, 0, 25, 0};
// What the three percentages leave up to 100 is plain ice: 20 in spring, 17 in summer, 7 in
// autumn, 35 in winter.
constexpr PairOdds SEASON_ODDS[4] = {
    {33, 14, 33, 1},  // spring
    {33, 17, 33, 2},  // summer
    {50, 13, 30, 0},  // autumn
    {20, 25, 20, 2},  // winter
};

const PairOdds& CurrentOdds() {
    if (game.year == 4) return LAST_YEAR_ODDS;
    return SEASON_ODDS[game.season];
}

// The thresholds add up in order, and scale stretches them to the range of r. With the winter odds
// and scale 10, r = 420 is past 200 but below 450, so it gives ice with a nut.
Kind KindFromThresholds(int r, int scale, const PairOdds& odds) {
    if (r < scale * odds.nut) return KIND_NUT;
    if (r < scale * (odds.nut + odds.iceWithNut)) return KIND_ICE_NUT;
    if (r < scale * (odds.nut + odds.iceWithNut + odds.squirrel)) return KIND_RIS_FRONT;
    return KIND_ICE;
}

void BringIn(Kind kind, int x) {
    switch (kind) {
        case KIND_NUT: AllocPieceNut(x); break;
        case KIND_ICE: AllocPieceIce(x, false); break;
        case KIND_ICE_NUT: AllocPieceIce(x, true); break;
        case KIND_RIS_FRONT: AllocPieceRis(x); break;
        default: break;  // none: a single piece
    }
}

bool SecondPieceComes(int secondDraw) {
    if (secondDraw == 1) return RandomUpTo(1) == 0;
    if (secondDraw == 2) return RandomUpTo(2) <= 1;
    return true;
}

// Pixels per frame: 0.4 at the start, 1.4 after sixteen months.
double SteeredSpeed() { return 0.4 + game.monthsElapsed / 16.0; }
}  // namespace

// Brings in the pair chosen by the previous call, then chooses the one after it, so the next kinds
// are known one pair ahead.
void SpawnPieces() {
    game.piecesSpawned = game.piecesSpawned + 1;
    if (game.piecesSpawned % 10 == 0) AdvanceMonth();

    BringIn(game.nextFirstKind, FIRST_ENTRY_X);
    BringIn(game.nextSecondKind, SECOND_ENTRY_X);

    const PairOdds& odds = CurrentOdds();
    // The first kind hangs on the frame of the call, not on a random draw: in spring, frame 1250
    // leaves 50, which lies between 47 and 80 and gives a squirrel.
    game.nextFirstKind = KindFromThresholds(game.sceneFrame % 100, 1, odds);
    if (SecondPieceComes(odds.secondDraw)) {
        game.nextSecondKind = KindFromThresholds(RandomUpTo(1000), 10, odds);
    } else {
        game.nextSecondKind = KIND_NONE;
    }
    game.spawnRequested = false;
}

void ControlPieces(const PairControl& control) {
    CBlock* a = nullptr;
    CBlock* b = nullptr;
    for (int i = 0; i < objectListCount; ++i) {
        CBlock& o = *objectList[i];
        if (!o.active || o.state != STATE_CONTROLLED) continue;
        if (!a) {
            a = &o;
        } else {
            b = &o;
            break;
        }
    }
    if (!a) return;

    CBlock* left = a;
    CBlock* right = a;
    if (b) {
        // The one further left is the left piece; on equal x, the second found.
        if (a->x < b->x) {
            right = b;
        } else {
            left = b;
        }
    }

    // Only the outer piece on each side is tested, as the pair shifts as one; when both directions
    // are pressed and free, right wins.
    int dx = 0;
    double dy = 0;
    if (!FindLeft(*left, SIDE_TOLERANCE) && left->x > left->minX && control.left) dx = -SIDE_STEP;
    if (!FindRight(*right, SIDE_TOLERANCE) && right->x < right->maxX && control.right) dx = SIDE_STEP;
    if (control.slow) {
        AddToComboGauge(-2);
        // FallPiece adds the full speed, so half of it remains: at the start -0.2 + 0.4 = 0.2
        // pixels.
        dy = -0.5 * SteeredSpeed();
    }
    if (control.drop) {
        dy = dy + FAST_DROP;
        game.score = game.score + FAST_DROP_POINTS;
    }

    if (!b) {
        left->x = left->x + dx;
        left->y = left->y + dy;
        return;
    }
    // The positions trade places, not the pointers. Both pieces then get the same dx and dy, so it
    // does no harm that left now stands on the right.
    if (control.swap) {
        double leftX = left->x;
        double leftY = left->y;
        left->x = right->x;
        left->y = right->y;
        right->x = leftX;
        right->y = leftY;
    }
    left->x = left->x + dx;
    right->x = right->x + dx;
    left->y = left->y + dy;
    right->y = right->y + dy;
}

void FallPiece(CBlock& o) {
    CBlock* partner = nullptr;
    for (int i = 0; i < objectListCount; ++i) {
        CBlock* other = objectList[i];
        if (other != &o && other->state == STATE_CONTROLLED) {
            partner = other;
            break;
        }
    }

    o.y = o.y + SteeredSpeed();

    if (CBlock* below = FindBelow(o)) {
        // With the default extents of 19, a support at 409 puts the piece at 371, one row up.
        o.y = below->y - (o.extentDown + o.extentUp);
        // The partner may still have open space beneath it, so it leaves the player's control and
        // falls alone.
        if (partner) {
            partner->state = STATE_REST;
            partner->falling = true;
        }
        LandBlock(o);
        // A piece that lands at age 1 or less asks for no new pair.
        if (o.age > 1) game.spawnRequested = true;
    } else if (o.y >= FLOOR_Y) {
        // A fast drop adds 10 pixels and can overshoot the floor, so y goes back to the bottom
        // row's centre.
        o.y = FLOOR_Y;
        LandBlock(o);
        if (o.age > 1) game.spawnRequested = true;
    }
}
