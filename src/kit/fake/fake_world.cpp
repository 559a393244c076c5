// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/fake/fake_world.h"

#include <algorithm>
#include <cstring>

namespace {
const char ASSET_PREFIX[] = "gameData\\";

// Only a prefix at the very start is removed. sizeof counts the closing zero of the array, hence
// the - 1.
std::string WithoutPrefix(const std::string& name) {
    return name.rfind(ASSET_PREFIX, 0) == 0 ? name.substr(sizeof ASSET_PREFIX - 1) : name;
}
}  // namespace

int FakeWorld::ImageHandle(const std::string& name, int frame) const {
    std::string wanted = WithoutPrefix(name);
    // The map runs in handle order and handles only grow as images load, so among images loaded
    // twice the earliest is found.
    for (const auto& [handle, info] : images)
        if (info.name == wanted && info.frame == frame) return handle;
    return -1;
}

int FakeWorld::SoundHandle(const std::string& name, int slot) const {
    std::string wanted = WithoutPrefix(name);
    // slot drops only when the name matches, so slot 1 means the second loaded sound of that name.
    for (const auto& [handle, soundName] : sounds)
        if (soundName == wanted && slot-- == 0) return handle;
    return -1;
}

std::string FakeWorld::ImageName(int handle) const {
    auto found = images.find(handle);
    return found == images.end() ? "" : found->second.name;
}

std::string FakeWorld::SoundName(int handle) const {
    auto found = sounds.find(handle);
    return found == sounds.end() ? "" : found->second;
}

int FakeWorld::AskYesNoCancel(const char*, const char*) { return answer; }

// No real time passes; only the clock that GetMilliseconds reads moves on.
void FakeWorld::HostSleep(int milliseconds) { clock += milliseconds; }

void FakeWorld::HostDebugOutput(const char* text) { debugOutput.push_back(text); }

bool FakeWorld::HostCreateDirectory(const char*) { return !hostDirectoryFails; }

// Copies at most size bytes, adds no closing zero and returns the number copied. An empty file
// gives 0, a missing one -1.
int FakeWorld::HostReadFile(const char* path, void* buffer, int size) {
    auto found = hostFiles.find(path);
    if (found == hostFiles.end()) return -1;
    int count = static_cast<int>(std::min<size_t>(found->second.size(), static_cast<size_t>(size)));
    std::memcpy(buffer, found->second.data(), static_cast<size_t>(count));
    return count;
}

bool FakeWorld::HostWriteFile(const char* path, const void* data, int size) {
    if (unwritablePaths.count(path)) return false;
    // The whole content is replaced, and taken by length, so zero bytes inside the data are kept.
    hostFiles[path] = std::string(static_cast<const char*>(data), static_cast<size_t>(size));
    return true;
}

bool FakeWorld::HostFileExists(const char* path) {
    // A path listed as unreadable exists even with no entry in hostFiles.
    return hostFiles.count(path) > 0 || unreadablePaths.count(path) > 0;
}

UpdateResult FakeWorld::HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                       std::string& reason) {
    if (unreadablePaths.count(path)) {
        reason = "it exists but cannot be read (Permission denied)";
        return UpdateResult::Failed;
    }
    auto found = hostFiles.find(path);
    std::string current, next;
    // decide sees at most maxBytes of the file; a negative limit counts as 0.
    if (found != hostFiles.end()) current = found->second.substr(0, static_cast<size_t>(std::max(maxBytes, 0)));
    // A missing file reaches decide as a null pointer, an empty one as an empty string.
    if (decide(found != hostFiles.end() ? &current : nullptr, next) == UpdateChoice::Keep) return UpdateResult::Kept;
    // Writing through HostWriteFile applies unwritablePaths here too. On failure the old content
    // stays.
    if (!HostWriteFile(path, next.data(), static_cast<int>(next.size()))) {
        reason = "Permission denied";
        return UpdateResult::Failed;
    }
    return UpdateResult::Written;
}

int FakeWorld::HostOpenLines(const char* path, std::string& reason) {
    if (!hostFiles.count(path)) {
        reason = "No such file or directory";
        return 0;
    }
    // Handles start at 1 and are not reused, which leaves 0 free to mean failure.
    openHostFiles[nextHostHandle] = OpenHostFile{path, true, 0};
    return nextHostHandle++;
}

// Returns 1 with a line, 0 at the end of the file and -1 for a handle not open for reading. Only
// the -1 case sets reason.
int FakeWorld::HostReadLine(int handle, std::string& line, std::string& reason) {
    auto found = openHostFiles.find(handle);
    if (found == openHostFiles.end() || !found->second.reading) {
        reason = "not open for reading";
        return -1;
    }
    // The text is looked up again at each read, so a change made to the file while it is open
    // shows in the lines that follow.
    const std::string& text = hostFiles[found->second.path];
    size_t& position = found->second.position;
    line.clear();
    if (position >= text.size()) return 0;
    size_t end = text.find('\n', position);
    // A last line without a newline still counts. "a\nb" and "a\nb\n" both give a, b and then the
    // end.
    if (end == std::string::npos) end = text.size();
    line = text.substr(position, end - position);
    // This can land one past the end of the text, which is why the end test above uses >=.
    position = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 1;
}

int FakeWorld::HostCreateFile(const char* path, std::string& reason) {
    if (unwritablePaths.count(path)) {
        reason = "Permission denied";
        return 0;
    }
    // The file exists, empty, from this moment, and any earlier content is gone.
    hostFiles[path].clear();
    openHostFiles[nextHostHandle] = OpenHostFile{path, false, 0};
    return nextHostHandle++;
}

bool FakeWorld::HostAppendFile(int handle, const std::string& text, std::string& reason) {
    auto found = openHostFiles.find(handle);
    if (found == openHostFiles.end() || found->second.reading) {
        reason = "not open for writing";
        return false;
    }
    // The text lands in hostFiles at once, not at closing. unwritablePaths was consulted when the
    // file was created and is not asked again.
    hostFiles[found->second.path] += text;
    return true;
}

// Closing a handle a second time returns false.
bool FakeWorld::HostCloseFile(int handle, std::string&) { return openHostFiles.erase(handle) > 0; }

int FakeWorld::GetMousePosition(int* x, int* y) {
    *x = mouseX;
    *y = mouseY;
    return 0;
}

int FakeWorld::ProcessMessages() {
    ++processCalls;
    // With closeAfterPasses at 3, passes 1 and 2 give messagesResult and pass 3 and later give 1.
    // A negative value turns this off.
    if (closeAfterPasses >= 0 && processCalls >= closeAfterPasses) return 1;
    return messagesResult;
}

int FakeWorld::OpenFileForRead(const char* path, int) {
    auto found = kitFiles.find(path);
    if (found == kitFiles.end()) return 0;
    int handle = nextFile++;
    // The content is copied at opening, so later changes to kitFiles do not reach this handle,
    // unlike the host files above.
    openFiles[handle] = {found->second, 0};
    return handle;
}

// Returns 0 for a line, even an empty one, and -1 at the end or for an unknown handle. The result
// tells an empty line from the end, as both leave an empty buffer.
int FakeWorld::ReadLine(char* buffer, int size, int handle) {
    auto found = openFiles.find(handle);
    if (found == openFiles.end() || size <= 0) return -1;
    OpenFile& file = found->second;
    if (file.position >= file.content.size()) {
        buffer[0] = '\0';
        return -1;
    }
    int length = 0;
    while (file.position < file.content.size()) {
        char c = file.content[file.position];
        // Tested before the length limit, so a line of exactly size - 1 characters ended by a bare
        // newline takes that newline with it.
        if (c == '\n') {
            ++file.position;
            break;
        }
        // One place is kept for the closing zero. With size 5, "abcdef" comes as "abcd" and then
        // "ef".
        if (length >= size - 1) break;  // the rest of a long line comes with the next read
        ++file.position;
        // A carriage return is dropped only before a newline or at the end of the file; elsewhere
        // it is part of the line.
        if (c == '\r' && (file.position >= file.content.size() || file.content[file.position] == '\n')) continue;
        buffer[length++] = c;
    }
    buffer[length] = '\0';
    return 0;
}

int FakeWorld::CloseFile(int handle) { return openFiles.erase(handle) ? 0 : -1; }

int FakeWorld::LoadImage(const char* name) {
    std::string bare = WithoutPrefix(name);
    if (failingLoads.count(bare)) return -1;
    auto size = wholeImageSizes.count(bare) ? wholeImageSizes[bare] : std::pair<int, int>{640, 480};
    // Images and sounds draw from the same counter, so a number handed out for one is not given to
    // the other. A failed load uses none.
    int handle = nextHandle++;
    images[handle] = {bare, 0, size.first, size.second};
    return handle;
}

int FakeWorld::LoadDividedImage(const char* name, int count, int, int, int width, int height, int* handles) {
    std::string bare = WithoutPrefix(name);
    for (int i = 0; i < count; ++i) {
        if (failingLoads.count(bare)) {
            handles[i] = -1;
            continue;
        }
        handles[i] = nextHandle++;
        // Each tile is its own image, with the tile's size and its index as frame, so
        // ImageHandle(name, 2) finds the third.
        images[handles[i]] = {bare, i, width, height};
    }
    return failingLoads.count(bare) ? -1 : 0;
}

// Either pointer may be null. An unknown handle sets the sizes to 0 as well as returning -1.
int FakeWorld::GetImageSize(int handle, int* width, int* height) {
    auto found = images.find(handle);
    if (found == images.end()) {
        if (width) *width = 0;
        if (height) *height = 0;
        return -1;
    }
    if (width) *width = found->second.width;
    if (height) *height = found->second.height;
    return 0;
}

int FakeWorld::GetKeyStates(unsigned char* states) {
    // Copies all 256 key bytes, so the caller's buffer must hold that many.
    std::memcpy(states, keys, sizeof keys);
    return 0;
}

int FakeWorld::GetPadState(int padNumber) { return padNumber == 1 ? pad : 0; }
int FakeWorld::GetPadButtons(int padNumber) { return padNumber == 1 ? padButtons : 0; }

int FakeWorld::TakeWindowFocusLoss() {
    bool lost = focusLost;
    focusLost = false;
    return lost ? 1 : 0;
}

int FakeWorld::LoadSound(const char* name, int, int) {
    std::string bare = WithoutPrefix(name);
    if (failingLoads.count(bare)) return -1;
    int handle = nextHandle++;
    // Loading the same name again makes a new handle, which SoundHandle tells apart by slot.
    sounds[handle] = bare;
    return handle;
}

int FakeWorld::SetSoundVolume(int volume, int handle) {
    // The handle is not checked, so a volume is kept even for a sound that was not loaded.
    soundVolume[handle] = volume;
    return 0;
}

int FakeWorld::GetMilliseconds() {
    // The step takes effect after the reading: from 100 with a step of 16, two calls return 100
    // and 116.
    int now = clock;
    clock += clockStepPerRead;
    return now;
}

