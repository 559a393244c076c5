// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/present/effects.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "game/fixed_pool.h"
#include "game/present/hud.h"
#include "support/game_fixture.h"

namespace {

// The kit's RandomUpTo over our own copy of the engine.
int Draw(std::mt19937& engine, int n) { return static_cast<int>(engine() % static_cast<uint32_t>(n + 1)); }

// The pools are plain arrays that decay to a pointer here, so the caller passes the pool's size
// along with it. The result is a total; tests that care which entries are active index the pool
// themselves.
int ActiveCount(const EffectRecord* pool, int size) {
    return static_cast<int>(std::count_if(pool, pool + size, [](const EffectRecord& e) { return e.active; }));
}

// A record's kind is carried by its picture, which is the address of an asset slot and not the
// loaded handle. The members below are those slot addresses, so tests compare kinds by pointer and
// still tell two slots apart when both hold the same handle.
class EffectsTest : public GameFixture {
protected:
    PictureRef spark = &assets.images.spark;
    PictureRef heart = &assets.images.heart;
    PictureRef nut = &assets.images.nuts;
    PictureRef balloon = &assets.images.fukidashi01[0];

    // Describes a freed record: motion and age at zero, scale back at 0.5, and the picture set to
    // the default of its pool, which is spark for sparkPool and nut for popupPool. The value field
    // is not checked, because freeing a record keeps it.
    void ExpectFree(const EffectRecord& e, PictureRef picture) {
        EXPECT_FALSE(e.active);
        EXPECT_EQ(e.age, 0);
        EXPECT_EQ(e.x, 0);
        EXPECT_EQ(e.y, 0);
        EXPECT_EQ(e.vx, 0);
        EXPECT_EQ(e.vy, 0);
        EXPECT_EQ(e.angle, 0);
        EXPECT_EQ(e.scale, 0.5);
        EXPECT_EQ(e.picture, picture);
    }
};

// Nothing is spawned or reset first, so this pins the state a test starts from. Later tests lean
// on it when they expect the first spawn to land at index 0.
TEST_F(EffectsTest, StartUpLeavesEveryPoolFree) {
    for (const EffectRecord& e : game.sparkPool) ExpectFree(e, spark);
    for (const EffectRecord& e : game.popupPool) ExpectFree(e, nut);
    for (const SeasonParticle& p : game.seasonParticlePool) {
        EXPECT_FALSE(p.active);
        EXPECT_EQ(p.picture, &assets.images.spring);
        EXPECT_EQ(p.scale, 0.5);
        EXPECT_EQ(p.vx, 0);
        EXPECT_EQ(p.vy, 0);
        EXPECT_EQ(p.spin, 0);
    }
    // The search runs from index 0 upwards, so an untouched pool yields its first entry.
    EXPECT_EQ(TakeFirstFree(game.popupPool), &game.popupPool[0]);
}

// Asks for 25 sparks when 10 entries are free, so 15 are dropped. The free entries are index 3 and
// indexes 991 to 999, and the burst must fill them from the lowest index up.
TEST_F(EffectsTest, BurstTakesFirstFreeEntriesAndDrawsInOrder) {
    // 990 sparks busy, with a gap at index 3: 10 entries free.
    for (int i = 0; i < 991; ++i) game.sparkPool[i].active = i != 3;
    // A twin of the game's generator, in the same state as the game's at this point. Replaying the
    // draws on it predicts each speed and later shows how many numbers the game consumed.
    std::mt19937 engine(1);
    SpawnParticleBurst(25, 100, 200, 0.4, 1.0, 2.0);
    EXPECT_EQ(ActiveCount(game.sparkPool, SPARK_POOL_SIZE), SPARK_POOL_SIZE);
    // The order matters as much as the set: the twin engine is replayed along this list, so index
    // 3 must have received the first pair of draws and index 999 the last.
    std::vector<int> order = {3, 991, 992, 993, 994, 995, 996, 997, 998, 999};
    for (int index : order) {
        SCOPED_TRACE(index);
        const EffectRecord& e = game.sparkPool[index];
        EXPECT_EQ(e.x, 100);
        EXPECT_EQ(e.y, 200);
        EXPECT_EQ(e.scale, 0.4);
        EXPECT_EQ(e.picture, spark);
        // Horizontal speed is drawn before vertical speed, one engine output each. The arithmetic
        // keeps the shape used for sparks, so the doubles can be compared exactly: a draw of 70
        // gives 70 / 10.0 - 5 = 2.
        double vx = Draw(engine, 100) / 10.0 - 5 * 1.0;
        double vy = -(Draw(engine, 80) / 10.0) * 2.0;
        EXPECT_EQ(e.vx, vx);
        EXPECT_EQ(e.vy, vy);
    }
    // The dropped fifteen drew nothing.
    EXPECT_EQ(game.random(), engine());
}

// Zero and negative counts must both spawn nothing. The generator must also stay where it was,
// since an extra draw would shift the random values that follow.
TEST_F(EffectsTest, BurstOfNothingSpawnsNothing) {
    SpawnParticleBurst(0, 1, 1, 1.0, 1.0, 1.0);
    SpawnParticleBurst(-3, 1, 1, 1.0, 1.0, 1.0);
    SpawnNutFragments(0, 1, 1, 1.0, 1.0, 1.0);
    EXPECT_EQ(ActiveCount(game.sparkPool, SPARK_POOL_SIZE), 0);
    EXPECT_EQ(ActiveCount(game.popupPool, POPUP_POOL_SIZE), 0);
    std::mt19937 engine(1);
    EXPECT_EQ(game.random(), engine());
}

// Checks each speed against a replayed draw, then checks that the 1000 samples reach both ends of
// the range. For fragments with spreadX 2, draws of 0 and 100 give (0 - 5) * 2 = -10 and (10 - 5)
// * 2 = 10; for sparks the same draws give 0 - 10 = -10 and 10 - 10 = 0.
TEST_F(EffectsTest, StartingSpeedsCoverTheirRangesInTenths) {
    struct Case {
        bool fragments;
        double spreadX, spreadY;
        double minVx, maxVx, minVy, maxVy;
    };
    const Case cases[] = {
        {false, 1.0, 2.0, -5, 5, -16, 0},
        {false, 1.0, 1.0, -5, 5, -8, 0},
        {true, 1.0, 1.0, -5, 5, -8, 0},
        {false, 2.0, 1.0, -10, 0, -8, 0},  // sparks: only the 5 is spread
        {true, 2.0, 1.0, -10, 10, -8, 0},  // fragments: the whole offset is spread
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fragments ? "fragments " : "sparks ") << c.spreadX << " " << c.spreadY);
        // Each case fills a whole pool of 1000, so the entries must be freed before the next case
        // or its spawns would be dropped.
        ResetEffects();
        // The game and the twin engine are reseeded together with the same number. If one of them
        // carried on from the previous case, the comparisons would fail at the first entry.
        SeedRandom(7);
        std::mt19937 engine(7);
        const EffectRecord* pool = c.fragments ? game.popupPool : game.sparkPool;
        if (c.fragments)
            SpawnNutFragments(1000, 10, 20, 0.3, c.spreadX, c.spreadY);
        else
            SpawnParticleBurst(1000, 10, 20, 0.3, c.spreadX, c.spreadY);
        // The starting bounds lie far outside the real speeds, so the first sample replaces all
        // four.
        double minVx = 1e9, maxVx = -1e9, minVy = 1e9, maxVy = -1e9;
        // The pool was empty and is filled completely, so entry i is spawn number i and matches
        // the i-th pair of draws. The ASSERT checks stop at the first mismatch, because every
        // later entry would be out of step too.
        for (int i = 0; i < 1000; ++i) {
            const EffectRecord& e = pool[i];
            ASSERT_TRUE(e.active);
            int rx = Draw(engine, 100);
            int ry = Draw(engine, 80);
            double vx = c.fragments ? (rx / 10.0 - 5) * c.spreadX : rx / 10.0 - 5 * c.spreadX;
            ASSERT_EQ(e.vx, vx) << i;
            ASSERT_EQ(e.vy, -(ry / 10.0) * c.spreadY) << i;
            minVx = std::min(minVx, e.vx);
            maxVx = std::max(maxVx, e.vx);
            minVy = std::min(minVy, e.vy);
            maxVy = std::max(maxVy, e.vy);
        }
        EXPECT_DOUBLE_EQ(minVx, c.minVx);
        EXPECT_DOUBLE_EQ(maxVx, c.maxVx);
        EXPECT_DOUBLE_EQ(minVy, c.minVy);
        EXPECT_DOUBLE_EQ(maxVy, c.maxVy);
        EXPECT_EQ(pool[0].picture, c.fragments ? nut : spark);
    }
}

// A heart shares the spark pool but follows its own motion. Its age is tested before it is
// advanced, so 91 updates leave it active at age 91 and the 92nd frees it.
TEST_F(EffectsTest, HeartSwaysRisesGrowsAndIsFreedAfterAgeNinety) {
    SpawnHeart(300, 200, 0.8);
    EffectRecord& e = game.sparkPool[0];
    ASSERT_TRUE(e.active);
    EXPECT_EQ(e.picture, heart);

    // The step uses the age from before the increment, so the sway is sin(0) and x stays put,
    // while the rise of 0.5 applies from the first update.
    UpdateSparks();  // age 0: no sway yet
    EXPECT_EQ(e.x, 300);
    EXPECT_EQ(e.y, 199.5);
    EXPECT_EQ(e.scale, 0.8 * 1.01);
    EXPECT_EQ(e.age, 1);
    UpdateSparks();  // age 1: sin(0.1) / 2
    EXPECT_EQ(e.x, 300 + std::sin(1 * 0.1) * 0.5);
    EXPECT_EQ(e.y, 199.0);

    // Two updates have already run, so this loop brings the total to 91.
    for (int update = 3; update <= 91; ++update) UpdateSparks();
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.age, 91);
    UpdateSparks();  // age 91 > 90
    EXPECT_FALSE(e.active);
    // Freed mid-pass: it still took the rest of the heart's step.
    EXPECT_EQ(e.picture, spark);
    // The free set age to 0 and scale to 0.5, and the rest of the step then added one to the age
    // and multiplied the scale by 1.01. The record is therefore inactive, yet not in the exact
    // state that ExpectFree describes.
    EXPECT_EQ(e.age, 1);
    EXPECT_EQ(e.vx, 0);
    EXPECT_EQ(e.scale, 0.5 * 1.01);
    EXPECT_EQ(e.x, 0);  // position and speed were cleared
    EXPECT_EQ(e.y, 0);
}

// Sparks are freed when an update finds age 120, so a fresh one survives 120 updates and goes on
// the 121st. Speed gains 0.25 before the move, which is why the new speed already shows in the
// first change of y.
TEST_F(EffectsTest, SparkFallsShrinksAndIsFreedAtAgeOneHundredTwenty) {
    SeedRandom(3);
    SpawnParticleBurst(1, 50, 60, 0.6, 1.0, 1.0);
    EffectRecord& e = game.sparkPool[0];
    double vx = e.vx, vy = e.vy;
    UpdateSparks();
    EXPECT_EQ(e.vy, vy + 0.25);
    EXPECT_EQ(e.x, 50 + vx);
    EXPECT_EQ(e.y, 60 + (vy + 0.25));
    EXPECT_EQ(e.scale, 0.6 * 0.98);
    EXPECT_EQ(e.angle, 0.001);
    for (int update = 2; update <= 120; ++update) UpdateSparks();
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.age, 120);
    UpdateSparks();
    EXPECT_FALSE(e.active);
    // As with the heart, the record is cleared first and then takes the remaining step: age 0
    // becomes 1, scale 0.5 is multiplied by 0.98 and angle 0 becomes 0.001.
    EXPECT_EQ(e.age, 1);
    EXPECT_EQ(e.vy, 0);
    EXPECT_EQ(e.scale, 0.5 * 0.98);
    EXPECT_EQ(e.angle, 0.001);

    // The recycled entry starts its next life at age 1, one update short.
    SpawnParticleBurst(1, 50, 60, 0.6, 1.0, 1.0);
    // Spawning does not reset the age, so the leftover 1 carries over. Only 119 updates are needed
    // to reach age 120, and the 120th frees the spark.
    ASSERT_TRUE(e.active);
    EXPECT_EQ(e.age, 1);
    for (int update = 1; update <= 119; ++update) UpdateSparks();
    EXPECT_TRUE(e.active);
    UpdateSparks();
    EXPECT_FALSE(e.active);
}

// With every entry busy the heart is dropped. Had it overwritten an active entry, that entry's
// picture would now be the heart slot.
TEST_F(EffectsTest, HeartSpawnsOnlyWithAFreeSpark) {
    for (EffectRecord& e : game.sparkPool) e.active = true;
    SpawnHeart(1, 2, 0.3);
    for (const EffectRecord& e : game.sparkPool) EXPECT_NE(e.picture, heart);
}

// Fragments count their age at the start of the update, unlike sparks and hearts. The first update
// already works with age 1, and the 1000th brings the age to 1000 and frees the record.
TEST_F(EffectsTest, NutFragmentsSpinFallAndLiveAThousandUpdates) {
    SpawnNutFragments(1, 132, 146, 0.4, 1.0, 1.0);
    EffectRecord& e = game.popupPool[0];
    double vx = e.vx, vy = e.vy;
    UpdatePopups();
    EXPECT_EQ(e.x, 132 + vx);
    EXPECT_EQ(e.y, 146 + vy);  // moved before the pull
    EXPECT_EQ(e.vy, vy + 0.075);
    EXPECT_EQ(e.scale, 0.4 * 0.99);
    // The angle is computed from the current age and not accumulated. The factors keep this order
    // so that the rounding matches exactly.
    EXPECT_EQ(e.angle, 1 * 0.01745328888888889 * 3.0);
    for (int update = 2; update <= 999; ++update) UpdatePopups();
    EXPECT_TRUE(e.active);
    // Shrinking by 0.99 goes on while the scale is above 0.3, so the final value lies between
    // 0.297 and 0.3. From 0.4 it takes 29 updates and ends near 0.2989.
    EXPECT_GT(e.scale, 0.3 * 0.99 - 1e-12);
    EXPECT_LE(e.scale, 0.3);  // stops shrinking once at 0.3 or below
    UpdatePopups();
    EXPECT_FALSE(e.active);
    EXPECT_EQ(e.picture, nut);
    EXPECT_EQ(e.age, 0);  // the age step came before the free
    EXPECT_EQ(e.angle, 0);
    // The shrink step runs after the free, so it acts on the reset scale of 0.5.
    EXPECT_EQ(e.scale, 0.5 * 0.99);
}

// Fragments spawned together share one age and expire in the same update. Until then a full pool
// drops newcomers and does not replace older entries.
TEST_F(EffectsTest, FullPopupPoolTakesNewFragmentsOnlyAsOldOnesExpire) {
    SpawnNutFragments(1000, 132, 146, 0.3, 1.0, 1.0);
    EXPECT_EQ(TakeFirstFree(game.popupPool), nullptr);
    SpawnNutFragments(100, 132, 146, 0.3, 1.0, 1.0);
    EXPECT_EQ(ActiveCount(game.popupPool, POPUP_POOL_SIZE), 1000);
    // Runs 999 updates, one short of the end of the batch, so the pool must still be full.
    for (int update = 1; update < 1000; ++update) UpdatePopups();
    EXPECT_EQ(TakeFirstFree(game.popupPool), nullptr);
    UpdatePopups();
    EXPECT_EQ(TakeFirstFree(game.popupPool), &game.popupPool[0]);
    SpawnNutFragments(100, 132, 146, 0.3, 1.0, 1.0);
    // The exact count also shows that TakeFirstFree merely finds an entry. Had the call above
    // marked its result active, there would be 101.
    EXPECT_EQ(ActiveCount(game.popupPool, POPUP_POOL_SIZE), 100);
}

// The caller finds the entry and SpawnScorePopup fills it in, placing it 4 to the left of the
// given x. The popup survives 120 updates, and the 121st frees it.
TEST_F(EffectsTest, ScorePopupRisesAndIsFreedAfterAgeOneHundredTwenty) {
    EffectRecord& e = *TakeFirstFree(game.popupPool);
    SpawnScorePopup(e, 200, 300, 1.5, 4200);
    EXPECT_EQ(e.picture, SCORE_MARK);
    EXPECT_EQ(e.x, 196);
    EXPECT_EQ(e.y, 300);
    EXPECT_EQ(e.scale, 1.5);
    EXPECT_EQ(e.value, 4200);
    for (int update = 1; update <= 120; ++update) UpdatePopups();
    EXPECT_TRUE(e.active);
    // The height comes from 120 separate subtractions of 0.6, which gather rounding error, so this
    // comparison needs a tolerance. The total rise is 72, from 300 to 228.
    EXPECT_NEAR(e.y, 300 - 0.6 * 120, 1e-9);
    EXPECT_EQ(e.x, 196);
    UpdatePopups();
    EXPECT_FALSE(e.active);
    EXPECT_EQ(e.picture, nut);
    EXPECT_EQ(e.value, 4200);  // kept by the free
}

// The yellow overlay needs a value of exactly 10000 and an age divisible by 4; 9999 and 20000 at
// age 4 stay plain. It is a second pass over the digits on top of the normal one.
TEST_F(EffectsTest, ScorePopupFadesAndTheCappedAwardFlickersYellow) {
    struct Case {
        int value;
        int age;
        bool yellow;
    };
    const Case cases[] = {
        {10000, 0, true}, {10000, 1, false}, {10000, 3, false}, {10000, 4, true},
        {10000, 120, true}, {9999, 4, false}, {20000, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " age " << c.age);
        EffectRecord e;
        e.active = true;
        e.picture = SCORE_MARK;
        e.x = 100.5;
        e.y = 50.25;
        e.scale = 2.0;  // not used by the popup
        e.value = c.value;
        e.age = c.age;
        kit.Clear();
        DrawPopup(e);

        // Size queries and digit draws are filtered out, leaving the sequence of drawing-state
        // changes. The yellow pass must restore brightness and then blending, or the tint would
        // leak into whatever is drawn next.
        std::vector<std::string> ops;
        for (const KitCall& call : kit.calls)
            if (call.op != "GetImageSize" && call.op != "DrawImageRotatedF") ops.push_back(call.op);
        std::vector<std::string> expected = {"SetDrawBlend", "SetDrawBlend"};
        if (c.yellow) {
            std::vector<std::string> more = {"SetDrawBlend", "SetDrawBrightness", "SetDrawBrightness",
                                             "SetDrawBlend"};
            expected.insert(expected.end(), more.begin(), more.end());
        }
        EXPECT_EQ(ops, expected);

        auto blends = kit.Calls("SetDrawBlend");
        // Opacity falls by 3 for each step of age from 350, so it is at least 255 up to age 31.
        // The value is passed on unclamped: 350 at age 0 and -10 at age 120.
        EXPECT_EQ(blends[0].args, (std::vector<double>{BLEND_ALPHA, double(350 - 3 * c.age)}));
        EXPECT_EQ(blends[1].args, (std::vector<double>{BLEND_NONE, 255}));
        auto digits = kit.Calls("DrawImageRotatedF");
        int digitCount = c.value >= 10000 ? 5 : 4;
        ASSERT_EQ(digits.size(), static_cast<size_t>(digitCount * (c.yellow ? 2 : 1)));
        // The number starts 12 to the right of the record's x, so 100.5 becomes 112.5. Digits are
        // drawn from the right, which makes digits[0] the units digit.
        EXPECT_EQ(digits[0].args[0], double(static_cast<float>(112.5)));
        EXPECT_EQ(digits[0].args[1], double(static_cast<float>(50.25)));
        EXPECT_EQ(digits[0].args[2], 0.6);
        EXPECT_EQ(digits[0].args[0] - digits[1].args[0], 11.0);  // trunc(19.2) - 8
        if (c.yellow) {
            auto brightness = kit.Calls("SetDrawBrightness");
            EXPECT_EQ(brightness[0].args, (std::vector<double>{255, 255, 0}));
            EXPECT_EQ(brightness[1].args, (std::vector<double>{255, 255, 255}));
            EXPECT_EQ(blends[2].args, blends[0].args);
            EXPECT_EQ(blends[3].args, blends[1].args);
        }
    }
}

// Positions are truncated towards zero and not rounded down, so 10.9 becomes 10 and -3.7 becomes
// -3. A balloon in the same pool produces no kit call here, because DrawHud draws balloons through
// the balloon list.
TEST_F(EffectsTest, FragmentsDrawRotatedAndBalloonsNotAtAll) {
    EffectRecord fragment;
    fragment.active = true;
    fragment.picture = nut;
    fragment.x = 10.9;
    fragment.y = -3.7;
    fragment.scale = 0.3;
    fragment.angle = 0.25;
    DrawPopup(fragment);
    auto drawn = kit.Calls("DrawImageRotated");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].args, (std::vector<double>{10, -3, 0.3, 0.25, double(assets.images.nuts), 1, 0, 0}));

    EffectRecord b = fragment;
    b.picture = balloon;
    b.value = 5;
    kit.Clear();
    DrawPopup(b);
    EXPECT_TRUE(kit.calls.empty());
}

// The burst takes entry 0 and the heart entry 1, and they are drawn in that order. Blending has to
// be back to none before the heart is drawn, or it would inherit the additive mode of the spark.
TEST_F(EffectsTest, SparksBlendAdditivelyAndHeartsDoNot) {
    SpawnParticleBurst(1, 20, 30, 0.2, 1.0, 1.0);
    SpawnHeart(40, 50, 0.3);
    game.sparkPool[0].angle = 0.5;
    kit.Clear();
    DrawSparks();
    std::vector<std::string> ops;
    for (const KitCall& call : kit.calls) ops.push_back(call.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"SetDrawBlend", "DrawImageRotated", "SetDrawBlend", "DrawImageRotated",
                                             "SetDrawBlend"}));
    EXPECT_EQ(kit.calls[0].args, (std::vector<double>{BLEND_ADD, 200}));
    EXPECT_EQ(kit.calls[1].args, (std::vector<double>{20, 30, 0.2, 0.5, double(assets.images.spark), 1, 0, 0}));
    EXPECT_EQ(kit.calls[2].args, (std::vector<double>{BLEND_NONE, 255}));
    EXPECT_EQ(kit.calls[3].args, (std::vector<double>{40, 50, 0.3, 0, double(assets.images.heart), 1, 0, 0}));
    EXPECT_EQ(kit.calls[4].args, (std::vector<double>{BLEND_NONE, 255}));
}

TEST_F(EffectsTest, BalloonGrowsHoldsShrinksAndLeavesTheListAtAgeFiftyEight) {
    game.comboCount = 5;
    SpawnComboBalloon();
    ASSERT_EQ(game.balloonList.size(), 1u);
    int index = game.balloonList.front();
    EffectRecord& b = game.popupPool[index];
    EXPECT_EQ(b.picture, balloon);
    EXPECT_EQ(b.scale, 0.125);
    EXPECT_EQ(b.value, 4);
    const double x = b.x, y = b.y;
    // A second balloon behind it, and a stray second reference to the first.
    SpawnComboBalloon();
    int other = game.balloonList.back();
    // The list stores pool indexes and now reads first, second, first. Expiry must remove every
    // occurrence of an index; removing a single one would leave a stale entry and the list would
    // not end up empty.
    game.balloonList.push_back(index);

    double expected = 0.125;
    // Repeated multiplication mirrors the updates and gives the same rounding, which the exact
    // comparison relies on; a call to pow might differ in the last bit.
    for (int age = 1; age <= 9; ++age) expected *= 1.25;
    for (int update = 1; update <= 9; ++update) UpdatePopups();
    EXPECT_EQ(b.scale, expected);
    EXPECT_NEAR(b.scale, 0.93, 0.005);
    for (int update = 10; update <= 40; ++update) UpdatePopups();
    EXPECT_EQ(b.scale, expected);
    EXPECT_EQ(b.x, x);  // balloons stand still
    EXPECT_EQ(b.y, y);
    for (int update = 41; update <= 57; ++update) UpdatePopups();
    EXPECT_TRUE(b.active);
    EXPECT_EQ(game.balloonList.size(), 3u);
    UpdatePopups();
    EXPECT_FALSE(b.active);
    EXPECT_FALSE(game.popupPool[other].active);  // same age, same end
    EXPECT_TRUE(game.balloonList.empty());
    EXPECT_EQ(b.picture, nut);
    EXPECT_EQ(b.value, 4);
}

// The second balloon appears after 30 updates, so at update 58 the first expires while the second
// has lived 28. Only the expired index may leave the list.
TEST_F(EffectsTest, BalloonRemovalLeavesOtherBalloonsListed) {
    SpawnComboBalloon();
    int first = game.balloonList.front();
    for (int update = 1; update <= 30; ++update) UpdatePopups();
    SpawnComboBalloon();
    int second = game.balloonList.back();
    for (int update = 31; update <= 58; ++update) UpdatePopups();
    EXPECT_FALSE(game.popupPool[first].active);
    EXPECT_TRUE(game.popupPool[second].active);
    EXPECT_EQ(game.balloonList, (std::list<int>{second}));
}

TEST_F(EffectsTest, BalloonDroppedByAFullPoolStillDrawsItsPoint) {
    for (int i = 0; i < POPUP_POOL_SIZE; ++i) game.popupPool[i].active = true;
    std::mt19937 engine(1);
    SpawnComboBalloon();
    EXPECT_TRUE(game.balloonList.empty());
    // Discards the one number the balloon uses for its point on the circle. Unlike a dropped
    // spark, a dropped balloon still consumes its draw, so the random sequence does not depend on
    // whether the pool had room.
    Draw(engine, 359);
    EXPECT_EQ(game.random(), engine());
}

// Entries 0 and 2 are busy, so the popup takes 1 and the balloon takes the next gap, 3. The list
// must record that pool index and not the balloon's position in the list.
TEST_F(EffectsTest, ScorePopupAndBalloonShareThePoolInIndexOrder) {
    game.popupPool[0].active = true;
    game.popupPool[2].active = true;
    EffectRecord* popup = TakeFirstFree(game.popupPool);
    ASSERT_EQ(popup, &game.popupPool[1]);
    SpawnScorePopup(*popup, 10, 10, 1.0, 100);
    game.comboCount = 2;
    SpawnComboBalloon();
    EXPECT_EQ(game.balloonList, (std::list<int>{3}));
    EXPECT_EQ(game.popupPool[3].value, 1);
}

// Particles start at y -30 and are freed once y exceeds 520. At a fall of 1 per update, 550
// updates reach exactly 520 and the 551st ends the particle.
TEST_F(EffectsTest, SeasonParticleDrawsAngleThenSpinAndFallsOutBelowFiveHundredTwenty) {
    std::mt19937 engine(1);
    SpawnSeasonParticle(960, 0.5, -1.0, 1.0, &assets.images.winter);
    const SeasonParticle& p = game.seasonParticlePool[0];
    ASSERT_TRUE(p.active);
    EXPECT_EQ(p.x, 960);
    EXPECT_EQ(p.y, -30);
    EXPECT_EQ(p.scale, 0.5);
    EXPECT_EQ(p.picture, &assets.images.winter);
    // The angle is drawn first and lies between 0 and 0.2; the spin follows and lies between 0 and
    // 0.05. Swapping the two draws would change both values.
    double angle = Draw(engine, 100) / 500.0;
    double spin = Draw(engine, 100) / 2000.0;
    EXPECT_EQ(p.angle, angle);
    EXPECT_EQ(p.spin, spin);

    UpdateSeasonParticles();
    EXPECT_EQ(p.x, 959);
    EXPECT_EQ(p.y, -29);
    EXPECT_EQ(p.angle, angle + spin);
    for (int update = 2; update <= 550; ++update) UpdateSeasonParticles();
    EXPECT_EQ(p.y, 520);
    EXPECT_TRUE(p.active);
    UpdateSeasonParticles();
    EXPECT_FALSE(p.active);
    // Freeing a season particle leaves its position as it was, unlike an EffectRecord, so the last
    // x can still be read: 960 - 551 = 409.
    EXPECT_EQ(p.x, 960 - 551);
}

// A full pool drops the particle before any random number is drawn. Once a gap opens at index 200,
// the next spawn must land there.
TEST_F(EffectsTest, SeasonPoolDropsTheSpawnWhenFullWithoutDrawing) {
    for (SeasonParticle& p : game.seasonParticlePool) p.active = true;
    std::mt19937 engine(1);
    SpawnSeasonParticle(10, 0.5, -1.0, 1.0, &assets.images.spring);
    EXPECT_EQ(game.random(), engine());
    game.seasonParticlePool[200].active = false;
    SpawnSeasonParticle(10, 0.5, -1.0, 1.0, &assets.images.summer);
    EXPECT_EQ(game.seasonParticlePool[200].picture, &assets.images.summer);
}

TEST_F(EffectsTest, SeasonParticlesDrawHalfTransparent) {
    SpawnSeasonParticle(100, 0.7, -1.0, 1.0, &assets.images.autumn01);
    // The fractional y shows that the position is cut to whole pixels, here 12. One active
    // particle gives exactly three calls: blend on, draw, blend off.
    game.seasonParticlePool[0].y = 12.9;
    DrawSeasonParticles();
    ASSERT_EQ(kit.calls.size(), 3u);
    EXPECT_EQ(kit.calls[0].args, (std::vector<double>{BLEND_ALPHA, 100}));
    EXPECT_EQ(kit.calls[1].op, "DrawImageRotated");
    const auto& a = kit.calls[1].args;
    EXPECT_EQ(a[0], 100);
    EXPECT_EQ(a[1], 12);
    EXPECT_EQ(a[2], 0.7);
    EXPECT_EQ(a[3], game.seasonParticlePool[0].angle);
    EXPECT_EQ(a[4], assets.images.autumn01);
    EXPECT_EQ(kit.calls[2].args, (std::vector<double>{BLEND_NONE, 255}));
}

// All three resets free the spark and popup pools but differ in the rest. The title reset leaves
// the balloon's index in the list although its entry is now inactive, and season particles survive
// both the title and the new-play reset.
TEST_F(EffectsTest, ResetsFreeWhatEachMomentAsks) {
    struct Case {
        void (*reset)();
        bool balloonListEmptied;
        bool seasonCleared;
    };
    const Case cases[] = {
        {ResetEffectsForTitle, false, false},
        {ResetEffectsForNewPlay, true, false},
        {ResetEffects, true, true},
    };
    for (const Case& c : cases) {
        SpawnParticleBurst(5, 1, 2, 0.3, 1.0, 1.0);
        SpawnHeart(3, 4, 0.3);
        SpawnNutFragments(5, 1, 2, 0.3, 1.0, 1.0);
        SpawnScorePopup(*TakeFirstFree(game.popupPool), 10, 20, 1.0, 777);
        SpawnComboBalloon();
        SpawnSeasonParticle(5, 0.5, -1.0, 1.0, &assets.images.summer);
        // Five fragments fill entries 0 to 4, so the score popup sits at 5. The ASSERT confirms
        // this before the index is used to show that value survives a reset.
        int scoreIndex = 5;
        ASSERT_EQ(game.popupPool[scoreIndex].value, 777);

        c.reset();
        for (const EffectRecord& e : game.sparkPool) ExpectFree(e, spark);
        for (const EffectRecord& e : game.popupPool) ExpectFree(e, nut);
        EXPECT_EQ(game.popupPool[scoreIndex].value, 777);
        EXPECT_EQ(game.balloonList.empty(), c.balloonListEmptied);
        EXPECT_EQ(game.seasonParticlePool[0].active, !c.seasonCleared);
        // The title case leaves its index in the list and two of the cases leave the season
        // particle active. Both are cleared so that the next case starts empty and gets the same
        // indexes.
        game.balloonList.clear();
        ResetEffects();
    }
}

TEST_F(EffectsTest, KindsFollowTheSlotEvenWhenLoadsFailedAlike) {
    // Both pictures missing: the same failure handle in both slots.
    assets.images.spark = KIT_ERROR;
    assets.images.heart = KIT_ERROR;
    SpawnHeart(10, 10, 0.3);
    // After 91 updates a heart is at age 91 and still active; update 92 frees it. A record
    // mistaken for a spark would last until update 121.
    for (int update = 1; update <= 91; ++update) UpdateSparks();
    EXPECT_TRUE(game.sparkPool[0].active);
    EXPECT_EQ(game.sparkPool[0].picture, &assets.images.heart);
    EXPECT_EQ(game.sparkPool[0].vy, -0.5);  // a spark would have gathered speed downwards
    UpdateSparks();
    EXPECT_FALSE(game.sparkPool[0].active);
}

}  // namespace
