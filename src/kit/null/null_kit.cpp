// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/null/null_kit.h"

#include <cstdio>
#include <cstring>

#include "kit/files/loose_files.h"
#include "kit/kit.h"

// Runs the kit without a window: file calls reach real files, while pictures and sounds are only
// numbers from a counter. The game's own reading goes through files and line-by-line host access
// through hostFiles, each fed the handles it gave out; whole-file host calls keep no state here.
// The start-up question is answered No at once.
int NullKit::AskYesNoCancel(const char*, const char*) { return ANSWER_NO; }

void NullKit::HostSleep(int milliseconds) {
    // Time moves only here and never backward: from the initial 1, a sleep of 16 makes
    // GetMilliseconds return 17.
    if (milliseconds > 0) clock += milliseconds;
}

void NullKit::HostDebugOutput(const char* text) { std::fputs(text, stderr); }

bool NullKit::HostCreateDirectory(const char* path) { return CreateLooseDirectory(path); }

int NullKit::HostReadFile(const char* path, void* buffer, int size) { return ReadLooseFile(path, buffer, size); }

bool NullKit::HostWriteFile(const char* path, const void* data, int size) {
    return WriteLooseFileSafely(path, data, size);
}

bool NullKit::HostFileExists(const char* path) { return LooseFileExists(path); }

UpdateResult NullKit::HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                     std::string& reason) {
    // Refused before the cast below, which would turn a negative limit into a huge size_t.
    if (maxBytes < 0) return UpdateResult::Failed;
    return UpdateLooseFileLocked(path, static_cast<size_t>(maxBytes), decide, reason);
}

int NullKit::HostOpenLines(const char* path, std::string& reason) { return hostFiles.OpenLines(path, reason); }

int NullKit::HostReadLine(int handle, std::string& line, std::string& reason) {
    return hostFiles.ReadLine(handle, line, reason);
}

int NullKit::HostCreateFile(const char* path, std::string& reason) { return hostFiles.Create(path, reason); }

bool NullKit::HostAppendFile(int handle, const std::string& text, std::string& reason) {
    return hostFiles.Append(handle, text, reason);
}

bool NullKit::HostCloseFile(int handle, std::string& reason) { return hostFiles.Close(handle, reason); }

// Reports the middle of the 640 x 480 screen; both pointers are written unchecked, so neither may
// be null.
int NullKit::GetMousePosition(int* x, int* y) {
    *x = 320;
    *y = 240;
    return 0;
}

int NullKit::UseArchive(int flag) {
    files.UseArchive(flag != 0);
    return 0;
}

int NullKit::SetArchiveKey(const char* key) {
    files.SetArchiveKey(key ? key : "");
    return 0;
}

int NullKit::SetArchiveExtension(const char* extension) {
    files.SetArchiveExtension(extension ? extension : "");
    return 0;
}

// The mode is ignored, and a null path is passed on as an empty one.
int NullKit::OpenFileForRead(const char* path, int) { return files.OpenForRead(path ? path : ""); }

int NullKit::ReadLine(char* buffer, int size, int handle) { return files.ReadLine(buffer, size, handle); }

int NullKit::CloseFile(int handle) { return files.Close(handle); }

// The counter is shared with divided frames and sounds, so no two loads get the same number; it
// starts at 1, clear of 0 and -1.
int NullKit::LoadImage(const char*) { return nextHandle++; }

int NullKit::LoadDividedImage(const char*, int count, int, int, int width, int height, int* handles) {
    // With nextHandle at 5, a count of 3 fills in 5, 6 and 7; handles needs room for count
    // entries.
    for (int i = 0; i < count; ++i) {
        handles[i] = nextHandle++;
        frameSizes[handles[i]] = {width, height};
    }
    return 0;
}

int NullKit::GetImageSize(int handle, int* width, int* height) {
    // Only divided frames have a recorded size; any other handle, even an unknown one, reports 640
    // x 480.
    auto found = frameSizes.find(handle);
    int w = found == frameSizes.end() ? 640 : found->second.first;
    int h = found == frameSizes.end() ? 480 : found->second.second;
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}

int NullKit::LoadSound(const char*, int, int) { return nextHandle++; }

int NullKit::GetKeyStates(unsigned char* states) {
    // Clears KEY_COUNT bytes, so the caller's array must hold at least that many.
    std::memset(states, 0, KEY_COUNT);
    return 0;
}
