// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/present/assets.h"

#include <vector>

#include "game/present/catalogue.h"
#include "kit/kit.h"

// Loads the pictures and sounds of the catalogue tables through the kit into one global store of
// handles, and reports what did not load. Each table line's slot function picks the handle to
// fill, so a new line needs no change here. A failed load does not stop the pass: both loaders
// return true regardless and count failures in shared state. Pictures must be loaded first, since
// that pass alone empties the list of failed paths, and the message is asked for after both.
Assets assets;

namespace {
// What the last loading could not load, for one message.
struct LoadFailures {
    int pictures = 0, sounds = 0;
    std::vector<std::string> firstPaths;  // the first few, as the kit was asked for them
};
LoadFailures failures;
constexpr size_t PATHS_NAMED = 3;

void NoteFailure(int& count, const std::string& path) {
    ++count;
    if (failures.firstPaths.size() < PATHS_NAMED) failures.firstPaths.push_back(path);
}
}  // namespace

const char* MusicPath(MusicId id) { return SOUND_LOADS[FIRST_MUSIC_LOAD + id].path; }

std::string MakeAssetPath(const char* relativePath) { return std::string(DATA_TREE_PREFIX) + relativePath; }

int LoadPicture(const PictureLoad& load, int* handles) {
    std::string path = MakeAssetPath(load.path);
    // Count 0 means one whole picture, whose handle is stored even when it is KIT_ERROR. Otherwise
    // handles must have room for load.count handles in a row.
    if (load.count == 0) return (*handles = LoadImage(path.c_str())) == KIT_ERROR ? KIT_ERROR : 0;
    return LoadDividedImage(path.c_str(), load.count, load.across, load.down, load.width, load.height, handles);
}

bool LoadAllImages() {
    SetTransparentColor(0, 255, 0);
    failures.pictures = 0;
    failures.firstPaths.clear();
    for (const PictureLoad& load : PICTURE_LOADS)
        if (LoadPicture(load, load.slot(assets.images)) == KIT_ERROR) NoteFailure(failures.pictures, MakeAssetPath(load.path));
    return true;
}

bool LoadAllSounds() {
    // firstPaths is left alone, so picture paths noted earlier stay and sounds only take the
    // places left: two failed pictures leave room for one sound.
    failures.sounds = 0;
    for (const SoundLoad& load : SOUND_LOADS) {
        int* handle = load.slot(assets);
        std::string path = MakeAssetPath(load.path);
        *handle = LoadSound(path.c_str(), 3, -1);
        if (*handle == KIT_ERROR) NoteFailure(failures.sounds, path);
        SetSoundVolume(LoadVolume(load.level), *handle);
    }
    // The volume depends on the table alone, so a track whose sound failed to load gets one too.
    for (int id = 0; id < MUSIC_COUNT; ++id)
        assets.music[id].playVolume = MusicPlayVolume(SOUND_LOADS[FIRST_MUSIC_LOAD + id].level);
    return true;
}

std::string MissingAssetsMessage() {
    const int pictureCount = static_cast<int>(std::size(PICTURE_LOADS));
    const int soundCount = static_cast<int>(std::size(SOUND_LOADS));
    if (failures.pictures == 0 && failures.sounds == 0) return "";
    if (failures.pictures == pictureCount && failures.sounds == soundCount)
        return "hazelnook: no picture or sound could be loaded: there is no data tree gameData (nor a usable gameData.ris) in " +
               HostWorkingFolder() +
               ". The build writes it (./hazelnook.sh play, or cmake --build build); start the game in the folder "
               "that holds it.\n";
    std::string message = "hazelnook: " + std::to_string(failures.pictures) + " of " + std::to_string(pictureCount) +
                          " pictures and " + std::to_string(failures.sounds) + " of " + std::to_string(soundCount) +
                          " sounds could not be loaded, the first: ";
    for (size_t i = 0; i < failures.firstPaths.size(); ++i)
        message += (i ? ", " : "") + failures.firstPaths[i];
    return message + "\n";
}
