#include "kit/null/null_kit.h"

#include <cstdio>
#include <cstring>

#include "kit/kit.h"

int NullKit::AskYesNoCancel(const char*, const char*) { return ANSWER_NO; }

void NullKit::HostSleep(int milliseconds) {
    if (milliseconds > 0) clock += milliseconds;
}

void NullKit::HostDebugOutput(const char* text) { std::fputs(text, stderr); }

bool NullKit::HostCreateDirectory(const char* path) { return CreateLooseDirectory(path); }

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
    files.SetArchiveKey(key);
    return 0;
}

int NullKit::SetArchiveExtension(const char* extension) {
    files.SetArchiveExtension(extension);
    return 0;
}

int NullKit::OpenFileForRead(const char* path, int) { return files.OpenForRead(path); }

int NullKit::ReadLine(char* buffer, int size, int handle) { return files.ReadLine(buffer, size, handle); }

int NullKit::CloseFile(int handle) { return files.Close(handle); }

int NullKit::LoadDividedImage(const char*, int count, int, int, int width, int height, int* handles) {
    for (int i = 0; i < count; ++i) {
        handles[i] = nextHandle++;
        frameSizes[handles[i]] = {width, height};
    }
    return 0;
}

int NullKit::GetImageSize(int handle, int* width, int* height) {
    auto found = frameSizes.find(handle);
    int w = found == frameSizes.end() ? 640 : found->second.first;
    int h = found == frameSizes.end() ? 480 : found->second.second;
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}

int NullKit::GetKeyStates(unsigned char* states) {
    std::memset(states, 0, KEY_COUNT);
    return 0;
}
