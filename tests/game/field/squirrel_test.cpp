// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/squirrel.h"

#include <optional>
#include <vector>

#include "game/field/field_update.h"
#include "game/field/pair_control.h"
#include "game/field/play_step.h"
#include "game/field/ice_score.h"
#include "support/game_fixture.h"

namespace {

class SquirrelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game.sceneFrame = 11;  // past the first pair's request: only the placed objects play
    }
    // The rules of one play frame, as the play scene runs them.
    void PlayFrame() { StepPlay(PairControlFromInput()); }

    int Plays(const char* sound, int slot = 0) const {
        int handle = kit.SoundHandle(sound, slot);
        int count = 0;
        for (const KitCall& call : kit.Calls("PlaySound")) count += call.args[0] == handle;
        return count;
    }

    // Hearts spawned at size: each grows by 1 % a frame for its 90 frames.
    int ActiveHearts(double size) const {
        int count = 0;
        for (const EffectRecord& e : game.sparkPool)
            count += e.active && e.picture == &assets.images.heart && e.scale >= size && e.scale < size * 2.45;
        return count;
    }
};

TEST_F(SquirrelTest, FrontSquirrelEatsDownAColumnOfNutsWithRisingPoints) {
    CNuts* nuts[3] = {&PlaceNut(0, 0), &PlaceNut(0, 1), &PlaceNut(0, 2)};
    CRis& ris = PlaceRis(0, 3);

    std::vector<int> gains;
    int lastScore = 0;
    for (int frame = 0; frame < 300; ++frame) {
        PlayFrame();
        if (game.score != lastScore) gains.push_back(game.score - lastScore);
        lastScore = game.score;
    }

    EXPECT_EQ(gains, (std::vector<int>{100, 200, 300}));
    for (CNuts* nut : nuts) EXPECT_FALSE(nut->active);
    EXPECT_EQ(ris.y, RowY(0));
    EXPECT_FALSE(ris.falling);
    // Each bite a step higher: bosu08 (its second slot), UP1, UP2.
    EXPECT_EQ(Plays("sound/bosu08.wav", 1), 1);
    EXPECT_EQ(Plays("sound/bosu08UP1.wav"), 1);
    EXPECT_EQ(Plays("sound/bosu08UP2.wav"), 1);
    EXPECT_EQ(Plays("sound/bosu08.wav", 0), 0);
    // On the floor it looks about: nothing to its left in the left half.
    EXPECT_EQ(ris.kind, KIND_RIS_RIGHT);
}

TEST_F(SquirrelTest, EatingSoundStopsRisingAtTheEighthStep) {
    const struct {
        int comboCount;
        const char* sound;
    } cases[] = {{1, "sound/bosu08.wav"}, {2, "sound/bosu08UP1.wav"}, {9, "sound/bosu08UP8.wav"},
                 {40, "sound/bosu08UP8.wav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comboCount);
        ResetAllBlocks();
        kit.Clear();
        game.comboCount = c.comboCount;
        CRis& ris = PlaceRis(1, 1);
        CNuts& nut = PlaceNut(1, 0);
        EatNut(ris, nut);
        auto plays = kit.Calls("PlaySound");
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(kit.SoundName(static_cast<int>(plays[0].args[0])), c.sound);
        EXPECT_EQ(plays[0].args[0], kit.SoundHandle(c.sound, c.comboCount == 1 ? 1 : 0));
        EXPECT_FALSE(nut.active);
    }
}

TEST_F(SquirrelTest, FrontSquirrelWaitsOnANutASideSquirrelClaims) {
    CNuts& nut = PlaceNut(1, 0);
    CRis& walker = PlaceRis(0, 0, KIND_RIS_RIGHT);
    CRis& dropper = PlaceRis(1, 1);
    dropper.y -= 2;  // not touching the nut: it drops onto it in a few frames

    int waitingFrames = 0;
    int frame = 0;
    for (; frame < 60 && nut.active; ++frame) {
        kit.Clear();
        PlayFrame();
        if (!nut.active) break;
        EXPECT_EQ(game.score, 0);
        if (dropper.y == RowY(1)) {
            // Resting on the nut again at the end of every frame, after a new landing.
            ++waitingFrames;
            EXPECT_EQ(dropper.state, STATE_REST);
            EXPECT_TRUE(dropper.falling) << "frame " << frame;
            EXPECT_EQ(Plays("sound/02.mp3"), 1) << "frame " << frame;
        }
    }
    // The walker starts in the first frame, steps 23 times and eats in the 24th.
    EXPECT_EQ(frame, 23);
    EXPECT_GT(waitingFrames, 5);
    EXPECT_FALSE(nut.active);
    EXPECT_EQ(walker.x, ColumnX(1));
    EXPECT_EQ(game.score, 100);
}

TEST_F(SquirrelTest, SideSquirrelEatsARowOfNutsAtTwentyThreeFramesANut) {
    CRis& ris = PlaceRis(1, 0, KIND_RIS_RIGHT);
    CNuts* nuts[4] = {&PlaceNut(2, 0), &PlaceNut(3, 0), &PlaceNut(4, 0), &PlaceNut(5, 0)};

    std::vector<int> eatenAt;
    for (int frame = 1; frame <= 150; ++frame) {
        PlayFrame();
        if (frame == 1) {
            EXPECT_EQ(ris.state, STATE_WALK);
        }
        while (eatenAt.size() < 4 && !nuts[eatenAt.size()]->active) eatenAt.push_back(frame);
    }
    EXPECT_EQ(eatenAt, (std::vector<int>{24, 47, 70, 93}));
    EXPECT_EQ(game.score, 100 + 200 + 300 + 400);
    EXPECT_EQ(ris.x, ColumnX(5));
    EXPECT_EQ(ris.state, STATE_REST);
    EXPECT_FALSE(ris.busy);
}

TEST_F(SquirrelTest, ChooseFacingLooksOutwardFromTheMiddle) {
    struct Case {
        double x;
        std::optional<Kind> left, right;  // what stands right beside it
        Kind expected;
    };
    const Case cases[] = {
        {308, KIND_NUT, std::nullopt, KIND_RIS_LEFT},
        {308, KIND_ICE, std::nullopt, KIND_RIS_RIGHT},
        {308, std::nullopt, KIND_NUT, KIND_RIS_RIGHT},
        {308, KIND_RIS_LEFT, std::nullopt, KIND_RIS_RIGHT},
        {354, std::nullopt, KIND_NUT, KIND_RIS_RIGHT},
        {354, KIND_NUT, std::nullopt, KIND_RIS_LEFT},
        {354, std::nullopt, KIND_ICE_NUT, KIND_RIS_LEFT},
        {330, KIND_NUT, KIND_NUT, KIND_RIS_LEFT},   // left half: looks left
        {331, KIND_NUT, KIND_NUT, KIND_RIS_RIGHT},  // right half from 331 on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        ResetAllBlocks();
        CRis& ris = PlaceRis(0, 0);
        ris.x = c.x;
        auto put = [&](Kind kind, double x) {
            CBlock* o = nullptr;
            if (kind == KIND_NUT) {
                o = &PlaceNut(0, 0);
            } else if (IsIceKind(kind)) {
                o = &PlaceIce(0, 0);
            } else {
                o = &PlaceRis(0, 0);
            }
            o->kind = kind;
            o->x = x;
        };
        if (c.left) put(*c.left, c.x - 46);
        if (c.right) put(*c.right, c.x + 46);
        ChooseFacing(ris);
        EXPECT_EQ(ris.kind, c.expected);
    }
}

TEST_F(SquirrelTest, OnlyARestingNutBesideStartsAWalk) {
    const int states[] = {STATE_CONTROLLED, STATE_REST};
    for (int state : states) {
        SCOPED_TRACE(state);
        ResetAllBlocks();
        CRis& ris = PlaceRis(2, 0, KIND_RIS_LEFT);
        CNuts& nut = PlaceNut(1, 0);
        nut.state = state;
        ris.Update();
        EXPECT_EQ(ris.state, state == STATE_REST ? STATE_WALK : STATE_REST);
    }
}

TEST_F(SquirrelTest, FacingSquirrelsMeetOnceUntilOneTurns) {
    CRis& left = PlaceRis(1, 0, KIND_RIS_RIGHT);
    CRis& right = PlaceRis(2, 0, KIND_RIS_LEFT);

    PlayFrame();
    EXPECT_EQ(game.score, 1000 + 2000);  // each scores, each with its own combo step
    EXPECT_EQ(left.heartCount, 1);
    EXPECT_EQ(right.heartCount, 1);
    EXPECT_TRUE(left.meeting);
    EXPECT_TRUE(right.meeting);
    EXPECT_EQ(game.angerTimer, 14);  // set to 15 by the meeting, one frame drained
    EXPECT_EQ(ActiveHearts(0.3), 2);
    // The squirrel's own bosu08 (first slot), not the eating one, and chu.
    EXPECT_EQ(Plays("sound/bosu08.wav", 0), 2);
    EXPECT_EQ(Plays("sound/bosu08.wav", 1), 0);
    EXPECT_EQ(Plays("sound/chu.wav"), 2);

    game.angerTimer = 0;
    for (int frame = 0; frame < 30; ++frame) PlayFrame();
    EXPECT_EQ(game.score, 3000);
    EXPECT_EQ(left.heartCount, 1);
    EXPECT_EQ(right.heartCount, 1);
    EXPECT_EQ(game.angerTimer, 0);

    // The left one looks away for a frame (at nothing, so its own flag stays
    // set); the right one sees it turned and is ready to meet again.
    left.kind = KIND_RIS_LEFT;
    PlayFrame();
    EXPECT_FALSE(right.meeting);
    EXPECT_TRUE(left.meeting);
    left.kind = KIND_RIS_RIGHT;
    game.comboCount = 1;
    PlayFrame();
    EXPECT_EQ(game.score, 4000);
    EXPECT_EQ(left.heartCount, 1);
    EXPECT_EQ(right.heartCount, 2);
}

TEST_F(SquirrelTest, TwoWalkersToOneNutEatAndMerge) {
    CRis& eater = PlaceRis(0, 0, KIND_RIS_RIGHT);
    CNuts& nut = PlaceNut(1, 0);
    CRis& other = PlaceRis(2, 0, KIND_RIS_LEFT);

    PlayFrame();
    EXPECT_EQ(eater.state, STATE_WALK);
    EXPECT_EQ(other.state, STATE_WALK);
    for (int frame = 0; frame < 23; ++frame) PlayFrame();

    EXPECT_FALSE(nut.active);
    EXPECT_EQ(eater.x, ColumnX(1));
    EXPECT_EQ(eater.kind, KIND_RIS_FRONT);
    EXPECT_TRUE(eater.active);
    EXPECT_FALSE(other.active);
    EXPECT_EQ(other.x, ColumnX(2) - 44);  // it walked too, until the eater took the nut
    EXPECT_EQ(game.score, 100 + 3000 * 2);
    EXPECT_EQ(ActiveHearts(0.8), 1);
}

TEST_F(SquirrelTest, WalkerThatIsNotBusyWaitsForTheNut) {
    // Two frames of claims are already on the nut: the walker stands still.
    CRis& ris = PlaceRis(0, 0, KIND_RIS_RIGHT);
    CNuts& nut = PlaceNut(1, 0);
    nut.claimCount = 2;
    ris.state = STATE_WALK;
    for (int frame = 0; frame < 5; ++frame) WalkToNut(ris);
    EXPECT_EQ(ris.x, ColumnX(0));
    EXPECT_FALSE(ris.busy);
    EXPECT_EQ(nut.claimCount, 7);
    EXPECT_EQ(ris.targetNut, &nut);
    // The nut goes: the walk ends; the squirrel clears its claims when it rests.
    nut.active = false;
    WalkToNut(ris);
    EXPECT_EQ(ris.state, STATE_REST);
    nut.active = true;
    ris.Update();
    EXPECT_EQ(nut.claimCount, 0);
    EXPECT_EQ(ris.state, STATE_WALK);
}

TEST_F(SquirrelTest, WalkEndingAgainstIceUnderIceIsCrushedAtOnce) {
    // The nut it eats carries ice; beyond the nut stands more ice. The frame
    // the walk ends the squirrel is no longer busy, and the ice above it
    // crushes it in that same frame.
    CRis& ris = PlaceRis(0, 0, KIND_RIS_RIGHT);
    CNuts& nut = PlaceNut(1, 0);
    PlaceIce(1, 1);
    PlaceIce(2, 0);
    PlayFrame();
    ASSERT_EQ(ris.state, STATE_WALK);
    int frame = 1;
    while (ris.state == STATE_WALK && frame < 60) {
        PlayFrame();
        ++frame;
    }
    EXPECT_FALSE(nut.active);
    EXPECT_EQ(frame, 25);
    EXPECT_EQ(ris.x, ColumnX(1));
    EXPECT_EQ(ris.state, STATE_CRUSHED);
    EXPECT_FALSE(ris.busy);
}

TEST_F(SquirrelTest, SquirrelUnderIceIsCrushedOverThirtyFourFrames) {
    CNuts& floorNut = PlaceNut(2, 0);
    CRis& ris = PlaceRis(2, 1, KIND_RIS_RIGHT);
    CIce& ice = PlaceIce(2, 2);
    game.comboCount = 3;
    game.comboGauge = 600;

    PlayFrame();  // the ice finds the squirrel under it
    EXPECT_EQ(ris.state, STATE_CRUSHED);
    EXPECT_TRUE(ice.falling);
    // Claims the squirrel left on a nut are cleared when it is gone.
    ris.targetNut = &floorNut;
    floorNut.claimCount = 5;

    int frames = 0;
    while (ris.active && frames < 100) {
        PlayFrame();
        ++frames;
        if (ris.active) {
            EXPECT_EQ(game.score, 0);
        }
    }
    EXPECT_EQ(frames, 34);
    EXPECT_EQ(game.score, 30);
    EXPECT_EQ(Plays("sound/fm008.wav"), 1);
    // The ice sank into the squirrel's place, onto the nut it stood on.
    EXPECT_EQ(ice.y, RowY(1));
    EXPECT_FALSE(ice.falling);
    EXPECT_EQ(ice.state, STATE_REST);
    EXPECT_TRUE(floorNut.active);
    EXPECT_EQ(floorNut.claimCount, 0);
}

TEST_F(SquirrelTest, DrawingSquashesHeartsAndFlickers) {
    CRis& ris = PlaceRis(1, 0, KIND_RIS_LEFT);
    ris.frame = 5;
    ris.heartCount = 2;
    ris.age = 3;
    DrawRis(ris);
    auto draws = kit.Calls("DrawImageRotated");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].args, (std::vector<double>{262, 409, 1.0, 0, double(assets.images.risLeft[5]), 1, 0, 0}));
    int heart = assets.images.heart;
    EXPECT_EQ(draws[1].args, (std::vector<double>{262, 417, 0.1, 0, double(heart), 1, 0, 0}));
    EXPECT_EQ(draws[2].args, (std::vector<double>{267, 417, 0.1, 0, double(heart), 1, 0, 0}));
    EXPECT_EQ(kit.Count("SetDrawBlend"), 0);

    // Busy, on a frame of age divisible by 4: drawn again additively.
    kit.Clear();
    ris.heartCount = 0;
    ris.busy = true;
    ris.age = 8;
    DrawRis(ris);
    auto blends = kit.Calls("SetDrawBlend");
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0].args, (std::vector<double>{BLEND_ADD, 255}));
    EXPECT_EQ(blends[1].args, (std::vector<double>{BLEND_NONE, 255}));
    ASSERT_EQ(kit.Count("DrawImageRotated"), 2);
    EXPECT_EQ(kit.calls[1].op, "SetDrawBlend");
    EXPECT_EQ(kit.calls[2].args, kit.calls[0].args);

    // Crushed: frame 0 stretched down from the top.
    kit.Clear();
    ris.busy = false;
    ris.state = STATE_CRUSHED;
    ris.crushProgress = 30;
    ris.x = 262.5;
    DrawRis(ris);
    auto stretched = kit.Calls("DrawImageStretched");
    ASSERT_EQ(stretched.size(), 1u);
    // trunc(409 - 19 + 11.4) = 401
    EXPECT_EQ(stretched[0].args, (std::vector<double>{239, 401, 285, 428, double(assets.images.risLeft[0]), 1}));
    EXPECT_EQ(kit.Count("DrawImageRotated"), 0);
}

}  // namespace
