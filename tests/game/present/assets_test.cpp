// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The asset catalogue: that the loader does what the table says, that every
// slot is filled, and that the data tree holds every file at the size its
// division needs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/present/assets.h"
#include "game/present/catalogue.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"

namespace {

// Loads the whole catalogue into a fake kit and compares the recorded calls, and the handles left
// in assets, with the tables PICTURE_LOADS and SOUND_LOADS. The fixture gives each test a kit of
// its own and an empty Assets, so LoadAll has to run before a slot is looked at. The kit can turn
// a handle back into a file name, which is how a slot is matched with its picture or sound. The
// test of the data tree goes past the kit and reads the real files.
std::string Padded(const char* prefix, int number) {
    char text[64];
    // The number is filled up to three digits: "image/ending/f" and 7 give
    // "image/ending/f007.png".
    std::snprintf(text, sizeof text, "%s%03d.png", prefix, number);
    return text;
}

// Width and height from a PNG file's header; false when it is no PNG.
bool PngSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    // A PNG starts with 8 signature bytes, then 4 for the chunk length and 4 for its type. Width
    // follows at offset 16 and height at 20, so 24 bytes are enough.
    unsigned char header[24] = {};
    // Fails for a missing file as well as for one under 24 bytes. Width and height then keep the
    // caller's values.
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return false;
    // PNG numbers have the highest byte first: 00 00 02 80 is 2*256 + 128, or 640. The array is
    // unsigned so that bytes from 80 up do not turn negative.
    auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    width = big(16);
    height = big(20);
    return true;
}

class AssetsTest : public ::testing::Test {
protected:
    FakeKitScope scope;
    // Refers into scope and must stay declared after it, because members are set up in the order
    // of declaration.
    FakeKit& kit = scope.kit;
    // assets is global, so handles from the test before would otherwise pass for loaded ones.
    void SetUp() override { assets = Assets{}; }
    // Images go first and sounds second; the sound test relies on this when it takes the calls
    // from the first sound on as sound calls.
    void LoadAll() {
        EXPECT_TRUE(LoadAllImages());
        EXPECT_TRUE(LoadAllSounds());
    }
};

TEST_F(AssetsTest, AssetNamesCarryTheDataTreePrefix) {
    // The prefix ends in a backslash while the catalogue paths use forward slashes. The mixture is
    // expected as it is.
    EXPECT_EQ(MakeAssetPath("image/gamemain/nuts/nuts.png"), "gameData\\image/gamemain/nuts/nuts.png");
}

TEST_F(AssetsTest, ImagesLoadInCatalogueOrderAfterTheTransparentColour) {
    LoadAll();
    ASSERT_FALSE(kit.calls.empty());
    // The colour must be set before the first picture is loaded, and once is enough for the whole
    // catalogue.
    EXPECT_EQ(kit.calls[0].op, "SetTransparentColor");
    EXPECT_EQ(kit.calls[0].args, (std::vector<double>{0, 255, 0}));
    EXPECT_EQ(kit.Count("SetTransparentColor"), 1);

    std::vector<KitCall> loads;
    for (const KitCall& call : kit.calls)
        if (call.op == "LoadImage" || call.op == "LoadDividedImage") loads.push_back(call);
    // Both sizes are asserted before the loop, so that i stays inside the table and the recorded
    // calls.
    ASSERT_EQ(PICTURE_LOAD_COUNT, 126);
    ASSERT_EQ(loads.size(), 126u);
    for (size_t i = 0; i < loads.size(); ++i) {
        const PictureLoad& want = PICTURE_LOADS[i];
        EXPECT_EQ(loads[i].text, std::string("gameData\\") + want.path) << "load " << i + 1;
        // A count of 0 marks a picture loaded whole into one slot; other counts are sheets cut
        // into that many frames.
        if (want.count == 0) {
            EXPECT_EQ(loads[i].op, "LoadImage") << want.path;
        } else {
            EXPECT_EQ(loads[i].op, "LoadDividedImage") << want.path;
            // The kit records arguments as doubles, hence the conversions. The order is number of
            // frames, columns, rows, then the size of one frame.
            EXPECT_EQ(loads[i].args,
                      (std::vector<double>{double(want.count), double(want.across), double(want.down),
                                           double(want.width), double(want.height)}))
                << want.path;
        }
    }
}

TEST_F(AssetsTest, SoundsLoadInCatalogueOrderEachFollowedByItsVolume) {
    LoadAll();
    // Finds where the pictures end. Up to that point a volume call would be wrong, as there is no
    // sound for it yet.
    int firstSound = -1;
    for (int i = 0; i < static_cast<int>(kit.calls.size()); ++i) {
        if (kit.calls[i].op == "LoadSound") {
            firstSound = i;
            break;
        }
        EXPECT_NE(kit.calls[i].op, "SetSoundVolume");
    }
    ASSERT_GE(firstSound, 0);
    const std::vector<KitCall> rest(kit.calls.begin() + firstSound, kit.calls.end());
    ASSERT_EQ(SOUND_LOAD_COUNT, 31);
    // Two calls per sound, 62 in all, with nothing in between. This is what lets the loop find
    // load i at 2*i and its volume at 2*i + 1.
    ASSERT_EQ(rest.size(), 2u * SOUND_LOAD_COUNT);
    for (int i = 0; i < SOUND_LOAD_COUNT; ++i) {
        const KitCall& load = rest[2 * i];
        const KitCall& volume = rest[2 * i + 1];
        const SoundLoad& want = SOUND_LOADS[i];
        EXPECT_EQ(load.op, "LoadSound") << i + 1;
        EXPECT_EQ(load.text, std::string("gameData\\") + want.path) << i + 1;
        EXPECT_EQ(load.args, (std::vector<double>{3, -1})) << want.path;  // three buffers, no shared handle
        EXPECT_EQ(volume.op, "SetSoundVolume") << want.path;
        ASSERT_EQ(volume.args.size(), 2u);
        // The product is cut and not rounded: a level of 76 would give 136.8 and be set as 136.
        EXPECT_EQ(volume.args[0], static_cast<int>(want.level * 1.8)) << want.path;
        // The second argument is the handle, so this shows that the volume went to the sound just
        // loaded and not to a neighbour.
        EXPECT_EQ(kit.SoundName(static_cast<int>(volume.args[1])), want.path) << want.path;
    }
}

TEST_F(AssetsTest, MusicRecordsHoldTheirTrackAndPlayVolume) {
    LoadAll();
    // The tracks by MusicId, each at 1.5 times its level.
    const char* const tracks[MUSIC_COUNT] = {
        "sound/bgm/play02.mp3",    "sound/bgm/play01.mp3",    "sound/bgm/Orvel-GreenSky.mp3",
        "sound/bgm/xmas.mp3",      "sound/bgm/bird_01.mp3",   "sound/bgm/badend.mp3",
        "sound/bgm/trueend01.mp3", "sound/bgm/trueend02.mp3", "sound/bgm/gameover.mp3",
        "sound/bgm/Orvel-EndTimes.mp3",
    };
    // Runs parallel to tracks, so a new MusicId needs an entry at the same place in both.
    // Fractions are cut here too: a level of 63 would give 94.5 and be kept as 94. This volume is
    // stored in the record, apart from the one set while loading.
    const int playVolumes[MUSIC_COUNT] = {114, 94, 114, 94, 76, 76, 102, 153, 106, 171};
    for (int id = 0; id < MUSIC_COUNT; ++id) {
        EXPECT_EQ(std::string(MusicPath(static_cast<MusicId>(id))), tracks[id]);
        EXPECT_EQ(kit.SoundName(assets.music[id].handle), tracks[id]);
        EXPECT_EQ(assets.music[id].playVolume, playVolumes[id]) << tracks[id];
    }
}

TEST_F(AssetsTest, SlotsHoldTheFramesOtherPartsPickByNumber) {
    LoadAll();
    const ImageAssets& im = assets.images;
    const char* trees[] = {"Spring", "Summer", "Autumn", "Winter"};
    for (int season = 0; season < 4; ++season)
        EXPECT_EQ(kit.ImageName(im.seasonTree[season]),
                  std::string("image/background/backgroundTree") + trees[season] + ".png");
    // Frame n of a sheet belongs in slot n. The game picks by number, so a shifted sheet would
    // show a wrong picture without an error.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(im.iceNuts[frame], kit.ImageHandle("image/gamemain/nuts/iceNuts.png", frame));
        EXPECT_EQ(im.year[frame], kit.ImageHandle("image/gamemain/system/year.png", frame));
        EXPECT_EQ(im.season[frame], kit.ImageHandle("image/gamemain/system/season.png", frame));
        EXPECT_EQ(im.risuko[frame], kit.ImageHandle("image/gamemain/character/risuko.png", frame));
        EXPECT_EQ(im.endingSequence[ENDING_101 + frame], kit.ImageHandle("image/ending/101.png", frame));
        EXPECT_EQ(im.endingSequence[ENDING_110 + frame], kit.ImageHandle("image/ending/110.png", frame));
    }
    // Eleven frames, one more than there are digits.
    for (int digit = 0; digit < 11; ++digit)
        EXPECT_EQ(im.numFont[digit], kit.ImageHandle("image/gamemain/system/numFont.png", digit));
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(im.month[month], kit.ImageHandle("image/gamemain/system/month.png", month));
    // The slots from ENDING_102 on follow the file numbers: 109 lands at ENDING_102 + 7.
    for (int n = 102; n <= 109; ++n)
        EXPECT_EQ(kit.ImageName(im.endingSequence[ENDING_102 + n - 102]), Padded("image/ending/", n));
    EXPECT_EQ(im.endingSequence[ENDING_EMPTY], 0);
    EXPECT_EQ(kit.ImageName(im.endingSequence[ENDING_112]), "image/ending/112.png");
    // Counting starts at 1 so that the index equals the number in the file name; place 0 of both
    // arrays stays empty.
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(kit.ImageName(im.ending[k]), Padded("image/ending/", k));
        EXPECT_EQ(kit.ImageName(im.endingF[k]), Padded("image/ending/f", k));
    }
    EXPECT_EQ(kit.ImageName(im.ikari[0]), "image/gamemain/system/ikari.png");
    EXPECT_EQ(kit.ImageName(im.ikari[1]), "image/gamemain/system/ikari2.png");
    // A set drops repeated names, so its size equals the slot count only if no two story slots
    // hold the same picture.
    std::set<std::string> storyNames;
    for (int i = 0; i < STORY_PICTURE_COUNT; ++i) storyNames.insert(kit.ImageName(im.story[i]));
    EXPECT_EQ(storyNames.size(), static_cast<size_t>(STORY_PICTURE_COUNT));
    EXPECT_EQ(kit.ImageName(im.story[STORY_0101BG]), "image/story/0101bg.png");
    EXPECT_EQ(kit.ImageName(im.story[STORY_0208RIS]), "image/story/0208ris.png");
    EXPECT_EQ(kit.ImageName(im.story[STORY_0303RIS]), "image/story/0303ris.png");
    EXPECT_EQ(kit.ImageName(im.story[STORY_0503FONT]), "image/story/0503font.png");
    EXPECT_EQ(kit.ImageName(im.story[STORY_0504FONT]), "image/story/0504font.png");

    // The same sound file twice: two independent slots.
    const SoundAssets& s = assets.sounds;
    // Each load of the file gives a handle of its own, here numbered 0 and 1 in the order of
    // loading, so one slot can change without touching the other.
    EXPECT_NE(s.bosu08, s.comboSteps[0]);
    EXPECT_EQ(s.bosu08, kit.SoundHandle("sound/bosu08.wav", 0));
    EXPECT_EQ(s.comboSteps[0], kit.SoundHandle("sound/bosu08.wav", 1));
    for (int step = 1; step <= 8; ++step)
        EXPECT_EQ(kit.SoundName(s.comboSteps[step]), "sound/bosu08UP" + std::to_string(step) + ".wav");
    EXPECT_EQ(kit.SoundName(s.openig), "sound/openig.wav");
    EXPECT_EQ(kit.soundVolume[s.openig], 136);
}

TEST_F(AssetsTest, EverySlotIsFilledOnceAndOnlyTheUnusedOnesStayEmpty) {
    LoadAll();
    // The picture slots are whole numbers side by side; three are never loaded:
    // ending[0], endingF[0] and the empty place in the ending sequence.
    const int* slots = reinterpret_cast<const int*>(&assets.images);
    const int count = static_cast<int>(sizeof(ImageAssets) / sizeof(int));
    std::set<int> handles;
    int empty = 0;
    for (int i = 0; i < count; ++i) {
        // Empty slots are counted and kept out of the set, where the second 0 would look like a
        // handle used twice.
        if (slots[i] == 0) ++empty;
        else EXPECT_TRUE(handles.insert(slots[i]).second) << "handle " << slots[i] << " in two slots";
    }
    EXPECT_EQ(empty, 3);
    int frames = 0;
    for (const PictureLoad& load : PICTURE_LOADS) frames += load.count == 0 ? 1 : load.count;
    // As many different handles as the catalogue has frames. If one load wrote over the slot of
    // another, a handle would be missing here.
    EXPECT_EQ(static_cast<int>(handles.size()), frames);
}

TEST_F(AssetsTest, TheDataTreeHoldsEveryFileAtTheSizeItsDivisionNeeds) {
    // Built with forward slashes from the source directory, so the test does not depend on the
    // directory it is started in.
    const std::string tree = std::string(HAZELNOOK_SOURCE_DIR) + "/gameData/";
    for (const PictureLoad& load : PICTURE_LOADS) {
        int width = 0, height = 0;
        // Stops at the first unreadable picture, since its size would stay 0 and the checks below
        // would mean nothing.
        ASSERT_TRUE(PngSize(tree + load.path, width, height)) << load.path;
        if (load.count == 0) continue;
        EXPECT_EQ(width, load.across * load.width) << load.path;
        EXPECT_EQ(height, load.down * load.height) << load.path;
        // A sheet may have more cells than frames, but a count beyond across * down would ask for
        // frames that are not there.
        EXPECT_LE(load.count, load.across * load.down) << load.path;
    }
    for (const SoundLoad& load : SOUND_LOADS) EXPECT_TRUE(std::ifstream(tree + load.path).good()) << load.path;
}

TEST_F(AssetsTest, AMissingFileLeavesTheFailureValueAndLoadingGoesOn) {
    // One single picture, one sheet, one sound effect and one music track, as each kind stores its
    // handle differently.
    kit.failingLoads = {"image/gamemain/nuts/nuts.png", "image/gamemain/nuts/ice.png", "sound/chu.wav",
                        "sound/bgm/xmas.mp3"};
    // Both loaders must still return true: a missing file is no reason for them to report failure.
    LoadAll();
    // The full counts show that loading went on after the failures.
    EXPECT_EQ(kit.Count("LoadImage") + kit.Count("LoadDividedImage"), 126);
    EXPECT_EQ(kit.Count("LoadSound"), 31);
    EXPECT_EQ(assets.images.nuts, -1);
    // A failed sheet puts -1 into each of its frames, so none keeps the 0 of a slot not yet
    // loaded.
    for (int frame : assets.images.ice) EXPECT_EQ(frame, -1);
    EXPECT_EQ(assets.sounds.chu, -1);
    EXPECT_EQ(assets.music[MUSIC_XMAS].handle, -1);
    // The play volume comes from the catalogue and is stored even though the track has no handle.
    EXPECT_EQ(assets.music[MUSIC_XMAS].playVolume, 94);
    // Their neighbours are loaded all the same.
    EXPECT_EQ(kit.ImageName(assets.images.iceNuts[0]), "image/gamemain/nuts/iceNuts.png");
    EXPECT_EQ(kit.SoundName(assets.sounds.comboSteps[0]), "sound/bosu08.wav");
    EXPECT_EQ(kit.SoundName(assets.music[MUSIC_BIRD01].handle), "sound/bgm/bird_01.mp3");
}

}  // namespace
