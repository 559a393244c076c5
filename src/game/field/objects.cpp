// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/objects.h"

#include <cmath>
#include <cstdlib>

#include "game/fixed_pool.h"
#include "game/present/assets.h"
#include "game/state.h"
#include "game/truncate.h"
#include "kit/kit.h"

// Points into the pools of game itself, not of a copy, and owns nothing. Inactive objects are
// listed too, so users must test active.
CBlock* objectList[OBJECT_COUNT];
int objectListCount = 0;

namespace {
// Active, not the asker, touching it: the common test of every query.
bool IsCandidate(const CBlock& a, const CBlock& o) { return o.active && &o != &a && BoxesTouch(a, o); }
}  // namespace

// A nut has no step of its own, but UpdatePlayField calls Update on objects of each class.
void CNuts::Update() {}

void CNuts::PlayPushSound() {
    SetSoundVolume(51, assets.sounds.wood07);
    PlaySound(assets.sounds.wood07, PLAY_ONCE, 1);
}

void CIce::PlayPushSound() {
    SetSoundVolume(12, assets.sounds.pi36);
    PlaySound(assets.sounds.pi36, PLAY_ONCE, 1);
}

void CRis::PlayPushSound() {
    SetSoundVolume(51, assets.sounds.voice004);
    PlaySound(assets.sounds.voice004, PLAY_ONCE, 1);
}

// The order nuts, squirrels, ice decides which object the Find functions return when several
// match. Starting from 0 lets the list be rebuilt; OBJECT_COUNT must cover the three pools
// together.
void BuildObjectList() {
    objectListCount = 0;
    for (CNuts& nut : game.nutPool) objectList[objectListCount++] = &nut;
    for (CRis& ris : game.risPool) objectList[objectListCount++] = &ris;
    for (CIce& ice : game.icePool) objectList[objectListCount++] = &ice;
}

// Works through the list, so without an earlier BuildObjectList it resets nothing.
void ResetAllBlocks() {
    for (int i = 0; i < objectListCount; ++i) ResetBlock(*objectList[i]);
}

bool IsSquirrelKind(Kind kind) { return kind == KIND_RIS_LEFT || kind == KIND_RIS_RIGHT || kind == KIND_RIS_FRONT; }

bool IsIceKind(Kind kind) { return kind == KIND_ICE || kind == KIND_ICE_NUT; }

// A nut has a single picture, so just index 0 is valid for it, while ice steps through frames 0 to
// 3. KIND_NONE gives nullptr, which callers must not index.
const int* KindFrames(Kind kind) {
    const ImageAssets& images = assets.images;
    switch (kind) {
        case KIND_NUT: return &images.nuts;
        case KIND_ICE: return images.ice;
        case KIND_ICE_NUT: return images.iceNuts;
        case KIND_RIS_LEFT: return images.risLeft;
        case KIND_RIS_RIGHT: return images.risRight;
        case KIND_RIS_FRONT: return images.risFront;
        case KIND_NONE: break;
    }
    return nullptr;
}

// Sets the common fields; those of CNuts and CRis are left to the Alloc functions. The new serial
// tells a reused slot from the object that was there before.
void ResetBlock(CBlock& o) {
    o.serial = game.nextSerial++;
    o.active = false;
    o.state = STATE_REST;
    o.age = 0;
    o.x = 0;
    o.y = 0;
    o.fallSpeed = 0;
    o.minX = FIRST_COLUMN_X;
    o.maxX = LAST_COLUMN_X;
    // Distances from the centre: the box reaches 23 pixels to each side and 19 up and down.
    o.extentLeft = 23;
    o.extentRight = 23;
    o.extentUp = 19;
    o.extentDown = 19;
    o.scale = 1.0;
    o.kind = KIND_NUT;
    o.frame = 0;
    o.falling = false;
}

namespace {
// The pool's first free object, reset and made active at (x, y) in the given
// state, or nullptr when the pool is full (the spawn is dropped).
template <typename T, int N>
T* Bring(T (&pool)[N], int x, int y, int state, Kind kind) {
    T* o = TakeFirstFree(pool);
    if (!o) return nullptr;
    // Must come before the lines below, as it clears active and sets the position, state and kind
    // to defaults.
    ResetBlock(*o);
    o->active = true;
    o->x = x;
    o->y = y;
    o->state = state;
    o->kind = kind;
    return o;
}
}  // namespace

void AllocRestingNut(int x, int y) {
    if (CNuts* nut = Bring(game.nutPool, x, y, STATE_REST, KIND_NUT)) nut->claimCount = 0;
}

void AllocPieceNut(int x) {
    if (CNuts* nut = Bring(game.nutPool, x, ENTRY_Y, STATE_CONTROLLED, KIND_NUT)) nut->claimCount = 0;
}

void AllocPieceIce(int x, bool withNut) { Bring(game.icePool, x, ENTRY_Y, STATE_CONTROLLED, withNut ? KIND_ICE_NUT : KIND_ICE); }

// Starts facing front, the one kind that ice resting on it does not crush and that lands without
// sparks.
void AllocPieceRis(int x) {
    CRis* ris = Bring(game.risPool, x, ENTRY_Y, STATE_CONTROLLED, KIND_RIS_FRONT);
    if (!ris) return;
    ris->crushProgress = 0;
    ris->heartCount = 0;
    ris->meeting = false;
    ris->busy = false;
}

// Edges that just meet count as touching: centres at y 100 and 138 both give 119. An object set
// down exactly 38 above another therefore still finds its support. Truncation also lets gaps of
// less than a pixel pass.
bool BoxesTouch(const CBlock& a, const CBlock& b) {
    return Trunc(a.x - a.extentLeft) <= Trunc(b.x + b.extentRight) &&
           Trunc(b.x - b.extentLeft) <= Trunc(a.x + a.extentRight) &&
           Trunc(a.y - a.extentUp) <= Trunc(b.y + b.extentDown) &&
           Trunc(b.y - b.extentUp) <= Trunc(a.y + a.extentDown);
}

// Returns the first match in list order, not the nearest. The limit of 26 on x keeps out
// neighbours that merely touch at the side.
CBlock* FindBelow(const CBlock& a) {
    for (int i = 0; i < objectListCount; ++i) {
        CBlock& o = *objectList[i];
        if (IsCandidate(a, o) && std::fabs(a.x - o.x) < 26 && o.y > a.y) return &o;
    }
    return nullptr;
}

// The tolerance on y is inclusive, and an object at the same x is on neither side.
CBlock* FindLeft(const CBlock& a, int tolerance) {
    for (int i = 0; i < objectListCount; ++i) {
        CBlock& o = *objectList[i];
        if (IsCandidate(a, o) && o.x < a.x && std::fabs(a.y - o.y) <= tolerance) return &o;
    }
    return nullptr;
}

CBlock* FindRight(const CBlock& a, int tolerance) {
    for (int i = 0; i < objectListCount; ++i) {
        CBlock& o = *objectList[i];
        if (IsCandidate(a, o) && o.x > a.x && std::fabs(a.y - o.y) <= tolerance) return &o;
    }
    return nullptr;
}

// Collects all matches, unlike FindBelow, because one ice block can press on several squirrels.
// Entries of out past the returned count are not written.
int FindRisUnder(const CBlock& ice, CRis* out[POOL_SIZE]) {
    int count = 0;
    for (CRis& s : game.risPool) {
        if (s.active && BoxesTouch(ice, s) && std::fabs(ice.x - s.x) < COLUMN_WIDTH && s.y > ice.y) out[count++] = &s;
    }
    return count;
}

void DrawBlock(const CBlock& o) {
    // The light picture goes first, one pixel lower, so the nut covers its middle. Its scale
    // swings between 0.9 and 1.1, once in about 63 frames of age.
    if (o.state == STATE_CONTROLLED && o.kind == KIND_NUT) {
        DrawImageRotated(Trunc(o.x), Trunc(o.y + 1.0), 1 + 0.1 * std::sin(0.1 * o.age), 0,
                         assets.images.nutsLight[0], 1, 0, 0);
    }
    // frame must be valid for the kind; ResetBlock sets it to 0, the one index a nut has.
    DrawImageRotated(Trunc(o.x), Trunc(o.y), o.scale, 0, KindFrames(o.kind)[o.frame], 1, 0, 0);
}
