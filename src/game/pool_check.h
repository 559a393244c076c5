// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Consistency of the game's fixed pools, checked by the soak runner after
// every pass (and by its tests): the object list holds each pool object once
// in rule order, every live object is of its pool's kind and in a known
// state at a finite place, and balloonList names exactly the live combo
// balloons while a play is on.
#pragma once

#include <cmath>
#include <set>
#include <string>

#include "game/field/objects.h"
#include "game/state.h"
#include "game/present/assets.h"
#include "game/present/effects.h"

namespace soak {

inline bool KindFitsPool(const CBlock& o) {
    if (&o >= game.nutPool && &o < game.nutPool + POOL_SIZE) return o.kind == KIND_NUT;
    if (&o >= game.risPool && &o < game.risPool + POOL_SIZE) return IsSquirrelKind(o.kind);
    return o.kind == KIND_ICE || o.kind == KIND_ICE_NUT;
}

// "" when everything holds, otherwise what does not.
inline std::string CheckPools() {
    if (objectListCount != OBJECT_COUNT)
        return "objectListCount is " + std::to_string(objectListCount) + ", not " + std::to_string(OBJECT_COUNT);
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        const CBlock* expected = i < POOL_SIZE       ? static_cast<const CBlock*>(&game.nutPool[i])
                                 : i < 2 * POOL_SIZE ? static_cast<const CBlock*>(&game.risPool[i - POOL_SIZE])
                                                     : static_cast<const CBlock*>(&game.icePool[i - 2 * POOL_SIZE]);
        if (objectList[i] != expected) return "objectList[" + std::to_string(i) + "] is not its pool object";
    }
    int controlled = 0;
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        const CBlock& o = *objectList[i];
        if (!o.active) continue;
        std::string which = "object " + std::to_string(i);
        if (!KindFitsPool(o)) return which + " has kind " + std::to_string(o.kind) + ", foreign to its pool";
        if (o.state != STATE_REST && o.state != STATE_CONTROLLED && o.state != STATE_WALK && o.state != STATE_CRUSHED)
            return which + " is in unknown state " + std::to_string(o.state);
        if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.fallSpeed))
            return which + " stands at a place that is not a number";
        if (o.state == STATE_CONTROLLED) ++controlled;
    }
    if (controlled > 2) return std::to_string(controlled) + " pieces steered at once";

    if (game.balloonList.size() > static_cast<size_t>(POPUP_POOL_SIZE))
        return "balloonList holds " + std::to_string(game.balloonList.size()) + " entries";
    std::set<int> listed;
    for (int index : game.balloonList) {
        if (index < 0 || index >= POPUP_POOL_SIZE) return "balloonList names popup " + std::to_string(index);
        if (!listed.insert(index).second) return "balloonList names popup " + std::to_string(index) + " twice";
    }
    // Outside a play the list may keep the names of balloons the title freed;
    // a new play empties it.
    if (game.scene == SCENE_PLAY_START || game.scene == SCENE_PLAY) {
        const PictureRef balloon = &assets.images.fukidashi01[0];
        for (int i = 0; i < POPUP_POOL_SIZE; ++i) {
            const EffectRecord& e = game.popupPool[i];
            bool live = e.active && e.picture == balloon;
            if (live != (listed.count(i) > 0))
                return "popup " + std::to_string(i) + (live ? " is a live balloon missing from balloonList"
                                                            : " is in balloonList but no live balloon");
        }
    }
    return "";
}

}  // namespace soak
