// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture and sound of the game, loaded once at start-up and kept for
// the whole run (what is loaded, and how, is the catalogue in catalogue.h). Slots hold kit handles: 0 before loading, -1 when a load
// failed (drawing or playing such a handle does nothing).
#pragma once

#include <string>

// One background-music track: its sound and the volume it plays at.
struct MusicTrack {
    int handle = 0;
    int playVolume = 0;
};

enum MusicId {
    MUSIC_PLAY02,       // sound/bgm/play02.mp3, year 1
    MUSIC_PLAY01,       // sound/bgm/play01.mp3, year 2
    MUSIC_GREEN_SKY,    // sound/bgm/Orvel-GreenSky.mp3, year 3
    MUSIC_XMAS,         // sound/bgm/xmas.mp3, year 4
    MUSIC_BIRD01,       // sound/bgm/bird_01.mp3, title
    MUSIC_BADEND,       // sound/bgm/badend.mp3
    MUSIC_TRUEEND01,    // sound/bgm/trueend01.mp3
    MUSIC_TRUEEND02,    // sound/bgm/trueend02.mp3
    MUSIC_GAMEOVER,     // sound/bgm/gameover.mp3
    MUSIC_END_TIMES,    // sound/bgm/Orvel-EndTimes.mp3, story
    MUSIC_COUNT
};

// Relative path of a music track (from the catalogue).
const char* MusicPath(MusicId id);

// Story pictures, by their place in the catalogue (image/story/<name>.png).
enum StoryPicture {
    STORY_0101BG, STORY_0102FONT, STORY_0103TREE, STORY_0104FONT, STORY_0201JIJIRIS, STORY_0202FONT,
    STORY_0203RISUKO, STORY_0204FONT, STORY_0205RIS, STORY_0206FONT, STORY_0207RIS, STORY_0208RIS,
    STORY_0209FONT, STORY_0301FONT, STORY_0302FONT, STORY_0303RIS, STORY_0304FONT, STORY_0305FONT,
    STORY_0401RIS, STORY_0402FONT, STORY_0403FONT, STORY_0404RIS, STORY_0501JIJI, STORY_0502FONT,
    STORY_0503FONT, STORY_0504FONT, STORY_PICTURE_COUNT
};

struct ImageAssets {
    int background01 = 0;
    int seasonTree[4] = {};          // spring, summer, autumn, winter
    int playBoard = 0;
    int nuts = 0;
    int ice[4] = {};
    int iceNuts[4] = {};
    int nutsLight[1] = {};
    int risLeft[8] = {};
    int risRight[8] = {};
    int risFront[4] = {};
    int pause = 0;
    int spark = 0;                   // image/gamemain/effect/01_163.png
    int heart = 0;
    int spring = 0, summer = 0, autumn01 = 0, autumn02 = 0, autumn03 = 0, winter = 0;
    int gameOverBackground = 0, gameOverRis = 0, gameOverFont = 0;
    int iceRis[4] = {};
    int iceHeart[4] = {};
    int clearBackground = 0, clearTree = 0, clearRis = 0, clearFont = 0;
    int risuko[4] = {};              // the character beside the board
    int ikari[2] = {};               // anger marks: ikari.png, ikari2.png
    int story[STORY_PICTURE_COUNT] = {};
    int webend = 0;
    int ending[21] = {};             // [k] = image/ending/00k.png, k = 1..20; [0] unused
    int endingF[21] = {};            // [k] = image/ending/f00k.png, k = 1..20; [0] unused
    // 18 slots: frames 0-3 of 101; 102..109; frames 0-3 of 110; an empty slot; 112.
    int endingSequence[18] = {};
    int staffTree = 0, staffFont = 0;
    int numFont[11] = {};            // digits 0-9, then the separator
    int fukidashi01[1] = {}, fukidashi02[1] = {}, combo[1] = {};
    int gameStartFont[1] = {};
    int year[4] = {}, month[12] = {}, season[4] = {};
    int title = 0, circleName = 0, titleStart = 0, iceSelecterBig = 0;
};

// Indices into ImageAssets::endingSequence.
constexpr int ENDING_101 = 0;     // + frame 0..3
constexpr int ENDING_102 = 4;     // 102..109 follow in number order: ENDING_102 + (n - 102)
constexpr int ENDING_110 = 12;    // + frame 0..3
constexpr int ENDING_EMPTY = 16;
constexpr int ENDING_112 = 17;

struct SoundAssets {
    int s02 = 0;            // sound/02.mp3, landing
    int s10 = 0;            // sound/10.mp3, never played
    int freeze10 = 0, gun23 = 0, fm008 = 0;
    int bosu08 = 0;         // first slot, the squirrel's own
    int chu = 0;
    int comboSteps[9] = {};  // bosu08.wav (second slot), bosu08UP1..UP8
    int wood07 = 0, pi36 = 0, voice004 = 0;
    int power24 = 0, openig = 0;
};

struct Assets {
    ImageAssets images;
    SoundAssets sounds;
    MusicTrack music[MUSIC_COUNT];
};

extern Assets assets;

// The data-tree prefix (catalogue.h) + relative path.
std::string MakeAssetPath(const char* relativePath);

struct PictureLoad;
// One line of the picture table loaded through the kit: its handle (whole)
// or its frames' handles (cut) into handles; 0, or KIT_ERROR.
int LoadPicture(const PictureLoad& load, int* handles);

// Every load of the catalogue (catalogue.h), in its order.
bool LoadAllImages();
bool LoadAllSounds();
// After both: one message for the player naming what could not be loaded
// (how many, and the first few paths; or where the data tree was looked for
// when nothing was found); empty when everything loaded.
std::string MissingAssetsMessage();
