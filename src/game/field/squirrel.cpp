// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/squirrel.h"

#include <algorithm>

#include "game/field/landing.h"
#include "game/field/ice_score.h"
#include "game/state.h"
#include "game/truncate.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/effects.h"

namespace {
constexpr int BOARD_MIDDLE_X = 331;
constexpr int WALK_STEP = 2;
constexpr double EAT_DISTANCE_SQUARED = 2;
constexpr double MERGE_DISTANCE_SQUARED = 8;
constexpr int CLAIM_LIMIT = 2;
constexpr double CRUSH_RATE = 3;
constexpr double CRUSHED_AT = 100;
constexpr int ANGER_FRAMES = 15;
constexpr int EAT_POINTS = 100;
constexpr int MEET_POINTS = 1000;
constexpr int MERGE_POINTS = 3000;
constexpr int CRUSH_POINTS = 10;

bool IsSideways(Kind kind) { return kind == KIND_RIS_LEFT || kind == KIND_RIS_RIGHT; }

// Only nuts carry the nut kind: every object of that kind lives in nutPool.
CNuts& AsNut(CBlock& o) { return static_cast<CNuts&>(o); }

bool IsNut(const CBlock* o) { return o && o->kind == KIND_NUT; }

double DistanceSquared(const CBlock& a, const CBlock& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The walk has ended: a nut right below turns the squirrel to face it.
void EndWalk(CRis& s) {
    s.state = STATE_REST;
    if (IsNut(FindBelow(s))) {
        s.kind = KIND_RIS_FRONT;
        s.busy = true;
    }
}

// The picture of the squirrel's current frame. A squirrel turned to face
// front by another's merge may still hold a standing frame (4-7) for a
// moment; the front set has four frames, so it shows the matching one.
int FramePicture(const CRis& s) {
    int frame = s.kind == KIND_RIS_FRONT ? s.frame % 4 : s.frame;
    return KindFrames(s.kind)[frame];
}

void DrawRisFrame(const CRis& s) {
    DrawImageRotated(Trunc(s.x), Trunc(s.y), s.scale, 0, FramePicture(s), 1, 0, 0);
}
}  // namespace

void CRis::Update() {
    if (state == STATE_CRUSHED) {
        UpdateCrushed(*this);
        return;
    }
    if (state == STATE_WALK) {
        WalkToNut(*this);
        return;
    }

    if (targetNut) targetNut->claimCount = 0;

    // Standing animation: a new frame every sixth frame of age.
    if (age % 6 == 0) frame += 1;
    frame = IsSideways(kind) ? frame % 4 + 4 : frame % 4;

    CBlock* p = nullptr;
    if (IsSideways(kind)) {
        p = kind == KIND_RIS_LEFT ? FindLeft(*this, 0) : FindRight(*this, 0);
        if (!p) {
            busy = false;
            return;
        }
        if (p->kind == KIND_NUT && p->state == STATE_REST) {
            state = STATE_WALK;
            return;
        }
        busy = false;
    } else {
        p = FindBelow(*this);
        if (ClampToFloor(*this)) ChooseFacing(*this);
    }

    if (!p) {
        busy = false;
        return;
    }

    if (kind == KIND_RIS_FRONT) {
        // Sitting on a nut: eat it (unless a side squirrel has claimed it) and
        // drop into its place either way; on anything else, turn aside.
        if (p->kind == KIND_NUT) {
            EatNut(*this, AsNut(*p));
            falling = true;
        } else {
            ChooseFacing(*this);
        }
        return;
    }

    Kind opposite = kind == KIND_RIS_LEFT ? KIND_RIS_RIGHT : KIND_RIS_LEFT;
    if (p->kind == opposite) {
        // Face to face: a heart, points and the angry mark, once per meeting.
        if (!meeting) {
            SpawnHeart(Trunc(x), Trunc(y), 0.3);
            PlaySound(assets.sounds.bosu08, PLAY_ONCE, 1);
            PlaySound(assets.sounds.chu, PLAY_ONCE, 1);
            AwardPoints(MEET_POINTS, Trunc(x), Trunc(y), 1.0);
            heartCount += 1;
            game.angerTimer = ANGER_FRAMES;
        }
        meeting = true;
        return;
    }
    meeting = false;
}

// Faces the middle of the board unless a nut lies right beside it on the
// outer side.
void ChooseFacing(CRis& s) {
    if (s.x < BOARD_MIDDLE_X) {
        CBlock* p = FindLeft(s, 0);
        s.kind = IsNut(p) ? KIND_RIS_LEFT : KIND_RIS_RIGHT;
    } else {
        CBlock* p = FindRight(s, 0);
        s.kind = IsNut(p) ? KIND_RIS_RIGHT : KIND_RIS_LEFT;
    }
}

void WalkToNut(CRis& s) {
    if (IsSideways(s.kind) && s.age % 4 == 0) s.frame = (s.frame + 1) % 4;

    CBlock* p = nullptr;
    int step = 0;
    if (s.kind == KIND_RIS_LEFT) {
        p = FindLeft(s, 0);
        step = -WALK_STEP;
    } else if (s.kind == KIND_RIS_RIGHT) {
        p = FindRight(s, 0);
        step = WALK_STEP;
    }

    if (!p) {
        EndWalk(s);
        return;
    }

    if (p->kind == KIND_NUT) {
        // Two frames of claims on a nut are enough: a later walker waits.
        CNuts& nut = AsNut(*p);
        if (nut.claimCount < CLAIM_LIMIT) s.busy = true;
        nut.claimCount += 1;
        s.targetNut = &nut;
        if (s.busy) s.x = s.x + step;
        if (DistanceSquared(nut, s) <= EAT_DISTANCE_SQUARED) EatNut(s, nut);
        return;
    }

    // Something else is in the way: the walk ends here.
    s.state = STATE_REST;
    if (IsNut(FindBelow(s))) {
        s.kind = KIND_RIS_FRONT;
        s.busy = true;
    } else {
        s.busy = false;
    }
    if (IsSideways(p->kind) && DistanceSquared(*p, s) <= MERGE_DISTANCE_SQUARED) {
        // Walked into another squirrel's spot: the walker merges into it.
        s.active = false;
        SpawnHeart(Trunc(s.x), Trunc(s.y), 0.8);
        AwardPoints(MERGE_POINTS, Trunc(s.x), Trunc(s.y), 1.0);
        p->kind = KIND_RIS_FRONT;
    }
}

void EatNut(CRis& s, CNuts& n) {
    if (s.kind == KIND_RIS_FRONT && n.claimCount > 0) return;
    n.active = false;
    // Each further bite of a chain sounds a step higher.
    int pitch = std::min(game.comboCount - 1, 8);
    PlaySound(assets.sounds.comboSteps[pitch], PLAY_ONCE, 1);
    AwardPoints(EAT_POINTS, Trunc(n.x), Trunc(n.y), 1.0);
    SpawnNutFragments(10, Trunc(n.x), Trunc(n.y), 0.3, 1.0, 1.0);
}

void UpdateCrushed(CRis& s) {
    s.crushProgress += CRUSH_RATE;
    if (s.crushProgress > CRUSHED_AT) {
        s.active = false;
        PlaySound(assets.sounds.fm008, PLAY_ONCE, 1);
        AwardPoints(CRUSH_POINTS, Trunc(s.x), Trunc(s.y), 1.0);
        if (s.targetNut) s.targetNut->claimCount = 0;
        ResetBlock(s);
    }
}

void DrawRis(const CRis& s) {
    if (s.state == STATE_CRUSHED) {
        // Squashed from the top as the ice comes down.
        DrawImageStretched(Trunc(s.x - 23), Trunc(s.y - 19 + 0.38 * s.crushProgress), Trunc(s.x + 23),
                           Trunc(s.y + 19), KindFrames(s.kind)[0], 1);
    } else {
        DrawRisFrame(s);
    }
    for (int i = 0; i < s.heartCount; ++i) {
        DrawImageRotated(Trunc(s.x + 5 * i), Trunc(s.y + 8), 0.1, 0, assets.images.heart, 1, 0, 0);
    }
    if ((s.state == STATE_WALK || s.busy) && s.age % 4 == 0) {
        // A squirrel going for a nut flickers.
        SetDrawBlend(BLEND_ADD, 255);
        DrawRisFrame(s);
        SetDrawBlend(BLEND_NONE, 255);
    }
}
