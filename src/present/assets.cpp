/*
 * Loads the game's pictures, effects and music through the kit and keeps the handles in one shared
 * object that drawing and playing code can read. Paths are written relative to the data tree, and
 * small helpers add its name before passing them on. The transparent colour is set ahead of the
 * first picture, and each sound gets its volume straight after loading. Neither loader looks at
 * the handles it receives, so a load that fails shows only in the stored handle.
 */
#include "present/assets.h"

#include <cstdio>

#include "kit/kit.h"

// LoadAllImages fills the images; LoadAllSounds fills the sounds and the music tracks.
Assets assets;

// The position is the track's id, shared with MUSIC_LEVELS and assets.music, so all three must
// keep the same order. An entry too few would leave a null pointer, which MakeAssetPath cannot
// append.
const char* const MUSIC_PATHS[MUSIC_COUNT] = {
    "sound/bgm/play02.mp3",    "sound/bgm/play01.mp3",    "sound/bgm/Orvel-GreenSky.mp3",
    "sound/bgm/xmas.mp3",      "sound/bgm/bird_01.mp3",   "sound/bgm/badend.mp3",
    "sound/bgm/trueend01.mp3", "sound/bgm/trueend02.mp3", "sound/bgm/gameover.mp3",
    "sound/bgm/Orvel-EndTimes.mp3",
};

// Names without folder or extension; LoadAllImages turns "0101bg" into "image/story/0101bg.png"
// and stores it at the same position in the story array. Changing the order here changes which
// picture each position shows.
const char* const STORY_PICTURE_NAMES[STORY_PICTURE_COUNT] = {
    "0101bg",   "0102font", "0103tree", "0104font", "0201jijiris", "0202font", "0203risuko",
    "0204font", "0205ris",  "0206font", "0207ris",  "0208ris",     "0209font", "0301font",
    "0302font", "0303ris",  "0304font", "0305font", "0401ris",     "0402font", "0403font",
    "0404ris",  "0501jiji", "0502font", "0503font", "0504font",
};

namespace {
// Music tracks in load order with their volume levels.
constexpr int MUSIC_LEVELS[MUSIC_COUNT] = {76, 63, 76, 63, 51, 51, 68, 102, 71, 114};
// LoadSoundAsset scales this to a volume of 91 (51 * 1.8 = 91.8, cut down).
constexpr int EFFECT_LEVEL = 51;

// The format must take exactly one int: "image/ending/%03d.png" with 7 gives
// "image/ending/007.png". Paths longer than 63 characters would be cut short. The result is a
// string of its own, so the local buffer does not outlive the call.
std::string Numbered(const char* format, int number) {
    char path[64];
    std::snprintf(path, sizeof path, format, number);
    return path;
}
}  // namespace

// Only the first separator is a backslash; the rest of the path keeps its forward slashes. This is
// the form of name that LaterFiles looks up.
std::string MakeAssetPath(const char* relativePath) { return std::string("gameData\\") + relativePath; }

// The temporary path lives until the load call returns, so the kit may read the pointer only
// during the call.
int LoadImageAsset(const char* relativePath) { return LoadImage(MakeAssetPath(relativePath).c_str()); }

void LoadDividedImageAsset(const char* relativePath, int count, int across, int down, int width, int height,
                           int* handles) {
    LoadDividedImage(MakeAssetPath(relativePath).c_str(), count, across, down, width, height, handles);
}

void LoadSoundAsset(const char* relativePath, int level, int* handle) {
    *handle = LoadSound(MakeAssetPath(relativePath).c_str(), 3, -1);
    // The volume needs the handle, so loading comes first. The fraction is dropped: level 76 gives
    // 136, and the highest level here, 114, gives 205.
    SetSoundVolume(static_cast<int>(level * 1.8), *handle);
}

bool LoadAllImages() {
    ImageAssets& im = assets.images;
    // Must come before the first load: the web kit sends the colour set at that moment along with
    // each picture. Pure green becomes the transparent colour.
    SetTransparentColor(0, 255, 0);
    im.background01 = LoadImageAsset("image/background/background01.png");
    // The positions follow the year, from spring at 0 to winter at 3.
    im.seasonTree[0] = LoadImageAsset("image/background/backgroundTreeSpring.png");
    im.seasonTree[1] = LoadImageAsset("image/background/backgroundTreeSummer.png");
    im.seasonTree[2] = LoadImageAsset("image/background/backgroundTreeAutumn.png");
    im.seasonTree[3] = LoadImageAsset("image/background/backgroundTreeWinter.png");
    im.playBoard = LoadImageAsset("image/background/backgroundPlayBoard.png");
    im.nuts = LoadImageAsset("image/gamemain/nuts/nuts.png");
    // The numbers are pieces, pieces across, pieces down, then the width and height of one piece.
    // The array must have room for as many handles as there are pieces.
    LoadDividedImageAsset("image/gamemain/nuts/ice.png", 4, 4, 1, 46, 40, im.ice);
    LoadDividedImageAsset("image/gamemain/nuts/iceNuts.png", 4, 4, 1, 46, 40, im.iceNuts);
    // A single piece is cut from the top left corner, so the handle covers 68 by 54 even if the
    // file is larger.
    LoadDividedImageAsset("image/gamemain/nuts/nutsLight.png", 1, 1, 1, 68, 54, im.nutsLight);
    // Two rows of four: handles 0 to 3 come from the upper row, 4 to 7 from the lower.
    LoadDividedImageAsset("image/gamemain/ris/ris_L.png", 8, 4, 2, 46, 40, im.risLeft);
    LoadDividedImageAsset("image/gamemain/ris/ris_R.png", 8, 4, 2, 46, 40, im.risRight);
    // Here the pieces stand in one column, so the handles run from top to bottom.
    LoadDividedImageAsset("image/gamemain/ris/ris_Front.png", 4, 1, 4, 46, 40, im.risFront);
    im.pause = LoadImageAsset("image/gamemain/system/pause.png");
    im.spark = LoadImageAsset("image/gamemain/effect/01_163.png");
    im.heart = LoadImageAsset("image/gamemain/effect/heart.png");
    im.spring = LoadImageAsset("image/gamemain/effect/spring.png");
    im.summer = LoadImageAsset("image/gamemain/effect/summer.png");
    im.autumn01 = LoadImageAsset("image/gamemain/effect/autumn01.png");
    im.autumn02 = LoadImageAsset("image/gamemain/effect/autumn02.png");
    im.autumn03 = LoadImageAsset("image/gamemain/effect/autumn03.png");
    im.winter = LoadImageAsset("image/gamemain/effect/winter.png");
    im.gameOverBackground = LoadImageAsset("image/gamemain/gameover/backgroundGameOver.png");
    im.gameOverRis = LoadImageAsset("image/gamemain/gameover/backgroundRis.png");
    im.gameOverFont = LoadImageAsset("image/gamemain/gameover/backgroundFont.png");
    LoadDividedImageAsset("image/gamemain/gameover/iceRis.png", 4, 4, 1, 46, 40, im.iceRis);
    LoadDividedImageAsset("image/gamemain/gameover/iceHeart.png", 4, 4, 1, 46, 40, im.iceHeart);
    im.clearBackground = LoadImageAsset("image/gamemain/gameClear/backgroundClear.png");
    im.clearTree = LoadImageAsset("image/gamemain/gameClear/clearTree.png");
    im.clearRis = LoadImageAsset("image/gamemain/gameClear/clearRis.png");
    im.clearFont = LoadImageAsset("image/gamemain/gameClear/clearFont.png");
    LoadDividedImageAsset("image/gamemain/character/risuko.png", 4, 4, 1, 200, 260, im.risuko);
    im.ikari[0] = LoadImageAsset("image/gamemain/system/ikari.png");
    im.ikari[1] = LoadImageAsset("image/gamemain/system/ikari2.png");
    for (int i = 0; i < STORY_PICTURE_COUNT; ++i) {
        std::string path = std::string("image/story/") + STORY_PICTURE_NAMES[i] + ".png";
        im.story[i] = LoadImageAsset(path.c_str());
    }
    im.webend = LoadImageAsset("image/ending/webend.png");
    // Positions match the file numbers, 001 to 020, so the array needs 21 places and position 0 is
    // not filled here.
    for (int k = 1; k <= 20; ++k) im.ending[k] = LoadImageAsset(Numbered("image/ending/%03d.png", k).c_str());
    for (int k = 1; k <= 20; ++k) im.endingF[k] = LoadImageAsset(Numbered("image/ending/f%03d.png", k).c_str());
    // Writes four handles in a row starting at ENDING_101, so the three positions after it must
    // belong to this sheet as well.
    LoadDividedImageAsset("image/ending/101.png", 4, 4, 1, 640, 480, &im.endingSequence[ENDING_101]);
    // Files 102 to 109 fill eight positions in a row from ENDING_102; 105 goes to ENDING_102 + 3.
    for (int n = 102; n <= 109; ++n)
        im.endingSequence[ENDING_102 + n - 102] = LoadImageAsset(Numbered("image/ending/%03d.png", n).c_str());
    // Takes four positions too, so ENDING_112 must lie beyond them.
    LoadDividedImageAsset("image/ending/110.png", 4, 4, 1, 640, 480, &im.endingSequence[ENDING_110]);
    im.endingSequence[ENDING_112] = LoadImageAsset("image/ending/112.png");
    im.staffTree = LoadImageAsset("image/staffRoll/bg_tree.png");
    im.staffFont = LoadImageAsset("image/staffRoll/font.png");
    LoadDividedImageAsset("image/gamemain/system/numFont.png", 11, 1, 11, 32, 32, im.numFont);
    LoadDividedImageAsset("image/gamemain/system/fukidashi01.png", 1, 1, 1, 126, 78, im.fukidashi01);
    LoadDividedImageAsset("image/gamemain/system/fukidashi02.png", 1, 1, 1, 126, 78, im.fukidashi02);
    LoadDividedImageAsset("image/gamemain/system/combo.png", 1, 1, 1, 126, 78, im.combo);
    LoadDividedImageAsset("image/gamemain/gamestart/font.png", 1, 1, 1, 978, 145, im.gameStartFont);
    LoadDividedImageAsset("image/gamemain/system/year.png", 4, 1, 4, 160, 70, im.year);
    LoadDividedImageAsset("image/gamemain/system/month.png", 12, 1, 12, 100, 64, im.month);
    LoadDividedImageAsset("image/gamemain/system/season.png", 4, 1, 4, 80, 64, im.season);
    im.title = LoadImageAsset("image/background/tittle.png");
    im.circleName = LoadImageAsset("image/background/circleName.png");
    im.titleStart = LoadImageAsset("image/background/tittleStart.png");
    im.iceSelecterBig = LoadImageAsset("image/background/iceSelecterBig.png");
    return true;
}

bool LoadAllSounds() {
    SoundAssets& s = assets.sounds;
    LoadSoundAsset("sound/02.mp3", EFFECT_LEVEL, &s.s02);
    LoadSoundAsset("sound/10.mp3", EFFECT_LEVEL, &s.s10);
    LoadSoundAsset("sound/freeze10.wav", EFFECT_LEVEL, &s.freeze10);
    LoadSoundAsset("sound/gun23.wav", EFFECT_LEVEL, &s.gun23);
    LoadSoundAsset("sound/fm008.wav", EFFECT_LEVEL, &s.fm008);
    LoadSoundAsset("sound/bosu08.wav", EFFECT_LEVEL, &s.bosu08);
    LoadSoundAsset("sound/chu.wav", EFFECT_LEVEL, &s.chu);
    // The same file as bosu08 above, loaded again so that the combo's first step has its own
    // handle; steps 1 to 8 follow from numbered files.
    LoadSoundAsset("sound/bosu08.wav", EFFECT_LEVEL, &s.comboSteps[0]);
    for (int step = 1; step <= 8; ++step)
        LoadSoundAsset(Numbered("sound/bosu08UP%d.wav", step).c_str(), EFFECT_LEVEL, &s.comboSteps[step]);
    LoadSoundAsset("sound/pushKey/wood07.wav", EFFECT_LEVEL, &s.wood07);
    LoadSoundAsset("sound/pushKey/pi36.wav", EFFECT_LEVEL, &s.pi36);
    LoadSoundAsset("sound/pushKey/voice004.wav", EFFECT_LEVEL, &s.voice004);
    LoadSoundAsset("sound/power24.wav", EFFECT_LEVEL, &s.power24);
    LoadSoundAsset("sound/openig.wav", 76, &s.openig);
    for (int id = 0; id < MUSIC_COUNT; ++id) {
        MusicTrack& track = assets.music[id];
        LoadSoundAsset(MUSIC_PATHS[id], MUSIC_LEVELS[id], &track.handle);
        // A second, lower volume kept with the track: level 76 gives 114 here, while the handle
        // itself was set to 136 on loading.
        track.playVolume = static_cast<int>(MUSIC_LEVELS[id] * 1.5);
    }
    return true;
}
