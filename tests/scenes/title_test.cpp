// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/title.h"

#include <map>
#include <set>

#include "scenes/screen_fixture.h"

namespace {

constexpr int KEY_UP = 200;
constexpr int KEY_DOWN = 208;

class TitleTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        game.keyBindings.up = KEY_UP;
        game.keyBindings.down = KEY_DOWN;
    }
    int Gun() const { return assets.sounds.gun23; }
};

TEST_F(TitleTest, EntryFrameStartsThemeAndDrawsMenuOnFirstItem) {
    Pass();
    EXPECT_EQ(LoopedPlays(Music(MUSIC_BIRD01)), 1);
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_BIRD01]);

    const ImageAssets& im = assets.images;
    auto cursor = Draws(im.ice[0]);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].args[0], 300);
    EXPECT_EQ(cursor[0].args[1], 276);
    // The start value 250 of the highlight is clamped before it is ever drawn.
    auto highlight = Draws(im.iceSelecterBig);
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_EQ(highlight[0].args[0], 350);
    EXPECT_EQ(highlight[0].args[1], 270);
    auto mascot = Draws(im.risFront[0]);
    ASSERT_EQ(mascot.size(), 1u);
    EXPECT_EQ(mascot[0].args[1], 10);

    // The cooldown number, raw colour 255, drawn before (under) the title picture.
    auto text = kit.Calls("DrawText");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].args, (std::vector<double>{60, 276, 255}));
    EXPECT_EQ(text[0].text, "0");
    EXPECT_LT(IndexOf("DrawText", 0, 60), IndexOf("DrawImage", 2, im.title));
    EXPECT_LT(IndexOf("DrawImage", 2, im.title), IndexOf("DrawImage", 2, im.titleStart));
    EXPECT_EQ(game.sceneFrame, 1);

    // Any later title frame leaves the music alone.
    kit.Clear();
    Pass();
    EXPECT_EQ(kit.Count("PlaySound") + kit.Count("StopSound"), 0);
    EXPECT_EQ(game.sceneFrame, 2);
}

TEST_F(TitleTest, EachFrameSpawnsOneFountainBurstAndDrawsItsNuts) {
    Pass();
    int active = 0;
    std::set<double> sizes;
    for (const EffectRecord& e : game.popupPool) {
        if (!e.active) continue;
        ++active;
        sizes.insert(e.scale);
    }
    EXPECT_EQ(active, 100);
    ASSERT_EQ(sizes.size(), 1u) << "all fragments of one burst share their size";
    EXPECT_GE(*sizes.begin(), 0.2);
    EXPECT_LE(*sizes.begin(), 1.2);
    // Sparks are drawn additively, then blending is off again for the fountain.
    auto blends = kit.Calls("SetDrawBlend");
    ASSERT_GE(blends.size(), 3u);
    EXPECT_EQ(blends[0].args, (std::vector<double>{0, 0}));
    EXPECT_EQ(blends[1].args, (std::vector<double>{2, 255}));
    EXPECT_EQ(blends[2].args, (std::vector<double>{0, 0}));
    // The fountain's nuts are drawn after everything else on the title.
    EXPECT_GT(kit.Count("DrawImageRotated"), 1);
}

TEST_F(TitleTest, HeldDownMovesAtOnceThenEveryFifteenFrames) {
    Pass();  // the title is up (the highlight clamped to 270) before the key goes down
    HoldKey(KEY_DOWN);
    std::vector<int> moveFrames;
    for (int frame = 0; frame < 31; ++frame) {
        kit.Clear();
        Pass();
        const bool moved = OncePlays(Gun()) == 1;
        if (moved) moveFrames.push_back(frame);
        // The mascot hops for the single frame of a move, even when the cursor is already at the bottom.
        EXPECT_EQ(game.titleMenu.mascotY, moved ? 20 : 10) << "frame " << frame;
        EXPECT_EQ(game.titleMenu.itemY, 348) << "frame " << frame;
        EXPECT_EQ(game.titleMenu.highlightY, 340) << "frame " << frame;
        auto text = kit.Calls("DrawText");
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].args[1], 348);
        // The cooldown counts down in the move's own frame too.
        EXPECT_EQ(text[0].text, std::to_string(14 - frame % 15)) << "frame " << frame;
    }
    EXPECT_EQ(moveFrames, (std::vector<int>{0, 15, 30}));
}

TEST_F(TitleTest, MenuMovesFromEachItem) {
    struct Case {
        const char* name;
        int startItemY, startHighlightY, cooldown;
        bool up, down;
        int itemY, highlightY, mascotY;
        bool sound;
    };
    const Case cases[] = {
        {"down from first", 276, 270, 0, false, true, 348, 340, 20, true},
        {"up from second", 348, 340, 0, true, false, 276, 270, 0, true},
        {"both held: up wins", 348, 340, 0, true, true, 276, 270, 0, true},
        {"both held on first item: up, clamped", 276, 270, 0, true, true, 276, 270, 0, true},
        {"up held during cooldown", 348, 340, 3, true, false, 348, 340, 10, false},
        {"nothing held", 348, 340, 0, false, false, 348, 340, 10, false},
        // Down on the very first title frame moves the unclamped start value 250 to 330.
        {"down from the start values", 276, 250, 0, false, true, 348, 330, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.titleMenu.itemY = c.startItemY;
        game.titleMenu.highlightY = c.startHighlightY;
        game.titleMenu.mascotY = 10;
        game.menuCooldown = c.cooldown;
        HoldKey(KEY_UP, c.up);
        HoldKey(KEY_DOWN, c.down);
        kit.Clear();
        Pass();
        EXPECT_EQ(game.titleMenu.itemY, c.itemY);
        EXPECT_EQ(game.titleMenu.highlightY, c.highlightY);
        EXPECT_EQ(game.titleMenu.mascotY, c.mascotY);
        EXPECT_EQ(OncePlays(Gun()), c.sound ? 1 : 0);
        EXPECT_EQ(game.menuCooldown, c.sound ? 14 : c.cooldown > 0 ? c.cooldown - 1 : 0);
    }
}

TEST_F(TitleTest, UnboundKeysNeverMoveTheCursor) {
    game.keyBindings = KeyBindings{};
    for (int code = 1; code < 256; ++code) HoldKey(code, code != KEY_Z && code != KEY_ESCAPE);
    for (int i = 0; i < 20; ++i) Pass();
    EXPECT_EQ(game.titleMenu.itemY, 276);
    EXPECT_EQ(OncePlays(Gun()), 0);
}

TEST_F(TitleTest, ZHeldOnEntryDoesNothingUntilPressedAgain) {
    // Z already down in the frame before the title is shown.
    HoldKey(KEY_Z);
    TakeKitSnapshot();
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(game.scene, SCENE_TITLE);

    game.score = 1234;
    game.month = 8;
    kit.Clear();
    PressZ();
    EXPECT_EQ(game.scene, SCENE_PLAY_START);
    // Start sound, the title theme stopped, then the opening sound.
    const int freeze = IndexOf("PlaySound", 0, assets.sounds.freeze10);
    const int stop = IndexOf("StopSound", 0, Music(MUSIC_BIRD01));
    const int opening = IndexOf("PlaySound", 0, assets.sounds.openig);
    ASSERT_GE(freeze, 0);
    EXPECT_LT(freeze, stop);
    EXPECT_LT(stop, opening);
    EXPECT_EQ(OncePlays(assets.sounds.openig), 1);
    // The new play is prepared; the rest of the title frame counts the reset frame up to 1.
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.month, 3);
    EXPECT_EQ(game.sceneFrame, 1);
}

TEST_F(TitleTest, SecondItemOpensTheStoryWithNothingElseChanged) {
    Pass();  // entry frame: title theme on
    game.titleMenu.itemY = 348;
    game.titleMenu.highlightY = 340;
    HoldKey(KEY_Z, false);
    Pass();
    const int frameBefore = game.sceneFrame;
    kit.Clear();
    HoldKey(KEY_Z);
    Pass();
    EXPECT_EQ(game.scene, SCENE_STORY);
    EXPECT_EQ(kit.Count("PlaySound"), 0);
    EXPECT_EQ(kit.Count("StopSound"), 0);
    EXPECT_EQ(game.sceneFrame, frameBefore + 1);
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_BIRD01]);
}

TEST_F(TitleTest, NameBannerWrapsFromMinus245To885) {
    std::vector<int> xs;
    const int circleName = assets.images.circleName;
    for (int i = 0; i < 245 + 565 + 1; ++i) {
        kit.Clear();
        Pass();
        auto draws = CallsWith("DrawImageRotated", 4, circleName);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].args[1], 450);
        xs.push_back(static_cast<int>(draws[0].args[0]));
    }
    EXPECT_EQ(xs[0], 245);
    EXPECT_EQ(xs[1], 243);
    EXPECT_EQ(xs[244], -243);
    EXPECT_EQ(xs[245], 885);
    EXPECT_EQ(xs[245 + 564], -243);
    EXPECT_EQ(xs[245 + 565], 885);
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), -243);
}

TEST_F(TitleTest, ShakingNutStaysWithinAPixelOf105) {
    std::map<int, int> seen;
    const int frames = 400;
    for (int i = 0; i < frames; ++i) {
        kit.Clear();
        Pass();
        auto draws = Draws(assets.images.nuts);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].args[1], 130);
        seen[static_cast<int>(draws[0].args[0])]++;
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[104], 0);
    EXPECT_GT(seen[106], 0);
    // Two independent coin flips: 105 about half the time.
    EXPECT_GT(seen[105], frames * 35 / 100);
    EXPECT_LT(seen[105], frames * 65 / 100);
}

TEST_F(TitleTest, StartBannerCrossesTheScreenInNinetyFrames) {
    Pass();
    PressZ();
    ASSERT_EQ(game.scene, SCENE_PLAY_START);
    const int banner = assets.images.gameStartFont[0];
    std::vector<int> xs;
    for (int i = 0; i < 90; ++i) {
        kit.Clear();
        Pass();
        auto draws = CallsWith("DrawImageRotated", 4, banner);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].args[1], 240);
        EXPECT_DOUBLE_EQ(draws[0].args[2], 0.8);
        // Nothing else is drawn on the banner's black screen.
        EXPECT_EQ(kit.Count("DrawImage") + kit.Count("DrawImageRotated") + kit.Count("DrawText"), 1);
        xs.push_back(static_cast<int>(draws[0].args[0]));
        if (i < 89) {
            EXPECT_EQ(game.scene, SCENE_PLAY_START) << "frame " << i;
        }
    }
    EXPECT_EQ(xs[0], 928);
    EXPECT_EQ(xs[1], 912);
    EXPECT_EQ(xs[88], -480);
    // The 90th frame switches to the play and shows the banner once more at 960.
    EXPECT_EQ(xs[89], 960);
    EXPECT_EQ(game.scene, SCENE_PLAY);
    EXPECT_EQ(game.sceneFrame, 0);
}

TEST_F(TitleTest, InitTitleStateRestoresStartValues) {
    game.titleMenu.itemY = 348;
    game.titleMenu.highlightY = 10;
    game.titleMenu.mascotY = 20;
    game.menuCooldown = 7;
    game.circleNameX = 3;
    InitTitleState();
    EXPECT_EQ(game.titleMenu.x, 300);
    EXPECT_EQ(game.titleMenu.itemY, 276);
    EXPECT_EQ(game.titleMenu.highlightY, 250);
    EXPECT_EQ(game.titleMenu.mascotY, 10);
    EXPECT_EQ(game.titleMenu.cursorPicture, &assets.images.ice[0]);
    EXPECT_EQ(game.menuCooldown, 0);
    EXPECT_EQ(game.circleNameX, 245);
}

}  // namespace
