#include "game/present/assets.h"

#include "game/present/catalogue.h"
#include "kit/kit.h"

Assets assets;

const char* MusicPath(MusicId id) { return SOUND_LOADS[FIRST_MUSIC_LOAD + id].path; }

std::string MakeAssetPath(const char* relativePath) { return std::string("gameData\\") + relativePath; }

bool LoadAllImages() {
    SetTransparentColor(0, 255, 0);
    for (const PictureLoad& load : PICTURE_LOADS) {
        int* handle = load.slot(assets.images);
        std::string path = MakeAssetPath(load.path);
        if (load.count == 0) {
            *handle = LoadImage(path.c_str());
        } else {
            LoadDividedImage(path.c_str(), load.count, load.across, load.down, load.width, load.height, handle);
        }
    }
    return true;
}

bool LoadAllSounds() {
    for (const SoundLoad& load : SOUND_LOADS) {
        int* handle = load.slot(assets);
        *handle = LoadSound(MakeAssetPath(load.path).c_str(), 3, -1);
        SetSoundVolume(static_cast<int>(load.level * 1.8), *handle);
    }
    for (int id = 0; id < MUSIC_COUNT; ++id)
        assets.music[id].playVolume = static_cast<int>(SOUND_LOADS[FIRST_MUSIC_LOAD + id].level * 1.5);
    return true;
}
