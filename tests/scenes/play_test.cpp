// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/play.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "game/field/field_update.h"
#include "game/input.h"
#include "support/game_fixture.h"

namespace {

// Steps the play scene one frame at a time against a fake kit that records calls, then checks the
// shared `game` state and the recorded calls. The tests write fields of `game` directly to reach a
// late moment of a play, run a few frames and compare exact values. `kit.Clear()` comes just
// before the step under test so that earlier calls stay out of the counts. The last test instead
// plays from start to finish through the keys, with recording off.
constexpr int KEY_PAUSE = 25;
constexpr int KEY_LEFT = 203;
constexpr int KEY_RIGHT = 205;
constexpr int KEY_DOWN = 208;
constexpr int KEY_SWAP_CODE = 57;
const char RECORD_PATH[] = "data/playData.dat";

class PlaySceneTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The initializer is positional, so the codes must stay in the order `KeyBindings`
        // expects; swapping two would make the key presses below trigger other actions.
        game.keyBindings = KeyBindings{KEY_SWAP_CODE, KEY_PAUSE, KEY_LEFT, KEY_RIGHT, 200, KEY_DOWN};
        NewPlayReset();
        game.scene = SCENE_PLAY;
        // Clearing comes last so that the calls made by the reset, such as reading the record
        // file, do not count in a test.
        kit.Clear();
    }

    // One pass of the main loop as far as the play is concerned.
    void Frame() {
        // The scene reads its input from the snapshot, so a key or pad value set by a test takes
        // effect only if the snapshot is taken before the scene runs.
        TakeKitSnapshot();
        PlayScene();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The key is released after the frame, but no further frame runs here. Two calls in a row
    // would therefore leave no snapshot with the key up between them, which is why the tests run
    // frames between presses.
    void PressPause() {
        kit.keys[KEY_PAUSE] = 1;
        Frame();
        kit.keys[KEY_PAUSE] = 0;
    }

    // Builds the expected file content: four bytes, lowest first. For 123456, which is 0x0001E240,
    // the bytes are 40 E2 01 00. The cast to unsigned keeps the shift well defined for a negative
    // value.
    static std::string Record(int value) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xff);
        return bytes;
    }

    int ActiveObjects() const {
        int count = 0;
        for (int i = 0; i < objectListCount; ++i) count += objectList[i]->active ? 1 : 0;
        return count;
    }

    // The last volume the music track was given.
    std::vector<int> VolumesOf(const MusicTrack& track) const {
        // Gathers the volumes set for this track in call order, matching on the handle in the
        // second argument. Keeping the whole sequence lets a test check how often the volume was
        // set as well as its value, since one frame can set it twice.
        std::vector<int> volumes;
        for (const KitCall& call : kit.Calls("SetSoundVolume")) {
            if (call.args[1] == track.handle) volumes.push_back(static_cast<int>(call.args[0]));
        }
        return volumes;
    }
};

// Gives the fields values that differ from those of a new play, so that a field the reset clears
// can be told from one it leaves alone.
TEST_F(PlaySceneTest, NewPlayResetClearsThePlayButKeepsWhatCarriesOver) {
    kit.hostFiles[RECORD_PATH] = Record(123456);
    game.sceneFrame = 700;
    game.score = 99;
    game.month = 8;
    game.season = 1;
    game.year = 2;
    game.monthsElapsed = 17;
    game.piecesSpawned = 171;
    game.paused = true;
    game.comboGauge = 77;
    game.comboCount = 5;
    game.angerTimer = 12;
    game.spawnRequested = true;
    game.nextFirstKind = KIND_ICE;
    game.nextSecondKind = KIND_NONE;
    game.musicFade = 0.25;
    PlaceNut(0, 0);
    PlaceIce(1, 0).state = STATE_CONTROLLED;
    game.sparkPool[3].active = true;
    game.popupPool[4].active = true;
    game.balloonList.push_back(4);
    game.seasonParticlePool[2].active = true;
    // Read after the pieces are placed, so that serials used up by placing them do not disturb the
    // count checked below.
    int serialBefore = game.nextSerial;
    kit.Clear();

    NewPlayReset();

    ASSERT_FALSE(kit.calls.empty());
    EXPECT_EQ(kit.calls.front().op, "HostReadFile");
    EXPECT_EQ(game.bestScore, 123456);
    EXPECT_EQ(ActiveObjects(), 0);
    // The reset renumbers the whole object list, one new serial per object, so the counter moves
    // on by `OBJECT_COUNT` and the first nut gets the value the counter held before.
    EXPECT_EQ(game.nextSerial, serialBefore + OBJECT_COUNT);
    EXPECT_EQ(game.nutPool[0].serial, serialBefore);  // list order: nuts first
    EXPECT_FALSE(game.sparkPool[3].active);
    EXPECT_FALSE(game.popupPool[4].active);
    EXPECT_TRUE(game.balloonList.empty());
    EXPECT_TRUE(game.seasonParticlePool[2].active);
    EXPECT_EQ(game.sceneFrame, 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.month, 3);
    EXPECT_EQ(game.season, 0);
    EXPECT_EQ(game.year, 1);
    EXPECT_EQ(game.monthsElapsed, 0);
    EXPECT_EQ(game.piecesSpawned, 0);
    // Not part of a new play.
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.comboGauge, 77);
    EXPECT_EQ(game.comboCount, 5);
    EXPECT_EQ(game.angerTimer, 12);
    EXPECT_TRUE(game.spawnRequested);
    EXPECT_EQ(game.nextFirstKind, KIND_ICE);
    EXPECT_EQ(game.nextSecondKind, KIND_NONE);
    EXPECT_EQ(game.musicFade, 0.25);

    // Without a record file the best score stays as it is.
    kit.hostFiles.clear();
    game.bestScore = 42;
    NewPlayReset();
    EXPECT_EQ(game.bestScore, 42);
}

TEST_F(PlaySceneTest, FirstFrameStartsTheMusicAndTheTreeAndTheFirstPairEntersAtFrameTen) {
    Frame();
    const MusicTrack& track = assets.music[MUSIC_PLAY02];
    EXPECT_EQ(game.currentMusic, &track);
    auto plays = kit.Calls("PlaySound");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays[0].args[0], track.handle);
    EXPECT_EQ(plays[0].args[1], PLAY_LOOP);
    EXPECT_EQ(game.treeDrift, -544.0 + 0.1);
    EXPECT_EQ(game.sceneFrame, 1);

    // The first frame left the counter at 1, so nine more bring it to 10 without a spawn. The
    // spawn check sees the count before it is advanced, so the pair enters in the eleventh call.
    Frames(9);
    EXPECT_EQ(game.sceneFrame, 10);
    EXPECT_EQ(ActiveObjects(), 0);
    Frame();  // play frame 10
    EXPECT_EQ(ActiveObjects(), 2);
    EXPECT_EQ(game.piecesSpawned, 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game.nutPool[i].state, STATE_CONTROLLED);
        // Columns are 46 apart starting at 216, so the pair enters in columns 0 and 1.
        EXPECT_EQ(game.nutPool[i].x, i == 0 ? 216 : 262);
        EXPECT_EQ(game.nutPool[i].y, -25);
    }
    // The pair stays at its entry height during the frame that creates it and starts to fall by
    // 0.4 in the next one.
    Frame();
    EXPECT_EQ(game.nutPool[0].y, -25 + 0.4);
}

TEST_F(PlaySceneTest, TreeSinksOrRisesByTheParityOfSceneFrameOver9600) {
    struct Case {
        int sceneFrameBefore;
        double step;
    };
    // The direction follows the counter after its increment. From 9599 it becomes 9600, and 9600 /
    // 9600 = 1 is odd, so the step is -0.1; from 19199 it becomes 19200, the quotient is 2, and
    // the step is +0.1 again.
    const Case cases[] = {{1, 0.1}, {9598, 0.1}, {9599, -0.1}, {19198, -0.1}, {19199, 0.1}, {28799, -0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneFrameBefore);
        game.sceneFrame = c.sceneFrameBefore;
        game.treeDrift = 17.5;
        Frame();
        EXPECT_EQ(game.sceneFrame, c.sceneFrameBefore + 1);
        EXPECT_EQ(game.treeDrift, 17.5 + c.step);
    }
}

TEST_F(PlaySceneTest, SeasonParticleEveryTwentyFramesWithItsDrawsInOrder) {
    game.season = 2;
    game.sceneFrame = 40;
    // The twin repeats the game's random draws, so it needs the same seed and must draw in the
    // same order: speed, size, position. An added or reordered draw in the game before these three
    // would change the expected values.
    std::mt19937 twin(1);
    // The modulus is n + 1, so the result runs from 0 to n inclusive. That puts `vy` between 0.5
    // and 1.5 and the scale between 0.25 and 0.75.
    auto draw = [&twin](int n) { return static_cast<int>(twin() % static_cast<unsigned>(n + 1)); };
    int vyDraw = draw(100);
    int sizeDraw = draw(500);
    int xDraw = draw(960);
    Frame();
    const SeasonParticle& p = game.seasonParticlePool[0];
    ASSERT_TRUE(p.active);
    EXPECT_EQ(p.picture, &assets.images.autumn01);
    EXPECT_EQ(p.vx, -1.0);
    EXPECT_EQ(p.vy, 0.5 + vyDraw / 100.0);
    EXPECT_EQ(p.scale, 0.25 + sizeDraw / 1000.0);
    EXPECT_EQ(p.x, xDraw + -1.0);  // one update since
    // The counter stands at 41 here, so these nineteen frames handle 41 to 59, and the frame after
    // them handles 60, the next multiple of 20.
    Frames(19);
    EXPECT_FALSE(game.seasonParticlePool[1].active);
    Frame();  // frame 60
    EXPECT_TRUE(game.seasonParticlePool[1].active);
}

TEST_F(PlaySceneTest, TopOutEndsThePlayAndWritesTheBestOnlyWhenAtLeastTheBest) {
    struct Case {
        int best;
        int score;
        bool written;
    };
    // An equal score counts as a new best, so 500 against 500 is written, and so is 0 against 0.
    // Only the 600 against 500 case leaves both the best score and the file alone.
    const Case cases[] = {{400, 500, true}, {500, 500, true}, {0, 0, true}, {600, 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << " score " << c.score);
        NewPlayReset();
        kit.hostFiles.clear();
        // Running some frames first gets the music started, so that the top-out has a track to
        // stop. The scores are set afterwards so that the reset and these frames cannot change
        // them.
        Frames(50);
        game.bestScore = c.best;
        game.score = c.score;
        for (int row = 0; row <= 11; ++row) PlaceNut(3, row);  // row 11 is above the top line
        kit.Clear();
        Frame();
        EXPECT_TRUE(game.playOver);
        EXPECT_EQ(game.sceneFrame, 51);
        EXPECT_EQ(game.bestScore, c.written ? c.score : c.best);
        EXPECT_EQ(kit.Count("HostWriteFile"), c.written ? 1 : 0);
        if (c.written) {
            EXPECT_EQ(kit.hostFiles[RECORD_PATH], Record(c.score));
        }
        auto stops = kit.Calls("StopSound");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].args[0], assets.music[MUSIC_PLAY02].handle);
        EXPECT_EQ(game.endFrame, 0);  // the end sequence starts with the next frame
        // The cases share one `game`, so the end state is undone by hand to let the next case
        // begin as a running play.
        game.playOver = false;
        game.endFrame = 0;
    }
}

TEST_F(PlaySceneTest, AfterTheTopOutTheBoardAndClockStandButGaugeTreeAndEndSequenceGoOn) {
    Frames(30);
    for (int row = 0; row <= 11; ++row) PlaceNut(5, row);
    Frame();
    ASSERT_TRUE(game.playOver);
    // The gauge loses 1 a frame, going from 10 to 7 over three frames, while the timer goes from 1
    // to 0 and then stays there instead of turning negative.
    game.comboGauge = 10;
    game.angerTimer = 1;
    game.treeDrift = 5.0;
    CNuts& floating = PlaceNut(0, 4);  // nothing below: would fall if the board moved
    int particles = 0;
    for (const SeasonParticle& p : game.seasonParticlePool) particles += p.active ? 1 : 0;
    game.sceneFrame = 40;  // a particle frame: none may come while the play is over
    kit.Clear();

    Frames(3);
    EXPECT_EQ(game.sceneFrame, 40);
    EXPECT_EQ(game.endFrame, 3);
    EXPECT_EQ(game.comboGauge, 7);
    EXPECT_EQ(game.angerTimer, 0);
    // The additions are written out one by one because the game adds 0.1 per frame, and adding 0.3
    // at once could round to a different double under the exact comparison.
    EXPECT_EQ(game.treeDrift, 5.0 + 0.1 + 0.1 + 0.1);
    EXPECT_FALSE(floating.falling);
    EXPECT_EQ(floating.y, RowY(4));
    int particlesAfter = 0;
    for (const SeasonParticle& p : game.seasonParticlePool) particlesAfter += p.active ? 1 : 0;
    EXPECT_EQ(particlesAfter, particles);
    EXPECT_EQ(kit.Count("HostWriteFile"), 0);
    EXPECT_EQ(kit.Count("StopSound"), 0);

    // A full row of ice still clears while the play is over.
    for (int column = 0; column < COLUMN_COUNT; ++column) PlaceIce(column, 0);
    Frame();
    for (int i = 0; i < COLUMN_COUNT; ++i) EXPECT_FALSE(game.icePool[i].active);
    EXPECT_EQ(game.endFrame, 4);

    // Pausing freezes the end sequence too, its screen still drawn.
    PressPause();
    EXPECT_EQ(game.endFrame, 5);
    kit.Clear();
    Frames(3);
    EXPECT_EQ(game.endFrame, 5);
    int gameOverDraws = 0;
    int background = kit.ImageHandle("image/gamemain/gameover/backgroundGameOver.png");
    for (const KitCall& call : kit.Calls("DrawImage")) gameOverDraws += call.args[2] == background ? 1 : 0;
    EXPECT_EQ(gameOverDraws, 3);
    // The press that ends the pause does not advance the sequence, because the pause key is
    // handled after the frame's step. The count stays at 5, and the following frame makes it 6.
    PressPause();
    Frame();
    EXPECT_EQ(game.endFrame, 6);
}

TEST_F(PlaySceneTest, ClearSequenceRunsWhenTheLastYearHasBegun) {
    Frames(20);
    for (int row = 0; row <= 11; ++row) PlaceNut(2, row);
    game.endingKind = 1;
    game.score = 6000000;
    // This frame only detects the top-out. The end sequence starts in the next one, which turns
    // `endingKind` from 1 into 3 for this score.
    Frame();
    ASSERT_TRUE(game.playOver);
    EXPECT_EQ(game.endingKind, 1);  // the clear step has not run yet
    Frame();
    EXPECT_EQ(game.endFrame, 1);
    EXPECT_EQ(game.endingKind, 3);
}

TEST_F(PlaySceneTest, PauseFreezesThePlayExceptWithPadInputOneAndLowersTheMusic) {
    MusicTrack& track = assets.music[MUSIC_PLAY02];
    track.playVolume = 200;
    game.musicFade = 0.5;
    Frames(5);
    int frame = game.sceneFrame;
    kit.Clear();
    PressPause();
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.sceneFrame, frame + 1);  // the frame of the press still advanced
    EXPECT_EQ(VolumesOf(track), std::vector<int>{10});  // trunc(0.5 * 0.1 * 200)

    Frames(4);
    EXPECT_EQ(game.sceneFrame, frame + 1);
    // Holding the pad input advances the paused play on each frame, not just on the first: three
    // frames take the count from `frame + 1` to `frame + 4`, and the pause itself stays on.
    kit.pad = PAD_INPUT_1;
    Frames(3);
    EXPECT_EQ(game.sceneFrame, frame + 4);
    EXPECT_TRUE(game.paused);
    kit.pad = 0;
    Frame();
    EXPECT_EQ(game.sceneFrame, frame + 4);

    kit.Clear();
    PressPause();
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.sceneFrame, frame + 4);  // the press came after the frame's step
    // Without the pause factor of 0.1 the level is 0.5 * 200 = 100, so the fade survives a pause
    // and its end.
    EXPECT_EQ(VolumesOf(track), std::vector<int>{100});
    Frame();
    EXPECT_EQ(game.sceneFrame, frame + 5);
}

TEST_F(PlaySceneTest, APlayBegunWhilePausedStartsItsMusicAtItsFirstAdvancingFrame) {
    game.paused = true;
    // The music starts with the step that handles frame 0. Paused frames skip that step, so
    // neither the track nor the counter moves until the pad input lets one through.
    Frames(3);
    EXPECT_EQ(game.currentMusic, nullptr);
    EXPECT_EQ(game.sceneFrame, 0);
    kit.pad = PAD_INPUT_1;
    Frame();
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_PLAY02]);
    EXPECT_EQ(game.sceneFrame, 1);

    // Pausing in the first frame of an unpaused play still starts it.
    NewPlayReset();
    game.paused = false;
    // Cleared so that the check below can pass only if this play starts its track itself; the
    // first half of the test had already set the pointer.
    game.currentMusic = nullptr;
    kit.pad = 0;
    PressPause();
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_PLAY02]);
}

TEST_F(PlaySceneTest, DecemberFadesTheMusicByTwoThousandthsDownToZero) {
    MusicTrack& track = assets.music[MUSIC_PLAY02];
    track.playVolume = 255;
    Frame();
    struct Case {
        int month;
        double fadeBefore;
        double fadeAfter;
    };
    // A step from 0.001 would go below zero, so the fade is held at 0.0. November leaves the fade
    // alone and sets no volume, while December sets it every frame, even at 0.
    const Case cases[] = {{12, 1.0, 1.0 - 0.002}, {12, 0.5, 0.5 - 0.002}, {12, 0.001, 0.0}, {12, 0.0, 0.0}, {11, 0.5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "month " << c.month << " fade " << c.fadeBefore);
        game.month = c.month;
        game.musicFade = c.fadeBefore;
        kit.Clear();
        Frame();
        EXPECT_EQ(game.musicFade, c.fadeAfter);
        auto volumes = VolumesOf(track);
        if (c.month == 12) {
            EXPECT_EQ(volumes, std::vector<int>{static_cast<int>(c.fadeAfter * 1.0 * 255)});
        } else {
            EXPECT_TRUE(volumes.empty());
        }
    }
    // Pausing in December lowers the faded level, not the full one.
    game.month = 12;
    game.musicFade = 0.5;
    kit.Clear();
    PressPause();
    // One frame sets the volume twice: first the fade step, 0.498 * 255 cut to 126, then the
    // pause, a tenth of that level cut to 12.
    EXPECT_EQ(VolumesOf(track), (std::vector<int>{static_cast<int>((0.5 - 0.002) * 1.0 * 255),
                                                  static_cast<int>((0.5 - 0.002) * 0.1 * 255)}));
}

TEST_F(PlaySceneTest, PlayScreenIsDrawnBackToFront) {
    game.season = 2;
    game.treeDrift = 12.25;
    game.nextFirstKind = KIND_ICE_NUT;
    game.nextSecondKind = KIND_RIS_FRONT;
    PlaceRis(4, 0);
    PlaceNut(2, 0);
    CIce& ice = PlaceIce(3, 0);
    ice.frame = 2;
    EffectRecord& fragment = game.popupPool[7];
    // The fragment shares its picture with the nut on the board, so its x of 100 is what tells the
    // two apart in the searches below.
    fragment.active = true;
    fragment.picture = &assets.images.nuts;
    fragment.x = 100;
    fragment.y = 50;
    fragment.scale = 0.3;
    EffectRecord& spark = game.sparkPool[0];
    spark.active = true;
    spark.picture = &assets.images.spark;
    spark.x = 300;
    spark.y = 300;
    SeasonParticle& particle = game.seasonParticlePool[0];
    particle.active = true;
    particle.picture = &assets.images.autumn01;
    particle.x = 50;
    particle.y = 60;
    particle.scale = 0.5;
    // The end screen and the pause picture can then appear in the same frame, which lets one pass
    // check the order of all the layers.
    game.playOver = true;
    game.paused = true;  // nothing advances: the board is only drawn
    kit.Clear();
    Frame();

    std::vector<KitCall> draws;
    for (const KitCall& call : kit.calls) {
        if (call.op == "DrawImage" || call.op == "DrawImageRotated" || call.op == "DrawImageRotatedF" ||
            call.op == "DrawRect") {
            draws.push_back(call);
        }
    }
    ASSERT_FALSE(draws.empty());
    // The image handle is the third argument of `DrawImage` but the fifth of the rotated calls.
    auto handleIndex = [](const std::string& op) { return op == "DrawImage" ? 2 : 4; };
    // Returns the index of the first matching draw, so indexes can be compared as drawing order.
    // The extra condition separates draws of the same picture at different places. A missing
    // picture fails the test and gives -1, which also breaks the sorted order, since the list
    // starts with 0.
    auto find = [&](const std::string& name, const std::function<bool(const KitCall&)>& also = nullptr) {
        for (size_t i = 0; i < draws.size(); ++i) {
            const KitCall& call = draws[i];
            if (call.op == "DrawRect") continue;
            if (kit.ImageName(static_cast<int>(call.args[handleIndex(call.op)])) != name) continue;
            if (also && !also(call)) continue;
            return static_cast<int>(i);
        }
        ADD_FAILURE() << "not drawn: " << name;
        return -1;
    };

    const KitCall& tree = draws[0];
    EXPECT_EQ(tree.op, "DrawImageRotatedF");
    EXPECT_EQ(kit.ImageName(static_cast<int>(tree.args[4])), "image/background/backgroundTreeAutumn.png");
    EXPECT_EQ(tree.args[0], 400.0);
    EXPECT_EQ(tree.args[1], static_cast<float>(12.25 + 300.0));
    EXPECT_EQ(tree.args[2], 0.7);
    EXPECT_EQ(tree.args[3], 0.0);

    int particleAt = find("image/gamemain/effect/autumn01.png");
    int board = find("image/background/backgroundPlayBoard.png");
    int sparkAt = find("image/gamemain/effect/01_163.png");
    int iceAt = find("image/gamemain/nuts/ice.png");
    // A nut in column 2 stands at 216 + 2 * 46 = 308, and the piece in column 4 at 400.
    int nutAt = find("image/gamemain/nuts/nuts.png", [](const KitCall& c) { return c.args[0] == 308; });
    int risAt = find("image/gamemain/ris/ris_Front.png", [](const KitCall& c) { return c.args[0] == 400; });
    int fragmentAt = find("image/gamemain/nuts/nuts.png", [](const KitCall& c) { return c.args[0] == 100; });
    int previewFirst = find("image/gamemain/nuts/iceNuts.png", [](const KitCall& c) { return c.args[0] == 534; });
    int previewSecond = find("image/gamemain/ris/ris_Front.png", [](const KitCall& c) { return c.args[0] == 580; });
    int endScreen = find("image/gamemain/gameover/backgroundGameOver.png");
    int pause = find("image/gamemain/system/pause.png");

    const std::vector<int> order = {0,     particleAt,   board,         sparkAt,   iceAt, nutAt,
                                    risAt, fragmentAt,   previewFirst,  previewSecond, endScreen, pause};
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << testing::PrintToString(order);
    EXPECT_EQ(pause, static_cast<int>(draws.size()) - 1);
    EXPECT_EQ(draws[board].args[0], 0);
    EXPECT_EQ(draws[board].args[1], 0);
    EXPECT_EQ(draws[pause].args[0], 145);
    EXPECT_EQ(draws[pause].args[1], 200);
    // The search goes by file name, which the frames of one sheet share, so the frame chosen by
    // `ice.frame` is checked by handle.
    EXPECT_EQ(draws[iceAt].args[4], assets.images.ice[2]);
    for (int at : {previewFirst, previewSecond}) {
        EXPECT_EQ(draws[at].args[1], 90);
        EXPECT_EQ(draws[at].args[2], 1.0);
        EXPECT_EQ(draws[at].args[3], 0.0);
    }
    EXPECT_EQ(draws[previewFirst].args[4], assets.images.iceNuts[0]);

    // No second piece: no second preview.
    game.nextSecondKind = KIND_NONE;
    kit.Clear();
    Frame();
    for (const KitCall& call : kit.Calls("DrawImageRotated")) EXPECT_NE(call.args[0], 580);
}

// A whole play driven through the input snapshot: pieces come and stack,
// the clock runs, and the play ends by topping out and goes back to the title.
TEST_F(PlaySceneTest, APlayRunsToItsTopOutAndBackToTheTitle) {
    kit.recording = false;  // thousands of frames: keep only the outcome
    // The fixed seed makes the run repeatable, so a failure at a given frame number can be
    // reproduced.
    std::mt19937 player(5);
    int lastScore = 0;
    int scoreAtTopOut = -1;
    int lastFrame = 0;
    int frames = 0;
    bool topped = false;
    for (; frames < 20000 && game.scene == SCENE_PLAY; ++frames) {
        for (int key : {KEY_LEFT, KEY_RIGHT, KEY_SWAP_CODE, KEY_DOWN}) kit.keys[key] = 0;
        // Of sixteen equally likely rolls, one each goes to left, right and swap, four (12 to 15)
        // hold down, and nine press nothing.
        unsigned roll = player() % 16;
        if (roll == 0) kit.keys[KEY_LEFT] = 1;
        if (roll == 1) kit.keys[KEY_RIGHT] = 1;
        if (roll == 2) kit.keys[KEY_SWAP_CODE] = 1;
        if (roll >= 12) kit.keys[KEY_DOWN] = 1;
        // Remembered before the frame because the clock still advances in the frame that tops out
        // and stands still from the next one on.
        bool wasOver = game.playOver;
        Frame();
        if (game.scene != SCENE_PLAY) break;
        if (!wasOver && game.playOver) {
            topped = true;
            scoreAtTopOut = game.score;
        }

        ASSERT_GE(game.score, lastScore) << "frame " << frames;
        lastScore = game.score;
        if (!wasOver) {
            ASSERT_EQ(game.sceneFrame, lastFrame + 1);
        } else {
            ASSERT_EQ(game.sceneFrame, lastFrame);
        }
        lastFrame = game.sceneFrame;
        int steered = 0;
        for (int i = 0; i < objectListCount; ++i) {
            const CBlock& o = *objectList[i];
            if (!o.active) continue;
            ASSERT_LE(o.y, FLOOR_Y);
            // Pieces in general may be up to one column outside the board, from 170 to 492.
            // Steered ones are held to the stricter rule below: exactly on one of the six columns
            // from 216 to 446.
            ASSERT_GE(o.x, 216 - 46);
            ASSERT_LE(o.x, 446 + 46);
            if (o.state == STATE_CONTROLLED) {
                ++steered;
                ASSERT_TRUE(o.x >= 216 && o.x <= 446 && (static_cast<int>(o.x) - 216) % 46 == 0) << o.x;
            }
        }
        ASSERT_LE(steered, 2);
    }
    EXPECT_TRUE(topped);
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_FALSE(game.playOver);
    EXPECT_GT(game.piecesSpawned, 5);
    EXPECT_EQ(game.bestScore, scoreAtTopOut);  // a first play always writes its score
    EXPECT_EQ(kit.hostFiles[RECORD_PATH], Record(scoreAtTopOut));
}

}  // namespace
