// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture and sound the game loads, in load order, with how a picture
// is cut into frames and the level a sound is set to: the one table that the
// game's loader, the picture and sound generators and the tests all read.
// Paths are relative to the data tree (DATA_TREE_PREFIX in front when loading).
#pragma once

#include "game/present/assets.h"

// What stands in front of a catalogue path when it is loaded through the kit.
constexpr const char* DATA_TREE_PREFIX = "gameData\\";

// A picture loaded whole (count 0) or cut into count frames of width x
// height, across by down, left to right then top to bottom.
struct PictureLoad {
    // Written with forward slashes; only the prefix ends in a backslash, so the kit is asked for
    // gameData\image/story/0101bg.png and the like. Failure messages show the path in that joined
    // form.
    const char* path;
    // With count 0 LoadPicture ignores the other four. For a cut picture count is across times
    // down in every line of the table: ris_L.png has 8 frames as 4 by 2 of 46 x 40, which takes up
    // 184 x 80 pixels of the sheet.
    int count, across, down, width, height;
    // A function instead of a stored address, so that one line serves any ImageAssets: the loader
    // passes assets.images, FindPictureLoad passes its own probe. For a cut picture the handles
    // after the returned one are filled too.
    int* (*slot)(ImageAssets&);  // where the handle (the first frame's) goes
};

// A sound and the level it is loaded at (LoadVolume; music plays at
// MusicPlayVolume).
struct SoundLoad {
    // Does not identify a line: sound/bosu08.wav stands in the table twice and is loaded into two
    // separate handles. The slot is what tells the lines apart.
    const char* path;
    // Not a kit volume itself. Level 76 becomes 136 through LoadVolume (136.8 cut down) and, for a
    // music track, 114 through MusicPlayVolume.
    int level;
    // Takes the whole Assets, unlike a picture's slot, because the music handles lie in
    // Assets::music, outside SoundAssets.
    int* (*slot)(Assets&);
};

// The kit volume a sound is set to when it is loaded, and the one a music
// track plays at, for its level.
constexpr int LoadVolume(int level) { return static_cast<int>(level * 1.8); }
// The fraction is dropped, as in LoadVolume: level 63 gives 94 from 94.5, against 113 at loading.
// LoadAllSounds stores the result in MusicTrack::playVolume; the handle itself is left at the
// loading volume there.
constexpr int MusicPlayVolume(int level) { return static_cast<int>(level * 1.5); }

namespace catalogue {
// The member is a template argument, so each use is a plain function whose address fits
// PictureLoad::slot and can stand in a constexpr table. M must point to a single int; an array
// member needs ImageAt.
template <int ImageAssets::*M>
int* Image(ImageAssets& a) { return &(a.*M); }
template <auto M, int I>
int* ImageAt(ImageAssets& a) { return &(a.*M)[I]; }
// The same idea for a single sound handle, reached through Assets::sounds so that its type fits
// SoundLoad::slot.
template <int SoundAssets::*M>
int* Sound(Assets& a) { return &(a.sounds.*M); }
// ComboStep<0> is the second loading of bosu08.wav. It has a handle of its own, apart from
// SoundAssets::bosu08, so the two can be told apart by slot.
template <int I>
int* ComboStep(Assets& a) { return &a.sounds.comboSteps[I]; }
template <int I>
int* Music(Assets& a) { return &a.music[I].handle; }

// The level shared by every sound effect in the table except openig.wav. It comes to a kit volume
// of 91 (91.8 cut down), so changing it moves all those effects together.
constexpr int EFFECT_LEVEL = 51;

// The zero count is what sends LoadPicture to LoadImage; the remaining zeros are only fillers.
constexpr PictureLoad Whole(const char* path, int* (*slot)(ImageAssets&)) { return {path, 0, 0, 0, 0, 0, slot}; }
// A count of 1 still goes through the kit's divided loading, so the given width and height apply:
// nutsLight.png yields one frame of 68 x 54. Members loaded this way are arrays even when they
// hold a single handle.
constexpr PictureLoad Cut(const char* path, int count, int across, int down, int width, int height,
                          int* (*slot)(ImageAssets&)) {
    return {path, count, across, down, width, height, slot};
}

// The order here is the order of loading, and so also decides which failed pictures are named
// first. A new picture needs a slot in ImageAssets and a line here; the loader and the counts
// follow from the table. No two lines may fill the same handle, or the later load overwrites the
// earlier one. In endingSequence 101.png fills 0 to 3, 102 to 109 fill 4 to 11, 110.png fills 12
// to 15 and 112.png fills 17, so slot 16 stays 0. The unused ending[0] and endingF[0] also stay 0.
constexpr PictureLoad PICTURES[] = {
    Whole("image/background/background01.png", Image<&ImageAssets::background01>),
    Whole("image/background/backgroundTreeSpring.png", ImageAt<&ImageAssets::seasonTree, 0>),
    Whole("image/background/backgroundTreeSummer.png", ImageAt<&ImageAssets::seasonTree, 1>),
    Whole("image/background/backgroundTreeAutumn.png", ImageAt<&ImageAssets::seasonTree, 2>),
    Whole("image/background/backgroundTreeWinter.png", ImageAt<&ImageAssets::seasonTree, 3>),
    Whole("image/background/backgroundPlayBoard.png", Image<&ImageAssets::playBoard>),
    Whole("image/gamemain/nuts/nuts.png", Image<&ImageAssets::nuts>),
    Cut("image/gamemain/nuts/ice.png", 4, 4, 1, 46, 40, ImageAt<&ImageAssets::ice, 0>),
    Cut("image/gamemain/nuts/iceNuts.png", 4, 4, 1, 46, 40, ImageAt<&ImageAssets::iceNuts, 0>),
    Cut("image/gamemain/nuts/nutsLight.png", 1, 1, 1, 68, 54, ImageAt<&ImageAssets::nutsLight, 0>),
    Cut("image/gamemain/ris/ris_L.png", 8, 4, 2, 46, 40, ImageAt<&ImageAssets::risLeft, 0>),
    Cut("image/gamemain/ris/ris_R.png", 8, 4, 2, 46, 40, ImageAt<&ImageAssets::risRight, 0>),
    Cut("image/gamemain/ris/ris_Front.png", 4, 1, 4, 46, 40, ImageAt<&ImageAssets::risFront, 0>),
    Whole("image/gamemain/system/pause.png", Image<&ImageAssets::pause>),
    Whole("image/gamemain/effect/01_163.png", Image<&ImageAssets::spark>),
    Whole("image/gamemain/effect/heart.png", Image<&ImageAssets::heart>),
    Whole("image/gamemain/effect/spring.png", Image<&ImageAssets::spring>),
    Whole("image/gamemain/effect/summer.png", Image<&ImageAssets::summer>),
    Whole("image/gamemain/effect/autumn01.png", Image<&ImageAssets::autumn01>),
    Whole("image/gamemain/effect/autumn02.png", Image<&ImageAssets::autumn02>),
    Whole("image/gamemain/effect/autumn03.png", Image<&ImageAssets::autumn03>),
    Whole("image/gamemain/effect/winter.png", Image<&ImageAssets::winter>),
    Whole("image/gamemain/gameover/backgroundGameOver.png", Image<&ImageAssets::gameOverBackground>),
    Whole("image/gamemain/gameover/backgroundRis.png", Image<&ImageAssets::gameOverRis>),
    Whole("image/gamemain/gameover/backgroundFont.png", Image<&ImageAssets::gameOverFont>),
    Cut("image/gamemain/gameover/iceRis.png", 4, 4, 1, 46, 40, ImageAt<&ImageAssets::iceRis, 0>),
    Cut("image/gamemain/gameover/iceHeart.png", 4, 4, 1, 46, 40, ImageAt<&ImageAssets::iceHeart, 0>),
    Whole("image/gamemain/gameClear/backgroundClear.png", Image<&ImageAssets::clearBackground>),
    Whole("image/gamemain/gameClear/clearTree.png", Image<&ImageAssets::clearTree>),
    Whole("image/gamemain/gameClear/clearRis.png", Image<&ImageAssets::clearRis>),
    Whole("image/gamemain/gameClear/clearFont.png", Image<&ImageAssets::clearFont>),
    Cut("image/gamemain/character/risuko.png", 4, 4, 1, 200, 260, ImageAt<&ImageAssets::risuko, 0>),
    Whole("image/gamemain/system/ikari.png", ImageAt<&ImageAssets::ikari, 0>),
    Whole("image/gamemain/system/ikari2.png", ImageAt<&ImageAssets::ikari, 1>),
    Whole("image/story/0101bg.png", ImageAt<&ImageAssets::story, STORY_0101BG>),
    Whole("image/story/0102font.png", ImageAt<&ImageAssets::story, STORY_0102FONT>),
    Whole("image/story/0103tree.png", ImageAt<&ImageAssets::story, STORY_0103TREE>),
    Whole("image/story/0104font.png", ImageAt<&ImageAssets::story, STORY_0104FONT>),
    Whole("image/story/0201jijiris.png", ImageAt<&ImageAssets::story, STORY_0201JIJIRIS>),
    Whole("image/story/0202font.png", ImageAt<&ImageAssets::story, STORY_0202FONT>),
    Whole("image/story/0203risuko.png", ImageAt<&ImageAssets::story, STORY_0203RISUKO>),
    Whole("image/story/0204font.png", ImageAt<&ImageAssets::story, STORY_0204FONT>),
    Whole("image/story/0205ris.png", ImageAt<&ImageAssets::story, STORY_0205RIS>),
    Whole("image/story/0206font.png", ImageAt<&ImageAssets::story, STORY_0206FONT>),
    Whole("image/story/0207ris.png", ImageAt<&ImageAssets::story, STORY_0207RIS>),
    Whole("image/story/0208ris.png", ImageAt<&ImageAssets::story, STORY_0208RIS>),
    Whole("image/story/0209font.png", ImageAt<&ImageAssets::story, STORY_0209FONT>),
    Whole("image/story/0301font.png", ImageAt<&ImageAssets::story, STORY_0301FONT>),
    Whole("image/story/0302font.png", ImageAt<&ImageAssets::story, STORY_0302FONT>),
    Whole("image/story/0303ris.png", ImageAt<&ImageAssets::story, STORY_0303RIS>),
    Whole("image/story/0304font.png", ImageAt<&ImageAssets::story, STORY_0304FONT>),
    Whole("image/story/0305font.png", ImageAt<&ImageAssets::story, STORY_0305FONT>),
    Whole("image/story/0401ris.png", ImageAt<&ImageAssets::story, STORY_0401RIS>),
    Whole("image/story/0402font.png", ImageAt<&ImageAssets::story, STORY_0402FONT>),
    Whole("image/story/0403font.png", ImageAt<&ImageAssets::story, STORY_0403FONT>),
    Whole("image/story/0404ris.png", ImageAt<&ImageAssets::story, STORY_0404RIS>),
    Whole("image/story/0501jiji.png", ImageAt<&ImageAssets::story, STORY_0501JIJI>),
    Whole("image/story/0502font.png", ImageAt<&ImageAssets::story, STORY_0502FONT>),
    Whole("image/story/0503font.png", ImageAt<&ImageAssets::story, STORY_0503FONT>),
    Whole("image/story/0504font.png", ImageAt<&ImageAssets::story, STORY_0504FONT>),
    Whole("image/ending/webend.png", Image<&ImageAssets::webend>),
    Whole("image/ending/001.png", ImageAt<&ImageAssets::ending, 1>),
    Whole("image/ending/002.png", ImageAt<&ImageAssets::ending, 2>),
    Whole("image/ending/003.png", ImageAt<&ImageAssets::ending, 3>),
    Whole("image/ending/004.png", ImageAt<&ImageAssets::ending, 4>),
    Whole("image/ending/005.png", ImageAt<&ImageAssets::ending, 5>),
    Whole("image/ending/006.png", ImageAt<&ImageAssets::ending, 6>),
    Whole("image/ending/007.png", ImageAt<&ImageAssets::ending, 7>),
    Whole("image/ending/008.png", ImageAt<&ImageAssets::ending, 8>),
    Whole("image/ending/009.png", ImageAt<&ImageAssets::ending, 9>),
    Whole("image/ending/010.png", ImageAt<&ImageAssets::ending, 10>),
    Whole("image/ending/011.png", ImageAt<&ImageAssets::ending, 11>),
    Whole("image/ending/012.png", ImageAt<&ImageAssets::ending, 12>),
    Whole("image/ending/013.png", ImageAt<&ImageAssets::ending, 13>),
    Whole("image/ending/014.png", ImageAt<&ImageAssets::ending, 14>),
    Whole("image/ending/015.png", ImageAt<&ImageAssets::ending, 15>),
    Whole("image/ending/016.png", ImageAt<&ImageAssets::ending, 16>),
    Whole("image/ending/017.png", ImageAt<&ImageAssets::ending, 17>),
    Whole("image/ending/018.png", ImageAt<&ImageAssets::ending, 18>),
    Whole("image/ending/019.png", ImageAt<&ImageAssets::ending, 19>),
    Whole("image/ending/020.png", ImageAt<&ImageAssets::ending, 20>),
    Whole("image/ending/f001.png", ImageAt<&ImageAssets::endingF, 1>),
    Whole("image/ending/f002.png", ImageAt<&ImageAssets::endingF, 2>),
    Whole("image/ending/f003.png", ImageAt<&ImageAssets::endingF, 3>),
    Whole("image/ending/f004.png", ImageAt<&ImageAssets::endingF, 4>),
    Whole("image/ending/f005.png", ImageAt<&ImageAssets::endingF, 5>),
    Whole("image/ending/f006.png", ImageAt<&ImageAssets::endingF, 6>),
    Whole("image/ending/f007.png", ImageAt<&ImageAssets::endingF, 7>),
    Whole("image/ending/f008.png", ImageAt<&ImageAssets::endingF, 8>),
    Whole("image/ending/f009.png", ImageAt<&ImageAssets::endingF, 9>),
    Whole("image/ending/f010.png", ImageAt<&ImageAssets::endingF, 10>),
    Whole("image/ending/f011.png", ImageAt<&ImageAssets::endingF, 11>),
    Whole("image/ending/f012.png", ImageAt<&ImageAssets::endingF, 12>),
    Whole("image/ending/f013.png", ImageAt<&ImageAssets::endingF, 13>),
    Whole("image/ending/f014.png", ImageAt<&ImageAssets::endingF, 14>),
    Whole("image/ending/f015.png", ImageAt<&ImageAssets::endingF, 15>),
    Whole("image/ending/f016.png", ImageAt<&ImageAssets::endingF, 16>),
    Whole("image/ending/f017.png", ImageAt<&ImageAssets::endingF, 17>),
    Whole("image/ending/f018.png", ImageAt<&ImageAssets::endingF, 18>),
    Whole("image/ending/f019.png", ImageAt<&ImageAssets::endingF, 19>),
    Whole("image/ending/f020.png", ImageAt<&ImageAssets::endingF, 20>),
    Cut("image/ending/101.png", 4, 4, 1, 640, 480, ImageAt<&ImageAssets::endingSequence, ENDING_101>),
    Whole("image/ending/102.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 0>),
    Whole("image/ending/103.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 1>),
    Whole("image/ending/104.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 2>),
    Whole("image/ending/105.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 3>),
    Whole("image/ending/106.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 4>),
    Whole("image/ending/107.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 5>),
    Whole("image/ending/108.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 6>),
    Whole("image/ending/109.png", ImageAt<&ImageAssets::endingSequence, ENDING_102 + 7>),
    Cut("image/ending/110.png", 4, 4, 1, 640, 480, ImageAt<&ImageAssets::endingSequence, ENDING_110>),
    Whole("image/ending/112.png", ImageAt<&ImageAssets::endingSequence, ENDING_112>),
    Whole("image/staffRoll/bg_tree.png", Image<&ImageAssets::staffTree>),
    Whole("image/staffRoll/font.png", Image<&ImageAssets::staffFont>),
    Cut("image/gamemain/system/numFont.png", 11, 1, 11, 32, 32, ImageAt<&ImageAssets::numFont, 0>),
    Cut("image/gamemain/system/fukidashi01.png", 1, 1, 1, 126, 78, ImageAt<&ImageAssets::fukidashi01, 0>),
    Cut("image/gamemain/system/fukidashi02.png", 1, 1, 1, 126, 78, ImageAt<&ImageAssets::fukidashi02, 0>),
    Cut("image/gamemain/system/combo.png", 1, 1, 1, 126, 78, ImageAt<&ImageAssets::combo, 0>),
    Cut("image/gamemain/gamestart/font.png", 1, 1, 1, 978, 145, ImageAt<&ImageAssets::gameStartFont, 0>),
    Cut("image/gamemain/system/year.png", 4, 1, 4, 160, 70, ImageAt<&ImageAssets::year, 0>),
    Cut("image/gamemain/system/month.png", 12, 1, 12, 100, 64, ImageAt<&ImageAssets::month, 0>),
    Cut("image/gamemain/system/season.png", 4, 1, 4, 80, 64, ImageAt<&ImageAssets::season, 0>),
    Whole("image/background/tittle.png", Image<&ImageAssets::title>),
    Whole("image/background/circleName.png", Image<&ImageAssets::circleName>),
    Whole("image/background/tittleStart.png", Image<&ImageAssets::titleStart>),
    Whole("image/background/iceSelecterBig.png", Image<&ImageAssets::iceSelecterBig>),
};

// The position of the last ten lines carries meaning: MusicPath and the play volumes find a track
// by counting from FIRST_MUSIC_LOAD. With 31 lines and 10 tracks that is index 21, so
// MUSIC_GREEN_SKY, which is 2, lands on index 23. A new effect therefore goes above play02.mp3,
// and a new track needs its MusicId at the matching place before MUSIC_COUNT. An effect added at
// the end would shift every track's path and volume by one, though the handles, which go by slot,
// would still be right.
constexpr SoundLoad SOUNDS[] = {
    {"sound/02.mp3", EFFECT_LEVEL, Sound<&SoundAssets::s02>},
    {"sound/10.mp3", EFFECT_LEVEL, Sound<&SoundAssets::s10>},
    {"sound/freeze10.wav", EFFECT_LEVEL, Sound<&SoundAssets::freeze10>},
    {"sound/gun23.wav", EFFECT_LEVEL, Sound<&SoundAssets::gun23>},
    {"sound/fm008.wav", EFFECT_LEVEL, Sound<&SoundAssets::fm008>},
    {"sound/bosu08.wav", EFFECT_LEVEL, Sound<&SoundAssets::bosu08>},
    {"sound/chu.wav", EFFECT_LEVEL, Sound<&SoundAssets::chu>},
    {"sound/bosu08.wav", EFFECT_LEVEL, ComboStep<0>},
    {"sound/bosu08UP1.wav", EFFECT_LEVEL, ComboStep<1>},
    {"sound/bosu08UP2.wav", EFFECT_LEVEL, ComboStep<2>},
    {"sound/bosu08UP3.wav", EFFECT_LEVEL, ComboStep<3>},
    {"sound/bosu08UP4.wav", EFFECT_LEVEL, ComboStep<4>},
    {"sound/bosu08UP5.wav", EFFECT_LEVEL, ComboStep<5>},
    {"sound/bosu08UP6.wav", EFFECT_LEVEL, ComboStep<6>},
    {"sound/bosu08UP7.wav", EFFECT_LEVEL, ComboStep<7>},
    {"sound/bosu08UP8.wav", EFFECT_LEVEL, ComboStep<8>},
    {"sound/pushKey/wood07.wav", EFFECT_LEVEL, Sound<&SoundAssets::wood07>},
    {"sound/pushKey/pi36.wav", EFFECT_LEVEL, Sound<&SoundAssets::pi36>},
    {"sound/pushKey/voice004.wav", EFFECT_LEVEL, Sound<&SoundAssets::voice004>},
    {"sound/power24.wav", EFFECT_LEVEL, Sound<&SoundAssets::power24>},
    {"sound/openig.wav", 76, Sound<&SoundAssets::openig>},
    {"sound/bgm/play02.mp3", 76, Music<MUSIC_PLAY02>},
    {"sound/bgm/play01.mp3", 63, Music<MUSIC_PLAY01>},
    {"sound/bgm/Orvel-GreenSky.mp3", 76, Music<MUSIC_GREEN_SKY>},
    {"sound/bgm/xmas.mp3", 63, Music<MUSIC_XMAS>},
    {"sound/bgm/bird_01.mp3", 51, Music<MUSIC_BIRD01>},
    {"sound/bgm/badend.mp3", 51, Music<MUSIC_BADEND>},
    {"sound/bgm/trueend01.mp3", 68, Music<MUSIC_TRUEEND01>},
    {"sound/bgm/trueend02.mp3", 102, Music<MUSIC_TRUEEND02>},
    {"sound/bgm/gameover.mp3", 71, Music<MUSIC_GAMEOVER>},
    {"sound/bgm/Orvel-EndTimes.mp3", 114, Music<MUSIC_END_TIMES>},
};
}  // namespace catalogue

// The tables, for the loader, the generators and the tests.
inline constexpr const auto& PICTURE_LOADS = catalogue::PICTURES;
// A reference to the array, not a pointer, so the length stays part of the type: range-for and
// std::size work on it in the loader.
inline constexpr const auto& SOUND_LOADS = catalogue::SOUNDS;
// Needs the array itself; dividing the sizes of a pointer would give a wrong count. The result
// equals std::size(PICTURE_LOADS), which the failure message uses.
constexpr int PICTURE_LOAD_COUNT = sizeof catalogue::PICTURES / sizeof catalogue::PICTURES[0];
// Effects and music together, 31 lines at present. FIRST_MUSIC_LOAD is taken from it, so it moves
// along when an effect is added.
constexpr int SOUND_LOAD_COUNT = sizeof catalogue::SOUNDS / sizeof catalogue::SOUNDS[0];
// The music tracks close the sound table, in MusicId order.
constexpr int FIRST_MUSIC_LOAD = SOUND_LOAD_COUNT - MUSIC_COUNT;

// The line of a table that loads into the same handle as slot (one of the
// catalogue's slot functions, catalogue::Image<...> and the like); nullptr
// when no line does. For a program that shows a few of the game's pictures.
inline const PictureLoad* FindPictureLoad(int* (*slot)(ImageAssets&)) {
    // Its handles stay 0 and are not read. Being static it is built once, and being separate from
    // assets it makes the search independent of whether anything has been loaded.
    static ImageAssets probe;  // only its addresses are compared
    // Both functions are applied to the same probe, so equal addresses mean the same member. Only
    // a line's first handle can match: the slot of ice frame 0 finds ice.png, while the slot of
    // ice frame 1 finds nothing. The result points into the constant table, so it stays valid for
    // the whole run and is not to be freed.
    for (const PictureLoad& load : PICTURE_LOADS)
        if (load.slot(probe) == slot(probe)) return &load;
    // Reached, for example, for ending[0] or the empty place in endingSequence, which no line
    // fills. The caller has to check for this before using the result.
    return nullptr;
}
// Works like FindPictureLoad, but searches effects and music in one pass, since both share the
// sound table.
inline const SoundLoad* FindSoundLoad(int* (*slot)(Assets&)) {
    // A whole Assets, because the slots of this table reach into both sounds and music.
    static Assets probe;
    // The handle decides, not the file: for bosu08.wav, Sound<&SoundAssets::bosu08> finds the
    // sixth line and ComboStep<0> the eighth.
    for (const SoundLoad& load : SOUND_LOADS)
        if (load.slot(probe) == slot(probe)) return &load;
    // A slot that returns something other than a loaded handle, such as a track's playVolume, ends
    // here.
    return nullptr;
}
