// The asset catalogue: what is loaded, in which order, divided how, at which volume.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/fake_kit.h"
#include "kit/kit.h"
#include "present/assets.h"

namespace {

// One image load: whole (count 0) or divided.
struct ImageLoad {
    std::string path;
    // The order count, across, down, width, height is that of the arguments the kit records for a
    // divided load. The zeros let a whole image be given by its path alone.
    int count = 0, across = 0, down = 0, width = 0, height = 0;
};

ImageLoad Whole(const std::string& path) { return {path}; }
// A count of 1 is still a divided load: nutsLight.png is one frame of 68 by 54 and must go through
// LoadDividedImage, not LoadImage.
ImageLoad Divided(const std::string& path, int count, int across, int down, int width, int height) {
    return {path, count, across, down, width, height};
}

std::string Padded(const char* prefix, int number) {
    char text[64];
    // Pads to three digits: 7 after `image/ending/` gives `image/ending/007.png`, while 101 stays
    // as it is. The longest name made here has 21 characters, and snprintf would cut a longer one
    // short rather than write past the buffer.
    std::snprintf(text, sizeof text, "%s%03d.png", prefix, number);
    return text;
}

std::vector<ImageLoad> ExpectedImages() {
    // The order of the rows is part of what is tested, so a new image goes in at the place where
    // the loader loads it. In each divided row, across times down gives count, as in 8 = 4 x 2 for
    // ris_L.png.
    std::vector<ImageLoad> list = {
        Whole("image/background/background01.png"),
        Whole("image/background/backgroundTreeSpring.png"),
        Whole("image/background/backgroundTreeSummer.png"),
        Whole("image/background/backgroundTreeAutumn.png"),
        Whole("image/background/backgroundTreeWinter.png"),
        Whole("image/background/backgroundPlayBoard.png"),
        Whole("image/gamemain/nuts/nuts.png"),
        Divided("image/gamemain/nuts/ice.png", 4, 4, 1, 46, 40),
        Divided("image/gamemain/nuts/iceNuts.png", 4, 4, 1, 46, 40),
        Divided("image/gamemain/nuts/nutsLight.png", 1, 1, 1, 68, 54),
        Divided("image/gamemain/ris/ris_L.png", 8, 4, 2, 46, 40),
        Divided("image/gamemain/ris/ris_R.png", 8, 4, 2, 46, 40),
        Divided("image/gamemain/ris/ris_Front.png", 4, 1, 4, 46, 40),
        Whole("image/gamemain/system/pause.png"),
        Whole("image/gamemain/effect/01_163.png"),
        Whole("image/gamemain/effect/heart.png"),
        Whole("image/gamemain/effect/spring.png"),
        Whole("image/gamemain/effect/summer.png"),
        Whole("image/gamemain/effect/autumn01.png"),
        Whole("image/gamemain/effect/autumn02.png"),
        Whole("image/gamemain/effect/autumn03.png"),
        Whole("image/gamemain/effect/winter.png"),
        Whole("image/gamemain/gameover/backgroundGameOver.png"),
        Whole("image/gamemain/gameover/backgroundRis.png"),
        Whole("image/gamemain/gameover/backgroundFont.png"),
        Divided("image/gamemain/gameover/iceRis.png", 4, 4, 1, 46, 40),
        Divided("image/gamemain/gameover/iceHeart.png", 4, 4, 1, 46, 40),
        Whole("image/gamemain/gameClear/backgroundClear.png"),
        Whole("image/gamemain/gameClear/clearTree.png"),
        Whole("image/gamemain/gameClear/clearRis.png"),
        Whole("image/gamemain/gameClear/clearFont.png"),
        Divided("image/gamemain/character/risuko.png", 4, 4, 1, 200, 260),
        Whole("image/gamemain/system/ikari.png"),
        Whole("image/gamemain/system/ikari2.png"),
    };
    for (const char* name : {"0101bg", "0102font", "0103tree", "0104font", "0201jijiris", "0202font", "0203risuko",
                             "0204font", "0205ris", "0206font", "0207ris", "0208ris", "0209font", "0301font",
                             "0302font", "0303ris", "0304font", "0305font", "0401ris", "0402font", "0403font",
                             "0404ris", "0501jiji", "0502font", "0503font", "0504font"})
        list.push_back(Whole(std::string("image/story/") + name + ".png"));
    list.push_back(Whole("image/ending/webend.png"));
    for (int k = 1; k <= 20; ++k) list.push_back(Whole(Padded("image/ending/", k)));
    // All twenty plain pictures come before the first one with an `f`; the two series don't
    // alternate.
    for (int k = 1; k <= 20; ++k) list.push_back(Whole(Padded("image/ending/f", k)));
    // 101 and 110 are sheets of four frames, so they stand outside the loop over the whole images
    // 102 to 109.
    list.push_back(Divided("image/ending/101.png", 4, 4, 1, 640, 480));
    for (int n = 102; n <= 109; ++n) list.push_back(Whole(Padded("image/ending/", n)));
    list.push_back(Divided("image/ending/110.png", 4, 4, 1, 640, 480));
    // The numbering goes from 110 straight to 112.
    const std::vector<ImageLoad> rest = {
        Whole("image/ending/112.png"),
        Whole("image/staffRoll/bg_tree.png"),
        Whole("image/staffRoll/font.png"),
        Divided("image/gamemain/system/numFont.png", 11, 1, 11, 32, 32),
        Divided("image/gamemain/system/fukidashi01.png", 1, 1, 1, 126, 78),
        Divided("image/gamemain/system/fukidashi02.png", 1, 1, 1, 126, 78),
        Divided("image/gamemain/system/combo.png", 1, 1, 1, 126, 78),
        Divided("image/gamemain/gamestart/font.png", 1, 1, 1, 978, 145),
        Divided("image/gamemain/system/year.png", 4, 1, 4, 160, 70),
        Divided("image/gamemain/system/month.png", 12, 1, 12, 100, 64),
        Divided("image/gamemain/system/season.png", 4, 1, 4, 80, 64),
        Whole("image/background/tittle.png"),
        Whole("image/background/circleName.png"),
        Whole("image/background/tittleStart.png"),
        Whole("image/background/iceSelecterBig.png"),
    };
    list.insert(list.end(), rest.begin(), rest.end());
    return list;
}

struct SoundLoad {
    std::string path;
    // The volume that must be set right after the load. It is a different number from playVolume,
    // which is expected only in the music record.
    int loadVolume;
    int playVolume;  // music tracks only, else 0
};

// In load order: 21 effects in rows 0 to 20, then the ten music tracks from row 21 on. The music
// test counts from that 21, so an effect added or removed here changes the number there.
// bosu08.wav stands here twice on purpose, since it is loaded into two slots.
const std::vector<SoundLoad> EXPECTED_SOUNDS = {
    {"sound/02.mp3", 91, 0},
    {"sound/10.mp3", 91, 0},
    {"sound/freeze10.wav", 91, 0},
    {"sound/gun23.wav", 91, 0},
    {"sound/fm008.wav", 91, 0},
    {"sound/bosu08.wav", 91, 0},
    {"sound/chu.wav", 91, 0},
    {"sound/bosu08.wav", 91, 0},
    {"sound/bosu08UP1.wav", 91, 0},
    {"sound/bosu08UP2.wav", 91, 0},
    {"sound/bosu08UP3.wav", 91, 0},
    {"sound/bosu08UP4.wav", 91, 0},
    {"sound/bosu08UP5.wav", 91, 0},
    {"sound/bosu08UP6.wav", 91, 0},
    {"sound/bosu08UP7.wav", 91, 0},
    {"sound/bosu08UP8.wav", 91, 0},
    {"sound/pushKey/wood07.wav", 91, 0},
    {"sound/pushKey/pi36.wav", 91, 0},
    {"sound/pushKey/voice004.wav", 91, 0},
    {"sound/power24.wav", 91, 0},
    {"sound/openig.wav", 136, 0},
    {"sound/bgm/play02.mp3", 136, 114},
    {"sound/bgm/play01.mp3", 113, 94},
    {"sound/bgm/Orvel-GreenSky.mp3", 136, 114},
    {"sound/bgm/xmas.mp3", 113, 94},
    {"sound/bgm/bird_01.mp3", 91, 76},
    {"sound/bgm/badend.mp3", 91, 76},
    {"sound/bgm/trueend01.mp3", 122, 102},
    {"sound/bgm/trueend02.mp3", 183, 153},
    {"sound/bgm/gameover.mp3", 127, 106},
    {"sound/bgm/Orvel-EndTimes.mp3", 205, 171},
};

class AssetsTest : public ::testing::Test {
protected:
    // Must be declared before `kit`: members are initialised in the order of their declaration,
    // and the reference is bound to a part of this one.
    FakeKitScope scope;
    FakeKit& kit = scope.kit;
    // `assets` is global and outlives a test. Without the reset, handles from the test before
    // could pass for loaded ones, and a slot that should stay empty might not be.
    void SetUp() override { assets = Assets{}; }
    // Images come first, then sounds, and the test of the sound order relies on it. Both must
    // report success even in the test where files are missing.
    void LoadAll() {
        EXPECT_TRUE(LoadAllImages());
        EXPECT_TRUE(LoadAllSounds());
    }
};

TEST_F(AssetsTest, AssetNamesCarryTheDataTreePrefix) {
    // The prefix is joined with a backslash, while the slashes inside the name stay as they are.
    // The recorded calls carry this full path, but the fake kit's lookups by name work without the
    // prefix.
    EXPECT_EQ(MakeAssetPath("image/gamemain/nuts/nuts.png"), "gameData\\image/gamemain/nuts/nuts.png");
}

TEST_F(AssetsTest, ImagesLoadInCatalogueOrderAfterTheTransparentColour) {
    LoadAll();
    // Stops the test here if nothing was called, since the next lines read the first call.
    ASSERT_FALSE(kit.calls.empty());
    EXPECT_EQ(kit.calls[0].op, "SetTransparentColor");
    EXPECT_EQ(kit.calls[0].args, (std::vector<double>{0, 255, 0}));
    // Together with the check of the first call, this shows that one colour holds for all the
    // image loads.
    EXPECT_EQ(kit.Count("SetTransparentColor"), 1);

    std::vector<KitCall> loads;
    // Picks out the two kinds of image load and keeps their order, so whole and divided images are
    // compared as one sequence.
    for (const KitCall& call : kit.calls)
        if (call.op == "LoadImage" || call.op == "LoadDividedImage") loads.push_back(call);
    const std::vector<ImageLoad> expected = ExpectedImages();
    // Pins the length of the list above as well, so that a row dropped by mistake shows up as
    // such. The next line makes sure that both lists can be read with the same index.
    ASSERT_EQ(expected.size(), 126u);
    ASSERT_EQ(loads.size(), 126u);
    for (size_t i = 0; i < loads.size(); ++i) {
        const ImageLoad& want = expected[i];
        EXPECT_EQ(loads[i].text, "gameData\\" + want.path) << "load " << i + 1;
        if (want.count == 0) {
            EXPECT_EQ(loads[i].op, "LoadImage") << want.path;
        } else {
            EXPECT_EQ(loads[i].op, "LoadDividedImage") << want.path;
            // For ris_L.png this is 8, 4, 2, 46, 40. The kit records its arguments as doubles,
            // hence the conversions.
            EXPECT_EQ(loads[i].args,
                      (std::vector<double>{double(want.count), double(want.across), double(want.down),
                                           double(want.width), double(want.height)}))
                << want.path;
        }
    }
}

TEST_F(AssetsTest, SoundsLoadInCatalogueOrderEachFollowedByItsVolume) {
    LoadAll();
    // Stays -1 if no sound is loaded at all, and the assertion after the loop then ends the test
    // before the value is used as an offset.
    int firstSound = -1;
    for (int i = 0; i < static_cast<int>(kit.calls.size()); ++i) {
        if (kit.calls[i].op == "LoadSound") {
            firstSound = i;
            break;
        }
        EXPECT_NE(kit.calls[i].op, "SetSoundVolume");
    }
    ASSERT_GE(firstSound, 0);
    // Everything from the first sound load to the last call. The size check wants exactly two
    // calls for each sound, 62 for the 31 rows, so no image load or other call may come in between
    // or after.
    const std::vector<KitCall> rest(kit.calls.begin() + firstSound, kit.calls.end());
    ASSERT_EQ(rest.size(), 2 * EXPECTED_SOUNDS.size());
    for (size_t i = 0; i < EXPECTED_SOUNDS.size(); ++i) {
        // Sound i has its load at 2i and its volume at 2i + 1: the music track in row 21 is found
        // at 42 and 43.
        const KitCall& load = rest[2 * i];
        const KitCall& volume = rest[2 * i + 1];
        const SoundLoad& want = EXPECTED_SOUNDS[i];
        EXPECT_EQ(load.op, "LoadSound") << i + 1;
        EXPECT_EQ(load.text, "gameData\\" + want.path) << i + 1;
        EXPECT_EQ(load.args, (std::vector<double>{3, -1})) << want.path;  // three buffers, no shared handle
        EXPECT_EQ(volume.op, "SetSoundVolume") << want.path;
        ASSERT_EQ(volume.args.size(), 2u);
        EXPECT_EQ(volume.args[0], want.loadVolume) << want.path;
        // The second argument is the handle. Turning it back into a name shows that the volume
        // went to the sound just loaded and not to another one.
        EXPECT_EQ(kit.SoundName(static_cast<int>(volume.args[1])), want.path) << want.path;
    }
}

TEST_F(AssetsTest, MusicRecordsHoldTheirTrackAndPlayVolume) {
    LoadAll();
    for (int id = 0; id < MUSIC_COUNT; ++id) {
        // Skips the 21 effects: id 0 is row 21, play02.mp3. The music ids must therefore follow
        // the order of the table, and there can't be more of them than the ten rows left.
        const SoundLoad& want = EXPECTED_SOUNDS[21 + id];
        EXPECT_EQ(std::string(MUSIC_PATHS[id]), want.path);
        EXPECT_EQ(kit.SoundName(assets.music[id].handle), want.path);
        // The record must hold the play volume, not the one set at loading: 114 against 136 for
        // the first track.
        EXPECT_EQ(assets.music[id].playVolume, want.playVolume) << want.path;
    }
}

TEST_F(AssetsTest, SlotsHoldTheFramesOtherPartsPickByNumber) {
    LoadAll();
    const ImageAssets& im = assets.images;
    const char* trees[] = {"Spring", "Summer", "Autumn", "Winter"};
    // Seasons count from 0 for spring, and the trees must lie in that order.
    for (int season = 0; season < 4; ++season)
        EXPECT_EQ(kit.ImageName(im.seasonTree[season]),
                  std::string("image/background/backgroundTree") + trees[season] + ".png");
    // These sheets have four frames each, so one loop serves them all. Frames of one sheet share
    // its name, so they are compared by handle; a name would not show two frames swapped.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(im.iceNuts[frame], kit.ImageHandle("image/gamemain/nuts/iceNuts.png", frame));
        EXPECT_EQ(im.year[frame], kit.ImageHandle("image/gamemain/system/year.png", frame));
        EXPECT_EQ(im.season[frame], kit.ImageHandle("image/gamemain/system/season.png", frame));
        EXPECT_EQ(im.risuko[frame], kit.ImageHandle("image/gamemain/character/risuko.png", frame));
        // The four frames take four slots in a row from ENDING_101 on, and likewise from
        // ENDING_110. Those constants need that much room after them.
        EXPECT_EQ(im.endingSequence[ENDING_101 + frame], kit.ImageHandle("image/ending/101.png", frame));
        EXPECT_EQ(im.endingSequence[ENDING_110 + frame], kit.ImageHandle("image/ending/110.png", frame));
    }
    // The sheet has eleven frames, one more than there are decimal digits, so the last index is
    // 10.
    for (int digit = 0; digit < 11; ++digit)
        EXPECT_EQ(im.numFont[digit], kit.ImageHandle("image/gamemain/system/numFont.png", digit));
    // Months count from 0 here, so the twelfth is frame 11.
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(im.month[month], kit.ImageHandle("image/gamemain/system/month.png", month));
    for (int n = 102; n <= 109; ++n)
        EXPECT_EQ(kit.ImageName(im.endingSequence[ENDING_102 + n - 102]), Padded("image/ending/", n));
    // No file belongs to this slot. It keeps the 0 it got from the reset, which differs from the
    // -1 of a failed load.
    EXPECT_EQ(im.endingSequence[ENDING_EMPTY], 0);
    EXPECT_EQ(kit.ImageName(im.endingSequence[ENDING_112]), "image/ending/112.png");
    // These slots are numbered like their files, from 1 to 20.
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(kit.ImageName(im.ending[k]), Padded("image/ending/", k));
        EXPECT_EQ(kit.ImageName(im.endingF[k]), Padded("image/ending/f", k));
    }
    EXPECT_EQ(kit.ImageName(im.ikari[0]), "image/gamemain/system/ikari.png");
    EXPECT_EQ(kit.ImageName(im.ikari[1]), "image/gamemain/system/ikari2.png");
    for (int i = 0; i < STORY_PICTURE_COUNT; ++i)
        EXPECT_EQ(kit.ImageName(im.story[i]), std::string("image/story/") + STORY_PICTURE_NAMES[i] + ".png");
    // The loop above only shows that names and slots agree with each other. This ties one constant
    // to a file name written out, so a shift between the constants and the name table would be
    // noticed.
    EXPECT_EQ(kit.ImageName(im.story[STORY_0208RIS]), "image/story/0208ris.png");

    // The same sound file twice: two independent slots.
    const SoundAssets& s = assets.sounds;
    EXPECT_NE(s.bosu08, s.comboSteps[0]);
    // The second argument tells the loads of one file apart, counted from 0: the effect has the
    // first load, step 0 of the combo the second. Their names are equal, so only the handles can
    // show a mix-up.
    EXPECT_EQ(s.bosu08, kit.SoundHandle("sound/bosu08.wav", 0));
    EXPECT_EQ(s.comboSteps[0], kit.SoundHandle("sound/bosu08.wav", 1));
    // Step 0 has the plain sound, so the steps from 1 on match the number in the file name.
    for (int step = 1; step <= 8; ++step)
        EXPECT_EQ(kit.SoundName(s.comboSteps[step]), "sound/bosu08UP" + std::to_string(step) + ".wav");
    EXPECT_EQ(kit.SoundName(s.openig), "sound/openig.wav");
    // 136 stands out from the 91 of the other effects, so a volume given to the wrong handle would
    // show here.
    EXPECT_EQ(kit.soundVolume[s.openig], 136);
}

TEST_F(AssetsTest, AMissingFileLeavesTheFailureValueAndLoadingGoesOn) {
    // One of each sort: a whole image, a divided one, an effect and a music track. The names must
    // be set before LoadAll, and they carry no path prefix.
    kit.failingLoads = {"image/gamemain/nuts/nuts.png", "image/gamemain/nuts/ice.png", "sound/chu.wav",
                        "sound/bgm/xmas.mp3"};
    LoadAll();
    // Failed loads are counted too, so the total is the same as when every file is there: nothing
    // was skipped after a failure.
    EXPECT_EQ(kit.Count("LoadImage") + kit.Count("LoadDividedImage"), 126);
    EXPECT_EQ(kit.Count("LoadSound"), 31);
    EXPECT_EQ(assets.images.nuts, -1);
    // A sheet that can't be loaded must leave the failure value in each of its frames, not just in
    // the first.
    for (int frame : assets.images.ice) EXPECT_EQ(frame, -1);
    EXPECT_EQ(assets.sounds.chu, -1);
    EXPECT_EQ(assets.music[MUSIC_XMAS].handle, -1);
    // The play volume is filled in whether or not the track could be loaded, so it says nothing
    // about the handle being usable.
    EXPECT_EQ(assets.music[MUSIC_XMAS].playVolume, 94);
    // Their neighbours are loaded all the same.
    EXPECT_EQ(kit.ImageName(assets.images.iceNuts[0]), "image/gamemain/nuts/iceNuts.png");
    // The entry that follows the missing chu.wav in the load order. If the failure shifted the
    // later sounds by one, a different name would be found here.
    EXPECT_EQ(kit.SoundName(assets.sounds.comboSteps[0]), "sound/bosu08.wav");
    EXPECT_EQ(kit.SoundName(assets.music[MUSIC_BIRD01].handle), "sound/bgm/bird_01.mp3");
}

}  // namespace
