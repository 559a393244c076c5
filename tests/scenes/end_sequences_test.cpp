// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/end_sequences.h"

#include <array>

#include "scenes/screen_fixture.h"

namespace {

class EndSequenceTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A play has just topped out: its music was stopped, the board is frozen.
        SwitchMusic(assets.music[MUSIC_PLAY02]);
        StopCurrentMusic();
        game.scene = SCENE_PLAY;
        game.sceneFrame = 4321;
        game.playOver = true;
        kit.Clear();
    }

    // The opacities the end screen was drawn with, in drawing order.
    std::vector<int> DrawnOpacities() const {
        std::vector<int> out;
        for (const KitCall& c : kit.Calls("SetDrawBlend"))
            if (c.args[0] == 1) out.push_back(static_cast<int>(c.args[1]));
        return out;
    }
};

TEST_F(EndSequenceTest, GameOverTimeline) {
    const ImageAssets& im = assets.images;
    // endFrame -> opacities of background, squirrel, lettering, black.
    const std::map<int, std::array<int, 4>> keyFrames = {
        {1, {1, 0, 0, 0}},          {59, {59, 0, 0, 0}},        {60, {60, 0, 0, 0}},
        {196, {196, 0, 0, 0}},      {197, {197, 2, 1, 0}},      {256, {256, 120, 60, 0}},
        {257, {257, 122, 63, 0}},   {320, {320, 248, 252, 0}},  {321, {321, 250, 255, 0}},
        {324, {324, 256, 264, 0}},  {392, {392, 392, 468, 0}},  {393, {393, 390, 471, 0}},
        {460, {460, 256, 672, 0}},  {461, {461, 254, 675, 0}},  {571, {571, 34, 1005, 0}},
        {572, {572, 32, 1008, 2}},  {588, {588, 0, 1056, 34}},  {698, {698, -220, 1386, 254}},
        {699, {699, -222, 1389, 256}}, {728, {728, -280, 1476, 314}},
    };
    for (int frame = 1; frame <= 728; ++frame) {
        kit.Clear();
        GameOverStep();
        DrawGameOverScreen();
        ASSERT_EQ(game.endFrame, frame);
        ASSERT_TRUE(game.playOver) << "frame " << frame;
        // The music switch comes exactly 60 frames after the top-out.
        EXPECT_EQ(LoopedPlays(Music(MUSIC_GAMEOVER)), frame == 60 ? 1 : 0) << "frame " << frame;
        if (frame == 60) {
            EXPECT_LT(IndexOf("StopSound", 0, Music(MUSIC_PLAY02)), IndexOf("PlaySound", 0, Music(MUSIC_GAMEOVER)));
        }
        auto it = keyFrames.find(frame);
        if (it == keyFrames.end()) continue;
        SCOPED_TRACE(frame);
        const auto& [background, figure, text, black] = it->second;
        EXPECT_EQ(DrawnOpacities(), (std::vector<int>{background, figure, text, black}));
    }
    // Each picture is drawn with its own opacity, blending off again after each.
    EXPECT_EQ(BlendAtDraw(im.gameOverBackground), std::make_pair(1, 728));
    EXPECT_EQ(BlendAtDraw(im.gameOverRis), std::make_pair(1, -280));
    EXPECT_EQ(BlendAtDraw(im.gameOverFont), std::make_pair(1, 1476));
    EXPECT_EQ(kit.Calls("SetDrawBlend").back().args, (std::vector<double>{0, 255}));
    auto rect = kit.Calls("DrawRect");
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ(rect[0].args, (std::vector<double>{0, 0, 640, 480, double(MakeColor(0, 0, 0)), 1}));

    // Frame 729: back to the title with everything cleared; the game-over theme plays on.
    kit.Clear();
    GameOverStep();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_FALSE(game.playOver);
    EXPECT_EQ(game.endingKind, 0);
    EXPECT_EQ(game.sceneFrame, 0);
    for (int v : {game.endFrame, game.fadeBackground, game.fadeText, game.fadeFigure, game.fadeBlack}) EXPECT_EQ(v, 0);
    EXPECT_EQ(kit.Count("StopSound"), 0);

    // The next frame is the title's entry frame: the title theme replaces it.
    kit.Clear();
    Pass();
    EXPECT_LT(IndexOf("StopSound", 0, Music(MUSIC_GAMEOVER)), IndexOf("PlaySound", 0, Music(MUSIC_BIRD01)));
    EXPECT_EQ(LoopedPlays(Music(MUSIC_BIRD01)), 1);
}

TEST_F(EndSequenceTest, ClearTimelineChoosesTheEndingByTheFinalScore) {
    const struct {
        int score;
        int endingKind;
        int scene;
        MusicId music;
    } cases[] = {
        {5000000, 3, SCENE_TRUE_ENDING, MUSIC_TRUEEND01},
        {4999999, 2, SCENE_BAD_ENDING, MUSIC_BADEND},
        {12345678, 3, SCENE_TRUE_ENDING, MUSIC_TRUEEND01},
        {0, 2, SCENE_BAD_ENDING, MUSIC_BADEND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        game.scene = SCENE_PLAY;
        game.playOver = true;
        game.endingKind = 1;  // set by the calendar when the last year began
        game.sceneFrame = 999;
        game.score = c.score;
        for (int frame = 1; frame <= 727; ++frame) {
            kit.Clear();
            ClearStep();
            DrawClearScreen();
            ASSERT_EQ(game.scene, SCENE_PLAY) << "frame " << frame;
            ASSERT_EQ(game.endingKind, c.endingKind) << "frame " << frame;
            ASSERT_EQ(kit.Count("PlaySound"), 0) << "the clear is silent, frame " << frame;
            const std::vector<int> opacities = DrawnOpacities();
            ASSERT_EQ(opacities.size(), 2u);
            // Half the background opacity (black from frame 510), then the closing rectangle from 572.
            EXPECT_EQ(opacities[0], frame / 2) << "frame " << frame;
            EXPECT_EQ(opacities[1], frame > 571 ? 2 * (frame - 571) : 0) << "frame " << frame;
            EXPECT_EQ(kit.Count("DrawRect"), 2);
        }
        EXPECT_EQ(game.fadeBlack, 312);
        EXPECT_EQ(game.endFrame, 727);

        kit.Clear();
        ClearStep();
        EXPECT_EQ(game.scene, c.scene);
        EXPECT_EQ(LoopedPlays(Music(c.music)), 1);
        EXPECT_EQ(game.currentMusic, &assets.music[c.music]);
        EXPECT_FALSE(game.playOver);
        EXPECT_EQ(game.endingKind, 0);
        for (int v : {game.sceneFrame, game.endFrame, game.fadeBackground, game.fadeBlack}) EXPECT_EQ(v, 0);
    }
}

TEST_F(EndSequenceTest, GameOverRunsInsideThePlaySceneAndHandsOverOnFrame729) {
    // The play scene runs one step per advancing frame once the play is over.
    int frames = 0;
    while (game.scene == SCENE_PLAY && frames < 1000) {
        Pass();
        ++frames;
    }
    EXPECT_EQ(frames, 729);
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_GAMEOVER]);
    kit.Clear();
    Pass();
    EXPECT_EQ(LoopedPlays(Music(MUSIC_BIRD01)), 1);
}

}  // namespace
