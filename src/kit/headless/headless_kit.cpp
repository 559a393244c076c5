/*
 * Answers kit calls without a display: fixed results for the dialog and mouse, a clock moved on by
 * sleeping, and input from a script or from live input. GetKeyStates drives the input: each call
 * steps to the next pass, and GetPadState then reads that same pass, so a frame must ask for keys
 * before the pad. Image handles come from a counter, with the sizes of divided frames remembered
 * for GetImageSize. File calls are passed on and touch real files.
 */
#include "kit/headless/headless_kit.h"

#include <cstdio>
#include <cstring>

#include "kit/kit.h"

HeadlessKit::HeadlessKit(std::vector<ReplayPass> script) : passes(std::move(script)) {}

int HeadlessKit::AskYesNoCancel(const char*, const char*) { return ANSWER_NO; }

void HeadlessKit::HostSleep(int milliseconds) {
    // Zero or negative times are ignored, so sleeping cannot turn the clock back. From the initial
    // 1, a sleep of 16 makes it 17.
    if (milliseconds > 0) clock += milliseconds;
}

void HeadlessKit::HostDebugOutput(const char* text) { std::fputs(text, stderr); }

bool HeadlessKit::HostCreateDirectory(const char* path) { return CreateLooseDirectory(path); }

int HeadlessKit::HostReadFile(const char* path, void* buffer, int size) { return ReadLooseFile(path, buffer, size); }

bool HeadlessKit::HostWriteFile(const char* path, const void* data, int size) {
    return WriteLooseFileSafely(path, data, size);
}

int HeadlessKit::GetMousePosition(int* x, int* y) {
    *x = 320;
    *y = 240;
    return 0;
}

int HeadlessKit::UseArchive(int flag) {
    files.UseArchive(flag != 0);
    return 0;
}

int HeadlessKit::SetArchiveKey(const char* key) {
    files.SetArchiveKey(key);
    return 0;
}

int HeadlessKit::SetArchiveExtension(const char* extension) {
    files.SetArchiveExtension(extension);
    return 0;
}

int HeadlessKit::OpenFileForRead(const char* path, int) { return files.OpenForRead(path); }

int HeadlessKit::ReadLine(char* buffer, int size, int handle) { return files.ReadLine(buffer, size, handle); }

int HeadlessKit::CloseFile(int handle) { return files.Close(handle); }

int HeadlessKit::LoadDividedImage(const char*, int count, int, int, int width, int height, int* handles) {
    for (int i = 0; i < count; ++i) {
        // The counter is shared with LoadImage and LoadSound, so handles do not collide.
        handles[i] = nextHandle++;
        frameSizes[handles[i]] = {width, height};
    }
    return 0;
}

int HeadlessKit::GetImageSize(int handle, int* width, int* height) {
    auto found = frameSizes.find(handle);
    // A handle that LoadDividedImage did not give out, even an unknown one, reports 640 by 480.
    int w = found == frameSizes.end() ? 640 : found->second.first;
    int h = found == frameSizes.end() ? 480 : found->second.second;
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}

int HeadlessKit::GetKeyStates(unsigned char* states) {
    // pass starts at -1, so the first call reads passes[0]. It goes on counting past the end of
    // the script, where no key is held, and during live input.
    ++pass;
    std::memset(states, 0, KEY_COUNT);
    if (live) {
        // Codes index states directly, so they must lie below KEY_COUNT.
        for (int code : liveInput.keys) states[code] = 1;
    } else if (pass >= 0 && pass < static_cast<int>(passes.size()))
        for (int code : passes[pass].keys) states[code] = 1;
    return 0;
}

int HeadlessKit::GetPadState(int pad) {
    if (pad != 1) return 0;
    if (live) return liveInput.pad1 ? PAD_INPUT_1 : 0;
    if (pass < 0 || pass >= static_cast<int>(passes.size())) return 0;
    return passes[pass].pad1 ? PAD_INPUT_1 : 0;
}
