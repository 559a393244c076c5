// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/story.h"

#include <array>
#include <set>

#include "scenes/screen_fixture.h"

namespace {

using Layers = std::array<PictureRef, STORY_LAYER_COUNT>;

class StoryTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Opened from the title: its theme playing, the frame count running.
        SwitchMusic(assets.music[MUSIC_BIRD01]);
        game.scene = SCENE_STORY;
        game.sceneFrame = 300;
        game.titleMenu.itemY = 348;
        game.titleMenu.highlightY = 340;
        kit.Clear();
    }

    static PictureRef Pic(StoryPicture p) { return &assets.images.story[p]; }
    static int Handle(StoryPicture p) { return assets.images.story[p]; }
    static Layers CurrentLayers() {
        Layers l;
        std::copy(std::begin(game.storyLayer), std::end(game.storyLayer), l.begin());
        return l;
    }
    static Layers Expect(std::initializer_list<std::pair<int, StoryPicture>> filled) {
        Layers l{};
        for (auto [layer, picture] : filled) l[layer] = Pic(picture);
        return l;
    }
    // Presses Z until the given page is shown (the press frame is the last one recorded).
    void GoToPage(int page) {
        while (game.pageStep < page) {
            kit.Clear();
            PressZ();
        }
    }
};

TEST_F(StoryTest, EntryPageFadesInFromTheStartState) {
    EXPECT_EQ(CurrentLayers(), Expect({{0, STORY_0101BG}, {2, STORY_0102FONT}}));
    Pass();
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0101BG)), std::make_pair(1, 5));
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0102FONT)), std::make_pair(1, 5));
    EXPECT_EQ(kit.Count("DrawImage"), 2);
    // Every layer sets its blend, empty or not, and turns it off after itself.
    EXPECT_EQ(kit.Count("SetDrawBlend"), 2 * STORY_LAYER_COUNT + 1);
    for (int i = 0; i < 60; ++i) Pass();
    EXPECT_EQ(game.pageFade[0], 305) << "fades keep growing past 255";
    EXPECT_EQ(game.pageFade[1], 0) << "an empty layer does not fade";
}

TEST_F(StoryTest, TwentyFivePressesWalkTheStoryAndReturnToTheTitle) {
    // Page 2: the tree placed by the first press is drawn in the same frame at fade 5.
    GoToPage(2);
    EXPECT_EQ(CurrentLayers(), Expect({{0, STORY_0101BG}, {1, STORY_0103TREE}, {2, STORY_0102FONT}}));
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0103TREE)), std::make_pair(1, 5));
    EXPECT_EQ(kit.Count("PlaySound"), 0);

    GoToPage(7);
    EXPECT_EQ(CurrentLayers(), Expect({{0, STORY_0101BG},
                                       {1, STORY_0103TREE},
                                       {2, STORY_0201JIJIRIS},
                                       {3, STORY_0203RISUKO},
                                       {5, STORY_0205RIS},
                                       {6, STORY_0206FONT}}));

    GoToPage(12);
    EXPECT_EQ(CurrentLayers(), Expect({{0, STORY_0101BG}, {1, STORY_0103TREE}, {2, STORY_0301FONT}}));
    EXPECT_EQ(kit.Count("PlaySound"), 0);

    // The twelfth press changes the music and inverts the two back layers at full opacity.
    kit.Clear();
    PressZ();
    ASSERT_EQ(game.pageStep, 13);
    const int stop = IndexOf("StopSound", 0, Music(MUSIC_BIRD01));
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, IndexOf("PlaySound", 0, Music(MUSIC_END_TIMES)));
    EXPECT_EQ(LoopedPlays(Music(MUSIC_END_TIMES)), 1);
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0101BG)), std::make_pair(10, 255));
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0103TREE)), std::make_pair(10, 255));
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0302FONT)), std::make_pair(1, 5));

    GoToPage(14);
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0101BG)), std::make_pair(10, 255));
    GoToPage(15);
    EXPECT_EQ(BlendAtDraw(Handle(STORY_0101BG)).first, 1) << "page 15 shows the back layers normally again";

    // The sixteenth press starts a new scene: only the new background, fading in.
    GoToPage(17);
    EXPECT_EQ(CurrentLayers(), Expect({{0, STORY_0401RIS}}));
    EXPECT_EQ(game.pageFade[0], 5);

    // 0504font comes before 0503font.
    GoToPage(22);
    EXPECT_EQ(game.storyLayer[5], Pic(STORY_0502FONT));
    GoToPage(23);
    EXPECT_EQ(game.storyLayer[5], Pic(STORY_0504FONT));
    GoToPage(24);
    EXPECT_EQ(game.storyLayer[5], Pic(STORY_0503FONT));
    GoToPage(25);
    EXPECT_EQ(CurrentLayers(), Expect({{0, STORY_0401RIS}, {3, STORY_0404RIS}}));
    EXPECT_EQ(game.scene, SCENE_STORY);

    // The 25th press restores the first page and hands back to the title.
    kit.Clear();
    PressZ();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(game.pageStep, 1);
    EXPECT_EQ(CurrentLayers(), Expect({{0, STORY_0101BG}, {2, STORY_0102FONT}}));
    EXPECT_EQ(game.pageFade[0], 5);
    EXPECT_EQ(game.pageFade[2], 5);
    for (int i : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(game.pageFade[i], 0) << "layer " << i;
    EXPECT_EQ(game.titleMenu.itemY, 268);
    EXPECT_EQ(game.titleMenu.highlightY, 260);

    // The title carries on without its entry step: the story theme keeps playing,
    // the cursor is clamped back to the first item and Z starts a play at once.
    kit.Clear();
    Pass();
    EXPECT_EQ(kit.Count("PlaySound") + kit.Count("StopSound"), 0);
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_END_TIMES]);
    EXPECT_EQ(game.titleMenu.itemY, 276);
    EXPECT_EQ(game.titleMenu.highlightY, 270);
    HoldKey(KEY_Z);
    Pass();
    EXPECT_EQ(game.scene, SCENE_PLAY_START);
}

TEST_F(StoryTest, SecondVisitShowsTheSameSequence) {
    auto walk = [&] {
        std::vector<std::pair<int, Layers>> pages;
        for (int press = 0; press < 25; ++press) {
            PressZ();
            pages.emplace_back(game.pageStep, CurrentLayers());
        }
        return pages;
    };
    auto first = walk();
    ASSERT_EQ(game.scene, SCENE_TITLE);
    game.scene = SCENE_STORY;
    auto second = walk();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.front().first, 2);
    EXPECT_EQ(first.back().first, 1);
}

TEST_F(StoryTest, HoldingZTurnsOnePage) {
    HoldKey(KEY_Z);
    for (int i = 0; i < 30; ++i) Pass();
    EXPECT_EQ(game.pageStep, 2);
    HoldKey(KEY_Z, false);
    Pass();
    HoldKey(KEY_Z);
    Pass();
    EXPECT_EQ(game.pageStep, 3);
}

TEST_F(StoryTest, Picture0208TremblesAndOnlyItDrawsAtRandom) {
    GoToPage(9);
    ASSERT_EQ(game.storyLayer[7], Pic(STORY_0208RIS));
    std::set<int> ys;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        const int expected = RandomUpTo(2);  // the one draw of the frame
        SeedRandom(seed);
        kit.Clear();
        Pass();
        auto draws = Draws(Handle(STORY_0208RIS));
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].args[1], expected);
        ys.insert(static_cast<int>(draws[0].args[1]));
        // The layers around it stay still.
        for (const KitCall& c : kit.Calls("DrawImage")) {
            if (c.args[2] != Handle(STORY_0208RIS)) {
                EXPECT_EQ(c.args[1], 0);
            }
        }
        // Nothing after it in the frame draws a random number.
        SeedRandom(seed);
        RandomUpTo(2);
        const int next = RandomUpTo(1000);
        SeedRandom(seed);
        Pass();
        EXPECT_EQ(RandomUpTo(1000), next);
    }
    EXPECT_EQ(ys, (std::set<int>{0, 1, 2}));

    // Page 11: the press on page 10 emptied its layer, and no frame draws a random number.
    GoToPage(11);
    EXPECT_TRUE(Draws(Handle(STORY_0208RIS)).empty());
    SeedRandom(5);
    const int fresh = RandomUpTo(1000);
    SeedRandom(5);
    Pass();
    EXPECT_EQ(RandomUpTo(1000), fresh);
}

TEST_F(StoryTest, PromptBlinksEverySixtyFrames) {
    const struct {
        int sceneFrame;
        bool shown;
    } cases[] = {{0, true}, {59, true}, {60, false}, {119, false}, {120, true}, {300, false}, {1000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneFrame);
        game.sceneFrame = c.sceneFrame;
        kit.Clear();
        Pass();
        EXPECT_EQ(PromptShown(), c.shown);
        if (c.shown) {
            auto text = kit.Calls("DrawText");
            ASSERT_EQ(text.size(), 1u);
            EXPECT_EQ(text[0].args, (std::vector<double>{10, 460, double(MakeColor(196, 196, 196))}));
        }
        EXPECT_EQ(game.sceneFrame, c.sceneFrame + 1);
    }
}

}  // namespace
