// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/endings.h"

#include <set>

#include "scenes/prompt.h"
#include "scenes/screen_fixture.h"

namespace {

// Puts an ending scene on its first page and gives short names to its pictures. The tests then
// drive it with Pass and PressZ and read the fake kit's call log to see what was drawn or played.
// The log keeps growing until it is cleared, so a check on a single frame needs kit.Clear() just
// before its Pass().
class EndingTest : public ScreenFixture {
protected:
    // Entered as the clear sequence leaves the play: its theme switched,
    // sceneFrame 0, pageStep 1 and pageFade[1] 0; later fades hold whatever
    // the story or an earlier ending left.
    void Enter(int scene, MusicId music) {
        // Runs before the Clear below, so the sound calls of this switch do not show up in a
        // test's counts.
        SwitchMusic(assets.music[music]);
        // A large leftover, so that a page which did not restart its own fade would be seen: the
        // tests expect 5 on the frame a page opens, not 782.
        for (int& fade : game.pageFade) fade = 777;
        game.pageFade[1] = 0;
        game.pageStep = 1;
        game.scene = scene;
        game.sceneFrame = 0;
        kit.Clear();
    }

    // Drawn with blending off: no blend set earlier in this frame (the
    // previous frame ended with blending off) or an explicit (0, x).
    bool Opaque(int handle) const {
        // The pair is (blend mode, value) in force when the picture was drawn; mode 1 blends by
        // the value, and -1 means the log holds no blend call before that draw.
        auto blend = BlendAtDraw(handle);
        return blend.first == -1 || blend.first == 0;
    }

    static int Seq(int index) { return assets.images.endingSequence[index]; }
    // Pictures 102 to 109 lie one after another, so Bad(105) is Seq(ENDING_102 + 3). 112 needs its
    // own constant because 110 is an animation of four pictures, which breaks the
    // one-number-one-slot count.
    static int Bad(int number) { return number == 112 ? Seq(ENDING_112) : Seq(ENDING_102 + number - 102); }
    static int Picture(int k) { return assets.images.ending[k]; }
    static int Overlay(int k) { return assets.images.endingF[k]; }
};

TEST_F(EndingTest, BadEndingNeedsNinePressesAndRestartsTheTitleTheme) {
    Enter(SCENE_BAD_ENDING, MUSIC_BADEND);
    // Z still held from the play: no page turns until it is pressed again.
    HoldKey(KEY_Z);
    // Takes the held key into the snapshot before the first pass, so that pass finds Z already
    // down and sees no new press.
    TakeKitSnapshot();
    Pass();
    EXPECT_EQ(BlendAtDraw(Bad(103)), std::make_pair(1, 5));
    EXPECT_TRUE(PromptShown());
    for (int i = 0; i < 20; ++i) Pass();
    EXPECT_EQ(game.pageStep, 1);

    // Page reached by each press. The numbers have gaps: 3 goes to 5, and 8 goes to 13.
    const int pages[] = {2, 3, 5, 6, 7, 8, 13, 14};
    for (int press = 1; press <= 8; ++press) {
        SCOPED_TRACE(press);
        PressZ();
        EXPECT_EQ(game.pageStep, pages[press - 1]);
        EXPECT_EQ(game.pageFade[game.pageStep], 5) << "a press shows its page at fade 5 at once";
        // Sounds once, as the sixth press opens page 8. The zero expected for press 7 also relies
        // on PressZ starting with a fresh call log.
        EXPECT_EQ(OncePlays(assets.sounds.freeze10), press == 6 ? 1 : 0);
        EXPECT_EQ(game.scene, SCENE_BAD_ENDING);
    }

    PressZ();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(game.pageStep, 1);
    EXPECT_EQ(game.pageFade[1], 0);
    // Leaving sets the counter to -1, and drawing the prompt adds one in the same frame. The title
    // therefore starts at 0, which its entry frame needs to start its theme.
    EXPECT_EQ(game.sceneFrame, 0);
    EXPECT_EQ(CallsWith("StopSound", 0, Music(MUSIC_BADEND)).size(), 1u);
    // The leaving frame draws nothing visible, and the prompt (sceneFrame -1 counts as visible).
    EXPECT_EQ(BlendAtDraw(Bad(103)), std::make_pair(1, 0));
    EXPECT_TRUE(PromptShown());

    kit.Clear();
    Pass();
    EXPECT_EQ(LoopedPlays(Music(MUSIC_BIRD01)), 1);
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_BIRD01]);
}

TEST_F(EndingTest, BadEndingPagesDrawTheirPicturesAndAnimations) {
    Enter(SCENE_BAD_ENDING, MUSIC_BADEND);
    const int anim101 = ENDING_101, anim110 = ENDING_110;
    // Gives a position only if the picture was drawn exactly once; a missing or doubled draw
    // yields a pair no check expects.
    auto drawnAt = [&](int handle) {
        auto d = Draws(handle);
        return d.size() == 1 ? std::make_pair(static_cast<int>(d[0].args[0]), static_cast<int>(d[0].args[1]))
                             : std::make_pair(-9999, -9999);
    };
    // Tells which of the four pictures of an animation is in the log, or -1 for none. Calls from
    // several frames would make it report the lowest one, so the log must hold a single frame.
    auto animFrame = [&](int first) {
        for (int k = 0; k < 4; ++k)
            if (!Draws(Seq(first + k)).empty()) return k;
        return -1;
    };

    PressZ();  // page 2: the 101 animation fades in under an opaque 104
    // The prompt has already moved the counter on, so the value this frame was drawn with is one
    // lower. With 9, for example, the animation shows picture (9 / 4) % 4 = 2.
    int frame = game.sceneFrame - 1;
    EXPECT_EQ(BlendAtDraw(Seq(anim101 + (frame / 4) % 4)), std::make_pair(1, 5));
    EXPECT_EQ(drawnAt(Seq(anim101 + (frame / 4) % 4)), std::make_pair(-1, -10));
    EXPECT_EQ(BlendAtDraw(Bad(104)), std::make_pair(0, 0));

    PressZ();  // page 3
    EXPECT_NE(animFrame(anim101), -1);
    EXPECT_TRUE(Opaque(Seq(anim101 + animFrame(anim101))));
    EXPECT_TRUE(Opaque(Bad(102)));
    EXPECT_EQ(BlendAtDraw(Bad(105)), std::make_pair(1, 5));

    PressZ();  // page 5: all opaque
    for (int picture : {106, 107}) EXPECT_TRUE(Opaque(Bad(picture))) << picture;
    // The prompt makes one blend call in every frame, shown or not, so the page itself adds just
    // one.
    EXPECT_EQ(kit.Count("SetDrawBlend"), 2);

    // The animations: four frames per picture, 110 one frame ahead of 101.
    std::vector<int> frames101, frames110;
    PressZ();  // page 6: 110 fades in over the opaque 101, 108 opaque on top
    EXPECT_EQ(BlendAtDraw(Seq(anim110 + animFrame(anim110))), std::make_pair(1, 5));
    EXPECT_EQ(drawnAt(Seq(anim110 + animFrame(anim110))), std::make_pair(3, 29));
    EXPECT_EQ(BlendAtDraw(Bad(108)), std::make_pair(0, 0));
    // Sixteen frames are one full round of four pictures at four frames each, so all four must
    // turn up wherever the count starts. With sf = 7, 101 shows picture 1 while 110 is already at
    // 8 / 4 = 2.
    for (int i = 0; i < 16; ++i) {
        const int sf = game.sceneFrame;
        kit.Clear();
        Pass();
        frames101.push_back(animFrame(anim101));
        frames110.push_back(animFrame(anim110));
        EXPECT_EQ(frames101.back(), (sf / 4) % 4);
        EXPECT_EQ(frames110.back(), ((sf + 1) / 4) % 4);
    }
    EXPECT_EQ(std::set<int>(frames101.begin(), frames101.end()).size(), 4u);

    PressZ();  // page 7
    EXPECT_TRUE(Draws(Seq(anim101 + 0)).empty() && Draws(Seq(anim101 + 1)).empty() &&
                Draws(Seq(anim101 + 2)).empty() && Draws(Seq(anim101 + 3)).empty());
    EXPECT_TRUE(Opaque(Seq(anim110 + animFrame(anim110))));
    EXPECT_TRUE(Opaque(Bad(109)));

    // Page 8: the zoom-out, 3 % larger per fade unit, drifting and fading away.
    PressZ();
    // At fade 5 the scale is 1 + 0.03 * 5 = 1.15, and the drift is 5 / 2 to the right and 2 * 5
    // down. The first picture's offset of (3, 29) from the centre grows with the scale; the second
    // sits on the centre and only drifts, to trunc(322.5) and 250. Its opacity is 255 - 5.
    auto rotated = kit.Calls("DrawImageRotated");
    ASSERT_EQ(rotated.size(), 2u);
    EXPECT_EQ(rotated[0].args[0], 325);  // trunc(320 + 3 * 1.15 + 2.5)
    EXPECT_EQ(rotated[0].args[1], 283);  // trunc(240 + 29 * 1.15 + 10)
    EXPECT_NEAR(rotated[0].args[2], 1.15, 1e-12);
    EXPECT_EQ(rotated[1].args[0], 322);
    EXPECT_EQ(rotated[1].args[1], 250);
    EXPECT_EQ(rotated[1].args[4], Bad(108));
    EXPECT_EQ(BlendAtDraw(Bad(108), "DrawImageRotated", 4), std::make_pair(1, 250));
    for (int i = 0; i < 50; ++i) Pass();
    // Drops the 50 frames just run, which drew two pictures each. The next pass is the 51st after
    // the press: fade 5 + 51 * 5 = 260, scale 8.8, and opacity 255 - 260 = -5, which is passed on
    // without a lower limit.
    kit.Clear();
    Pass();  // fade 260
    rotated = kit.Calls("DrawImageRotated");
    ASSERT_EQ(rotated.size(), 2u);
    EXPECT_EQ(rotated[0].args[0], 476);  // trunc(320 + 3 * 8.8 + 130)
    EXPECT_EQ(rotated[0].args[1], 1015);  // trunc(240 + 29 * 8.8 + 520)
    EXPECT_EQ(BlendAtDraw(Bad(108), "DrawImageRotated", 4), std::make_pair(1, -5));

    PressZ();  // page 13
    EXPECT_EQ(BlendAtDraw(Bad(112)), std::make_pair(1, 5));
    PressZ();  // page 14: only the prompt
    EXPECT_EQ(kit.Count("DrawImage") + kit.Count("DrawImageRotated"), 0);
    EXPECT_EQ(game.scene, SCENE_BAD_ENDING);
}

TEST_F(EndingTest, TrueEndingWalkOfTwentySevenPresses) {
    Enter(SCENE_TRUE_ENDING, MUSIC_TRUEEND01);
    struct PageCheck {
        int page, background, main, overlay;  // 0: none
    };
    // Columns are page, background, main picture and overlay; the overlay counts in endingF, the
    // other two in ending. Page 10 uses picture 10 twice, as background and as main.
    const PageCheck checks[] = {
        {2, 1, 2, 2}, {8, 7, 8, 11}, {9, 8, 8, 8}, {10, 10, 10, 9}, {13, 11, 12, 0}, {14, 12, 13, 0},
        {15, 13, 14, 12}, {23, 19, 19, 20}, {24, 19, 20, 0}, {25, 20, 0, 0},
    };
    int ending9Draws = 0;
    int switches = 0;
    // Here the pages have no gaps: 26 presses lead from page 1 to 27, and one more leaves.
    for (int press = 1; press <= 26; ++press) {
        PressZ();
        const int page = game.pageStep;
        ASSERT_EQ(page, press + 1);
        EXPECT_EQ(game.pageFade[page], 5);
        ending9Draws += static_cast<int>(Draws(Picture(9)).size());
        switches += LoopedPlays(Music(MUSIC_TRUEEND02));
        if (page == 26) {
            auto set = CallsWith("SetSoundVolume", 1, Music(MUSIC_TRUEEND02));
            ASSERT_EQ(set.size(), 1u);
            EXPECT_EQ(set[0].args[0], 152);  // trunc(0.998 * 153)
        }
        if (page == 15) {
            EXPECT_EQ(LoopedPlays(Music(MUSIC_TRUEEND02)), 1);
            EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_TRUEEND02]);
        }
        for (const PageCheck& c : checks) {
            if (c.page != page) continue;
            SCOPED_TRACE(page);
            if (c.background != 0) {
                EXPECT_TRUE(Opaque(Picture(c.background)));
                EXPECT_EQ(Draws(Picture(c.background)).front().args[0], 0);
            }
            if (c.main != 0) {
                auto mainDraws = Draws(Picture(c.main));
                // Draws finds a picture by its handle, so one that serves as both background and
                // main is found twice.
                EXPECT_EQ(mainDraws.size(), c.main == c.background ? 2u : 1u);
            }
            if (c.overlay != 0) {
                EXPECT_EQ(BlendAtDraw(Overlay(c.overlay)), std::make_pair(1, 5));
            }
            // Only page 25 has no main picture; its two extra draws are the tree and the credits
            // of the staff roll. That makes 1 + 2 + 0 = 3.
            EXPECT_EQ(kit.Count("DrawImage"), (c.background != 0) + (c.main != 0 ? 1 : 2) + (c.overlay != 0));
        }
    }
    EXPECT_EQ(ending9Draws, 0) << "009 is never shown";
    // The second theme starts on page 15 and must not be started again by a later page.
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(game.pageStep, 27);

    // Pages 26 and 27: the music fades by 0.002 a frame with no lower limit.
    std::vector<double> volumes;
    // With the three steps of the walk this makes 603, so musicFade ends near 1 - 603 * 0.002 =
    // -0.206, and the volume below zero.
    for (int i = 0; i < 600; ++i) {
        kit.Clear();
        Pass();
        auto set = CallsWith("SetSoundVolume", 1, Music(MUSIC_TRUEEND02));
        ASSERT_EQ(set.size(), 1u);
        volumes.push_back(set[0].args[0]);
    }
    // Three fade steps during the walk (pages 26, 26, 27), so this is the fourth: trunc(0.992 * 153).
    EXPECT_EQ(volumes.front(), 151);
    EXPECT_LT(game.musicFade, -0.2);
    EXPECT_LT(volumes.back(), 0);
    // Read backwards the volumes must rise, so forwards they never do. Equal neighbours are
    // allowed: 0.992 and 0.990 times 153 both truncate to 151.
    EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend()));

    PressZ();  // the 27th press
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(game.pageStep, 1);
    EXPECT_EQ(game.pageFade[1], 0);
    EXPECT_EQ(game.sceneFrame, 0);
    EXPECT_EQ(CallsWith("StopSound", 0, Music(MUSIC_TRUEEND02)).size(), 1u);
    EXPECT_TRUE(PromptShown());

    kit.Clear();
    Pass();
    EXPECT_EQ(LoopedPlays(Music(MUSIC_BIRD01)), 1);
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_BIRD01]);
}

TEST_F(EndingTest, StaffRollRisesAndStopsWhenLeft) {
    Enter(SCENE_TRUE_ENDING, MUSIC_TRUEEND01);
    while (game.pageStep < 24) PressZ();
    const ImageAssets& im = assets.images;
    auto y = [&](int handle) {
        auto d = Draws(handle);
        return d.empty() ? -99999 : static_cast<int>(d[0].args[1]);
    };
    // Frame n of page 25 (n = 1 is the press): roll opacity t / 2 with t = 5n,
    // tree at trunc(-0.07 t) stopping at -630, credits at trunc(480 - 0.2 t) without limit.
    const struct {
        // Rows must stay in rising order of n, since the loop below only runs forward. For n =
        // 101, t is 505: opacity 252, tree trunc(-35.35) = -35, credits 480 - 101 = 379. Opacity
        // is not capped at 255, and at n = 1801 the tree would be past -630 but is held there.
        int n, blend, tree, credits;
    } frames[] = {
        {1, 2, 0, 479}, {101, 252, -35, 379}, {102, 255, -35, 378}, {1800, 4500, -630, -1320}, {1801, 4502, -630, -1321},
    };
    PressZ();
    int n = 1;
    for (const auto& f : frames) {
        while (n < f.n) {
            kit.Clear();
            Pass();
            ++n;
        }
        SCOPED_TRACE(f.n);
        EXPECT_EQ(BlendAtDraw(im.staffTree), std::make_pair(1, f.blend));
        EXPECT_EQ(y(im.staffTree), f.tree);
        EXPECT_EQ(y(im.staffFont), f.credits);
        EXPECT_TRUE(Opaque(Picture(20))) << "the last picture stays behind the roll";
    }
}

TEST_F(EndingTest, RollLeftEarlyStaysPartlyTransparentUnderTheClosingPicture) {
    Enter(SCENE_TRUE_ENDING, MUSIC_TRUEEND01);
    while (game.pageStep < 25) PressZ();
    // The press that opened page 25 gave t = 5, and 48 passes add 240. PressZ runs a frame with
    // the key up before the one with it down, which brings t to 250; the roll then stays at 250 /
    // 2 = 125.
    for (int i = 0; i < 48; ++i) Pass();  // t = 245, and 250 after the frame before the press
    PressZ();                              // page 26
    const ImageAssets& im = assets.images;
    EXPECT_EQ(BlendAtDraw(im.staffTree), std::make_pair(1, 125));
    EXPECT_EQ(BlendAtDraw(im.webend), std::make_pair(1, 1));
    EXPECT_TRUE(Draws(Picture(20)).empty()) << "no background from page 26 on";
    for (int i = 0; i < 202; ++i) Pass();
    kit.Clear();
    Pass();  // frame 204 of page 26: the closing picture is opaque
    EXPECT_EQ(BlendAtDraw(im.staffTree), std::make_pair(1, 125));
    // The closing picture's opacity is a quarter of its page's fade: 204 * 5 / 4 = 255.
    EXPECT_EQ(BlendAtDraw(im.webend), std::make_pair(1, 255));

    PressZ();  // page 27: a black rectangle fades in over everything
    auto rects = kit.Calls("DrawRect");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].args, (std::vector<double>{0, 0, 640, 480, double(MakeColor(0, 0, 0)), 1}));
    auto blends = kit.Calls("SetDrawBlend");
    ASSERT_GE(blends.size(), 4u);
    EXPECT_EQ(blends[2].args, (std::vector<double>{1, 1}));  // pageFade[27] / 4 = 5 / 4
    EXPECT_EQ(game.scene, SCENE_TRUE_ENDING);
}

TEST(EndingPromptTest, BlinksWithATruncatingRemainder) {
    FakeKitScope scope;
    ResetGameState();
    // The text shows in the first half of a 120-frame cycle. In C++ -1 % 120 is -1, which still
    // counts as the first half; a remainder that wraps to 119 would hide the prompt in the frame
    // that leaves an ending.
    const struct {
        int sceneFrame;
        bool shown;
    } cases[] = {{-1, true}, {0, true}, {59, true}, {60, false}, {119, false}, {120, true}, {239, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneFrame);
        scope.kit.Clear();
        game.sceneFrame = c.sceneFrame;
        DrawEndingPrompt();
        auto blends = scope.kit.Calls("SetDrawBlend");
        ASSERT_EQ(blends.size(), 1u);
        EXPECT_EQ(blends[0].args, (std::vector<double>{0, 0}));
        auto text = scope.kit.Calls("DrawText");
        ASSERT_EQ(text.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(text[0].text, "PRESS Z KEY");
            EXPECT_EQ(text[0].args, (std::vector<double>{10, 460, double(MakeColor(196, 196, 196))}));
        }
        // The prompt moves the scene's frame counter, even in frames where it is hidden, so it has
        // to be drawn exactly once per frame or the animations lose their pace.
        EXPECT_EQ(game.sceneFrame, c.sceneFrame + 1);
    }
}

}  // namespace
