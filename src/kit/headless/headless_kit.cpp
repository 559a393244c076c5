#include "kit/headless/headless_kit.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kit/kit.h"

namespace {
std::string HostPath(const char* path) {
    std::string result = path;
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}
}  // namespace

HeadlessKit::HeadlessKit(std::vector<ReplayPass> script) : passes(std::move(script)) {}

int HeadlessKit::AskYesNoCancel(const char*, const char*) { return ANSWER_NO; }

void HeadlessKit::HostSleep(int milliseconds) {
    if (milliseconds > 0) clock += milliseconds;
}

void HeadlessKit::HostDebugOutput(const char* text) { std::fputs(text, stderr); }

bool HeadlessKit::HostCreateDirectory(const char* path) { return mkdir(HostPath(path).c_str(), 0777) == 0; }

int HeadlessKit::HostReadFile(const char* path, void* buffer, int size) {
    std::FILE* file = std::fopen(HostPath(path).c_str(), "rb");
    if (!file) return -1;
    size_t count = std::fread(buffer, 1, static_cast<size_t>(size), file);
    std::fclose(file);
    return static_cast<int>(count);
}

bool HeadlessKit::HostWriteFile(const char* path, const void* data, int size) {
    std::string target = HostPath(path);
    std::string temporary = target + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(data, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

int HeadlessKit::GetMousePosition(int* x, int* y) {
    *x = 320;
    *y = 240;
    return 0;
}

int HeadlessKit::OpenFileForRead(const char* path, int) {
    std::ifstream in(HostPath(path), std::ios::binary);
    if (!in) return 0;
    std::ostringstream text;
    text << in.rdbuf();
    int handle = nextFile++;
    files[handle] = {text.str(), 0};
    return handle;
}

int HeadlessKit::ReadLine(char* buffer, int size, int handle) {
    auto found = files.find(handle);
    if (found == files.end() || size <= 0) return -1;
    TextFile& file = found->second;
    if (file.position >= file.content.size()) {
        buffer[0] = '\0';
        return -1;
    }
    int length = 0;
    while (file.position < file.content.size()) {
        char c = file.content[file.position];
        if (c == '\n') {
            ++file.position;
            break;
        }
        if (length >= size - 1) break;
        ++file.position;
        if (c == '\r' && (file.position >= file.content.size() || file.content[file.position] == '\n')) continue;
        buffer[length++] = c;
    }
    buffer[length] = '\0';
    return 0;
}

int HeadlessKit::CloseFile(int handle) { return files.erase(handle) ? 0 : -1; }

int HeadlessKit::LoadDividedImage(const char*, int count, int, int, int width, int height, int* handles) {
    for (int i = 0; i < count; ++i) {
        handles[i] = nextHandle++;
        frameSizes[handles[i]] = {width, height};
    }
    return 0;
}

int HeadlessKit::GetImageSize(int handle, int* width, int* height) {
    auto found = frameSizes.find(handle);
    int w = found == frameSizes.end() ? 640 : found->second.first;
    int h = found == frameSizes.end() ? 480 : found->second.second;
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}

int HeadlessKit::GetKeyStates(unsigned char* states) {
    ++pass;
    std::memset(states, 0, KEY_COUNT);
    if (live) {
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
