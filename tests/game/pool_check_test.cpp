// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The soak runner's pool check: quiet on a sound game, and it names each kind
// of damage it exists to catch.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "game/fixed_pool.h"
#include "game/pool_check.h"
#include "game/present/effects.h"
#include "support/game_fixture.h"

namespace {

// Checks soak::CheckPools from both sides: it returns an empty string for a sound game and a text
// naming the fault for a damaged one. The first test takes balloons through their life from
// spawning to a new play, the second breaks one thing at a time. Both work on the global object
// list, the block pools, game.popupPool and game.balloonList, which holds indices into the popup
// pool. What counts as sound depends on game.scene, so the scene is set before the check.
class PoolCheckTest : public GameFixture {};

TEST_F(PoolCheckTest, QuietOnASoundBoardAndAroundBalloons) {
    game.scene = SCENE_PLAY;
    EXPECT_EQ(soak::CheckPools(), "");
    PlaceNut(0, 0);
    PlaceIce(1, 0, true);
    PlaceRis(2, 0, KIND_RIS_LEFT).state = STATE_WALK;
    game.comboCount = 3;
    SpawnComboBalloon();
    SpawnComboBalloon();
    ASSERT_EQ(game.balloonList.size(), 2u);
    EXPECT_EQ(soak::CheckPools(), "");
    // The balloons die away and leave the list with their records.
    for (int i = 0; i < 200; ++i) UpdatePopups();
    EXPECT_TRUE(game.balloonList.empty());
    EXPECT_EQ(soak::CheckPools(), "");

    // The title frees the records but keeps the list; a new play empties it.
    SpawnComboBalloon();
    game.scene = SCENE_TITLE;
    // Leaves an index in balloonList whose record is free. The title scene allows that; in
    // SCENE_PLAY the same state is reported as "no live balloon".
    ResetEffectsForTitle();
    EXPECT_EQ(soak::CheckPools(), "");
    // The list is emptied before the scene changes, since the stale index is tolerated on the
    // title.
    ResetEffectsForNewPlay();
    game.scene = SCENE_PLAY_START;
    EXPECT_EQ(soak::CheckPools(), "");
}

TEST_F(PoolCheckTest, NamesEachDamage) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        // A fragment to look for and not the whole text, so the wording around it may change.
        const char* said;
    };
    // Comparisons with NaN are false, so a test for values too low or too high would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Copying entry 149 over entry 150 keeps the count right while one object is listed twice and
    // another is lost. POPUP_POOL_SIZE is the first index past the pool, and the expected text
    // fixes it at 1000.
    const Case cases[] = {
        {"list short", [] { objectListCount = OBJECT_COUNT - 1; }, "objectListCount"},
        {"list order", [] { std::swap(objectList[0], objectList[1]); }, "objectList[0]"},
        {"list twice", [] { objectList[150] = objectList[149]; }, "objectList[150]"},
        {"ice pool holds a nut", [this] { PlaceIce(0, 0).kind = KIND_NUT; }, "foreign to its pool"},
        {"nut pool holds a squirrel", [this] { PlaceNut(0, 0).kind = KIND_RIS_FRONT; }, "foreign to its pool"},
        {"squirrel pool holds ice", [this] { PlaceRis(0, 0).kind = KIND_ICE; }, "foreign to its pool"},
        {"unknown state", [this] { PlaceRis(0, 0).state = 2; }, "unknown state"},
        {"place not a number", [this, nan] { PlaceNut(3, 2).y = nan; }, "not a number"},
        {"speed not a number", [this, nan] { PlaceNut(3, 2).fallSpeed = nan; }, "not a number"},
        {"three steered",
         [this] {
             for (int c = 0; c < 3; ++c) PlaceNut(c, 5).state = STATE_CONTROLLED;
         },
         "3 pieces steered"},
        {"balloon index out of the pool", [] { game.balloonList.push_back(POPUP_POOL_SIZE); }, "names popup 1000"},
        {"balloon listed twice",
         [] {
             SpawnComboBalloon();
             // The record itself stays live, so the repeated index is the only thing wrong.
             game.balloonList.push_back(game.balloonList.front());
         },
         "twice"},
        {"listed but freed",
         [] {
             SpawnComboBalloon();
             game.popupPool[game.balloonList.front()].active = false;
         },
         "no live balloon"},
        {"live but not listed",
         [] {
             SpawnComboBalloon();
             game.balloonList.clear();
         },
         "missing from balloonList"},
        {"listed record is a score popup",
         [] {
             // This record is in use but is no balloon, so a check of the active flag alone would
             // accept it.
             EffectRecord* popup = TakeFirstFree(game.popupPool);
             SpawnScorePopup(*popup, 100, 100, 1.0, 50);
             // Subtracting the start of the pool turns the pointer into the index that the list
             // stores.
             game.balloonList.push_back(static_cast<int>(popup - game.popupPool));
         },
         "no live balloon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Damage is done to global state and some of it lies in the object list, so everything is
        // rebuilt before the next case.
        ResetGameState();
        BuildObjectList();
        ResetAllBlocks();
        ResetEffects();
        game.scene = SCENE_PLAY;
        game.comboCount = 2;
        // The check must be quiet before the damage, or the text found below could have another
        // cause.
        ASSERT_EQ(soak::CheckPools(), "");
        c.damage();
        std::string said = soak::CheckPools();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

}  // namespace
