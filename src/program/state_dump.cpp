// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/state_dump.h"

#include <string>
#include <type_traits>

#include "game/state.h"
#include "kit/json_writer.h"

namespace {
// Indexed directly by a kind's number, so the order must follow the kind values and a kind must
// lie in 0 to 6: 0 writes "NUT", 6 writes "NONE".
const char* const KIND_NAMES[] = {"NUT", "ICE", "ICE_NUT", "RIS_LEFT", "RIS_RIGHT", "RIS_FRONT", "NONE"};

// Writes one pool entry as a JSON object. The pool name and index together identify the entry,
// since the same index occurs in each pool.
template <typename T>
void DumpObject(JsonWriter& w, const char* pool, int index, const T& o) {
    w.Open('{');
    w.Key("pool"); w.String(pool);
    w.Key("index"); w.Int(index);
    w.Key("kind"); w.String(KIND_NAMES[o.kind]);
    w.Key("state"); w.Int(o.state);
    w.Key("x"); w.Number(o.x);
    w.Key("y"); w.Number(o.y);
    w.Key("fallSpeed"); w.Number(o.fallSpeed);
    w.Key("falling"); w.Bool(o.falling);
    w.Key("frame"); w.Int(o.frame);
    w.Key("age"); w.Int(o.age);
    // Decided at compile time: the branch is dropped for other types, so only CNuts needs a
    // claimCount. The CRis branch below works the same way.
    if constexpr (std::is_same_v<T, CNuts>) {
        w.Key("claimCount"); w.Int(o.claimCount);
    }
    if constexpr (std::is_same_v<T, CRis>) {
        w.Key("crushProgress"); w.Number(o.crushProgress);
        w.Key("heartCount"); w.Int(o.heartCount);
        w.Key("meeting"); w.Bool(o.meeting);
        w.Key("busy"); w.Bool(o.busy);
    }
    w.Close('}');
}

// Taking the array by reference lets the compiler deduce its length N; a plain pointer would lose
// it. Each entry adds its active flag to the sum.
template <typename T, size_t N>
int CountActive(const T (&pool)[N]) {
    int count = 0;
    for (const T& entry : pool) count += entry.active;
    return count;
}
}  // namespace

// Goes through the same writer as the state line, so a double formatted here reads exactly as it
// does there.
std::string FormatDouble(double value) {
    std::string text;
    JsonWriter(text).Number(value);
    return text;
}

// Keys are written in a fixed order, so equal states give equal text; moving, adding or renaming a
// key changes every line compared with an earlier one.
std::string DumpStateLine(int pass) {
    const GameState& g = game;
    std::string line;
    JsonWriter w(line);
    w.Open('{');
    w.Key("pass"); w.Int(pass);
    w.Key("scene"); w.Int(g.scene);
    w.Key("sceneFrame"); w.Int(g.sceneFrame);
    w.Key("score"); w.Int(g.score);
    w.Key("bestScore"); w.Int(g.bestScore);
    w.Key("comboCount"); w.Int(g.comboCount);
    w.Key("comboGauge"); w.Int(g.comboGauge);
    w.Key("month"); w.Int(g.month);
    w.Key("year"); w.Int(g.year);
    w.Key("season"); w.Int(g.season);
    w.Key("monthsElapsed"); w.Int(g.monthsElapsed);
    w.Key("piecesSpawned"); w.Int(g.piecesSpawned);
    w.Key("spawnRequested"); w.Bool(g.spawnRequested);
    w.Key("paused"); w.Bool(g.paused);
    w.Key("playOver"); w.Bool(g.playOver);
    w.Key("nextFirstKind"); w.String(KIND_NAMES[g.nextFirstKind]);
    w.Key("nextSecondKind"); w.String(KIND_NAMES[g.nextSecondKind]);
    w.Key("endingKind"); w.Int(g.endingKind);
    w.Key("angerTimer"); w.Int(g.angerTimer);
    w.Key("treeDrift"); w.Number(g.treeDrift);
    w.Key("musicFade"); w.Number(g.musicFade);
    w.Key("endFrame"); w.Int(g.endFrame);
    w.Key("fadeBackground"); w.Int(g.fadeBackground);
    w.Key("fadeText"); w.Int(g.fadeText);
    w.Key("fadeFigure"); w.Int(g.fadeFigure);
    w.Key("fadeBlack"); w.Int(g.fadeBlack);
    w.Key("music");
    // currentMusic must point into assets.music, because its distance from the start of that array
    // is taken as the track's id. With no track the key stays, holding null.
    if (g.currentMusic) {
        w.String(MusicPath(static_cast<MusicId>(g.currentMusic - assets.music)));
    } else {
        w.Null();
    }
    // Without a current track the flag is written as false and the volume as 0, whatever the state
    // still holds, so leftovers from an earlier track do not show up as a difference.
    w.Key("musicPlaying"); w.Bool(g.currentMusic && g.musicPlaying);
    w.Key("musicVolume"); w.Int(g.currentMusic ? g.musicVolume : 0);
    w.Key("pageStep"); w.Int(g.pageStep);
    w.Key("menu");
    w.Open('{');
    w.Key("itemY"); w.Int(g.titleMenu.itemY);
    w.Key("highlightY"); w.Int(g.titleMenu.highlightY);
    w.Key("mascotY"); w.Int(g.titleMenu.mascotY);
    w.Key("cooldown"); w.Int(g.menuCooldown);
    w.Key("circleNameX"); w.Int(g.circleNameX);
    w.Close('}');
    w.Key("objects");
    w.Open('[');
    // Objects come in objectList order, not pool order, so two states with the same objects listed
    // differently give different lines.
    for (int i = 0; i < objectListCount; ++i) {
        const CBlock* o = objectList[i];
        if (!o->active) continue;
        // The pool is found from the object's address: one inside nutPool is a nut, one inside
        // risPool a ris, and the rest are taken as ice. The cast comes before the subtraction so
        // that the distance counts whole CNuts entries: &nutPool[5] gives index 5.
        if (o >= &g.nutPool[0] && o < &g.nutPool[POOL_SIZE]) {
            DumpObject(w, "nut", static_cast<int>(static_cast<const CNuts*>(o) - g.nutPool), *static_cast<const CNuts*>(o));
        } else if (o >= &g.risPool[0] && o < &g.risPool[POOL_SIZE]) {
            DumpObject(w, "ris", static_cast<int>(static_cast<const CRis*>(o) - g.risPool), *static_cast<const CRis*>(o));
        } else {
            DumpObject(w, "ice", static_cast<int>(static_cast<const CIce*>(o) - g.icePool), *static_cast<const CIce*>(o));
        }
    }
    w.Close(']');
    w.Key("sparks"); w.Int(CountActive(g.sparkPool));
    w.Key("popups"); w.Int(CountActive(g.popupPool));
    w.Key("particles"); w.Int(CountActive(g.seasonParticlePool));
    // Balloons are counted by the list's length, with no active flag looked at.
    w.Key("balloons"); w.Int(static_cast<long long>(g.balloonList.size()));
    w.Close('}');
    return line;
}
