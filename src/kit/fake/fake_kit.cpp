#include "kit/fake/fake_kit.h"

#include <algorithm>
#include <cstring>

namespace {
const char ASSET_PREFIX[] = "gameData\\";

std::string WithoutPrefix(const std::string& name) {
    return name.rfind(ASSET_PREFIX, 0) == 0 ? name.substr(sizeof ASSET_PREFIX - 1) : name;
}
}  // namespace

void FakeKit::Record(const char* op, std::vector<double> args, std::string text) {
    if (recording) calls.push_back({op, std::move(args), std::move(text)});
}

std::vector<KitCall> FakeKit::Calls(const std::string& op) const {
    std::vector<KitCall> found;
    for (const KitCall& call : calls)
        if (call.op == op) found.push_back(call);
    return found;
}

int FakeKit::Count(const std::string& op) const {
    int count = 0;
    for (const KitCall& call : calls) count += call.op == op;
    return count;
}

int FakeKit::ImageHandle(const std::string& name, int frame) const {
    std::string wanted = WithoutPrefix(name);
    for (const auto& [handle, info] : images)
        if (info.name == wanted && info.frame == frame) return handle;
    return -1;
}

int FakeKit::SoundHandle(const std::string& name, int slot) const {
    std::string wanted = WithoutPrefix(name);
    for (const auto& [handle, soundName] : sounds)
        if (soundName == wanted && slot-- == 0) return handle;
    return -1;
}

std::string FakeKit::ImageName(int handle) const {
    auto found = images.find(handle);
    return found == images.end() ? "" : found->second.name;
}

std::string FakeKit::SoundName(int handle) const {
    auto found = sounds.find(handle);
    return found == sounds.end() ? "" : found->second;
}

int FakeKit::AskYesNoCancel(const char* caption, const char* text) {
    Record("AskYesNoCancel", {}, std::string(caption) + "|" + text);
    return answer;
}

void FakeKit::HostSleep(int milliseconds) {
    Record("HostSleep", {double(milliseconds)});
    clock += milliseconds;
}

void FakeKit::HostDebugOutput(const char* text) {
    Record("HostDebugOutput", {}, text);
    debugOutput.push_back(text);
}

bool FakeKit::HostCreateDirectory(const char* path) {
    Record("HostCreateDirectory", {}, path);
    return !hostDirectoryFails;
}

int FakeKit::HostReadFile(const char* path, void* buffer, int size) {
    Record("HostReadFile", {double(size)}, path);
    auto found = hostFiles.find(path);
    if (found == hostFiles.end()) return -1;
    int count = static_cast<int>(std::min<size_t>(found->second.size(), static_cast<size_t>(size)));
    std::memcpy(buffer, found->second.data(), static_cast<size_t>(count));
    return count;
}

bool FakeKit::HostWriteFile(const char* path, const void* data, int size) {
    Record("HostWriteFile", {double(size)}, path);
    if (unwritablePaths.count(path)) return false;
    hostFiles[path] = std::string(static_cast<const char*>(data), static_cast<size_t>(size));
    return true;
}

bool FakeKit::HostFileExists(const char* path) {
    Record("HostFileExists", {}, path);
    return hostFiles.count(path) > 0 || unreadablePaths.count(path) > 0;
}

UpdateResult FakeKit::HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                     std::string& reason) {
    Record("HostUpdateFile", {double(maxBytes)}, path);
    if (unreadablePaths.count(path)) {
        reason = "it exists but cannot be read (Permission denied)";
        return UpdateResult::Failed;
    }
    auto found = hostFiles.find(path);
    std::string current, next;
    if (found != hostFiles.end()) current = found->second.substr(0, static_cast<size_t>(std::max(maxBytes, 0)));
    if (decide(found != hostFiles.end() ? &current : nullptr, next) == UpdateChoice::Keep) return UpdateResult::Kept;
    if (!HostWriteFile(path, next.data(), static_cast<int>(next.size()))) {
        reason = "Permission denied";
        return UpdateResult::Failed;
    }
    return UpdateResult::Written;
}

int FakeKit::HostOpenLines(const char* path, std::string& reason) {
    Record("HostOpenLines", {}, path);
    if (!hostFiles.count(path)) {
        reason = "No such file or directory";
        return 0;
    }
    openHostFiles[nextHostHandle] = OpenHostFile{path, true, 0};
    return nextHostHandle++;
}

int FakeKit::HostReadLine(int handle, std::string& line, std::string& reason) {
    auto found = openHostFiles.find(handle);
    if (found == openHostFiles.end() || !found->second.reading) {
        reason = "not open for reading";
        return -1;
    }
    const std::string& text = hostFiles[found->second.path];
    size_t& position = found->second.position;
    line.clear();
    if (position >= text.size()) return 0;
    size_t end = text.find('\n', position);
    if (end == std::string::npos) end = text.size();
    line = text.substr(position, end - position);
    position = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 1;
}

int FakeKit::HostCreateFile(const char* path, std::string& reason) {
    Record("HostCreateFile", {}, path);
    if (unwritablePaths.count(path)) {
        reason = "Permission denied";
        return 0;
    }
    hostFiles[path].clear();
    openHostFiles[nextHostHandle] = OpenHostFile{path, false, 0};
    return nextHostHandle++;
}

bool FakeKit::HostAppendFile(int handle, const std::string& text, std::string& reason) {
    auto found = openHostFiles.find(handle);
    if (found == openHostFiles.end() || found->second.reading) {
        reason = "not open for writing";
        return false;
    }
    hostFiles[found->second.path] += text;
    return true;
}

bool FakeKit::HostCloseFile(int handle, std::string&) { return openHostFiles.erase(handle) > 0; }

int FakeKit::SelectDisplay(int index) { Record("SelectDisplay", {double(index)}); return 0; }
int FakeKit::ChangeWindowMode(int windowed) { Record("ChangeWindowMode", {double(windowed)}); return 0; }
int FakeKit::GetMousePosition(int* x, int* y) {
    Record("GetMousePosition", {});
    *x = mouseX;
    *y = mouseY;
    return 0;
}
int FakeKit::SetWindowPosition(int x, int y) { Record("SetWindowPosition", {double(x), double(y)}); return 0; }
int FakeKit::SetRunWhenInactive(int flag) { Record("SetRunWhenInactive", {double(flag)}); return 0; }
int FakeKit::SetDesktopCompositionOff(int flag) { Record("SetDesktopCompositionOff", {double(flag)}); return 0; }
int FakeKit::SelectGraphicsApi(int api) { Record("SelectGraphicsApi", {double(api)}); return 0; }
int FakeKit::SetWindowCaption(const char* caption) { Record("SetWindowCaption", {}, caption); return 0; }
int FakeKit::SetSystemKeysOff(int flag, const char* hookLibrary) {
    Record("SetSystemKeysOff", {double(flag)}, hookLibrary ? hookLibrary : "");
    return 0;
}
int FakeKit::KitInit() { Record("KitInit", {}); return initResult; }
int FakeKit::KitEnd() { Record("KitEnd", {}); return 0; }
int FakeKit::ProcessMessages() {
    Record("ProcessMessages", {});
    ++processCalls;
    if (closeAfterPasses >= 0 && processCalls >= closeAfterPasses) return 1;
    return messagesResult;
}

int FakeKit::UseArchive(int flag) { Record("UseArchive", {double(flag)}); return 0; }
int FakeKit::SetArchiveKey(const char* key) { Record("SetArchiveKey", {}, key); return 0; }
int FakeKit::SetArchiveExtension(const char* extension) { Record("SetArchiveExtension", {}, extension); return 0; }

int FakeKit::OpenFileForRead(const char* path, int mode) {
    Record("OpenFileForRead", {double(mode)}, path);
    auto found = kitFiles.find(path);
    if (found == kitFiles.end()) return 0;
    int handle = nextFile++;
    openFiles[handle] = {found->second, 0};
    return handle;
}

int FakeKit::ReadLine(char* buffer, int size, int handle) {
    Record("ReadLine", {double(size), double(handle)});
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
        if (c == '\n') {
            ++file.position;
            break;
        }
        if (length >= size - 1) break;  // the rest of a long line comes with the next read
        ++file.position;
        if (c == '\r' && (file.position >= file.content.size() || file.content[file.position] == '\n')) continue;
        buffer[length++] = c;
    }
    buffer[length] = '\0';
    return 0;
}

int FakeKit::CloseFile(int handle) {
    Record("CloseFile", {double(handle)});
    return openFiles.erase(handle) ? 0 : -1;
}

int FakeKit::SetTransparentColor(int red, int green, int blue) {
    Record("SetTransparentColor", {double(red), double(green), double(blue)});
    return 0;
}

int FakeKit::LoadImage(const char* name) {
    Record("LoadImage", {}, name);
    std::string bare = WithoutPrefix(name);
    if (failingLoads.count(bare)) return -1;
    auto size = wholeImageSizes.count(bare) ? wholeImageSizes[bare] : std::pair<int, int>{640, 480};
    int handle = nextHandle++;
    images[handle] = {bare, 0, size.first, size.second};
    return handle;
}

int FakeKit::LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                              int* handles) {
    Record("LoadDividedImage",
           {double(count), double(across), double(down), double(width), double(height)}, name);
    std::string bare = WithoutPrefix(name);
    for (int i = 0; i < count; ++i) {
        if (failingLoads.count(bare)) {
            handles[i] = -1;
            continue;
        }
        handles[i] = nextHandle++;
        images[handles[i]] = {bare, i, width, height};
    }
    return failingLoads.count(bare) ? -1 : 0;
}

int FakeKit::GetImageSize(int handle, int* width, int* height) {
    Record("GetImageSize", {double(handle)});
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

int FakeKit::SetDrawTarget(int target) { Record("SetDrawTarget", {double(target)}); return 0; }
int FakeKit::SetDrawFilter(int mode) { Record("SetDrawFilter", {double(mode)}); return 0; }
int FakeKit::ClearScreen() { Record("ClearScreen", {}); return 0; }
int FakeKit::DrawImage(int x, int y, int handle, int transparent) {
    Record("DrawImage", {double(x), double(y), double(handle), double(transparent)});
    return 0;
}
int FakeKit::DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    Record("DrawImageStretched", {double(x1), double(y1), double(x2), double(y2), double(handle), double(transparent)});
    return 0;
}
int FakeKit::DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                              int flipY) {
    Record("DrawImageRotated",
           {double(x), double(y), scale, angle, double(handle), double(transparent), double(flipX), double(flipY)});
    return 0;
}
int FakeKit::DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                               int flipY) {
    Record("DrawImageRotatedF",
           {double(x), double(y), scale, angle, double(handle), double(transparent), double(flipX), double(flipY)});
    return 0;
}
int FakeKit::SetDrawBlend(int mode, int value) { Record("SetDrawBlend", {double(mode), double(value)}); return 0; }
int FakeKit::SetDrawBrightness(int red, int green, int blue) {
    Record("SetDrawBrightness", {double(red), double(green), double(blue)});
    return 0;
}
int FakeKit::DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    Record("DrawRect", {double(x1), double(y1), double(x2), double(y2), double(color), double(filled)});
    return 0;
}
int FakeKit::DrawText(int x, int y, unsigned color, const std::string& text) {
    Record("DrawText", {double(x), double(y), double(color)}, text);
    return 0;
}
int FakeKit::FlipScreen() { Record("FlipScreen", {}); return 0; }
int FakeKit::GetPresentRefreshRate() {
    Record("GetPresentRefreshRate", {});
    return presentRefreshRate;
}
int FakeKit::FlipScreenWithoutWait() { Record("FlipScreenWithoutWait", {}); return 0; }
int FakeKit::SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                             int jpegSampling, int pngLevel) {
    Record("SaveScreenImage",
           {double(x1), double(y1), double(x2), double(y2), double(kind), double(jpegQuality), double(jpegSampling),
            double(pngLevel)},
           fileName);
    return 0;
}

int FakeKit::GetKeyStates(unsigned char* states) {
    Record("GetKeyStates", {});
    std::memcpy(states, keys, sizeof keys);
    return 0;
}
int FakeKit::GetPadState(int padNumber) {
    Record("GetPadState", {double(padNumber)});
    return padNumber == 1 ? pad : 0;
}
int FakeKit::GetPadButtons(int padNumber) {
    Record("GetPadButtons", {double(padNumber)});
    return padNumber == 1 ? padButtons : 0;
}

int FakeKit::TakeWindowFocusLoss() {
    Record("TakeWindowFocusLoss", {});
    bool lost = focusLost;
    focusLost = false;
    return lost ? 1 : 0;
}

int FakeKit::LoadSound(const char* name, int buffers, int sharedHandle) {
    Record("LoadSound", {double(buffers), double(sharedHandle)}, name);
    std::string bare = WithoutPrefix(name);
    if (failingLoads.count(bare)) return -1;
    int handle = nextHandle++;
    sounds[handle] = bare;
    return handle;
}
int FakeKit::SetSoundVolume(int volume, int handle) {
    Record("SetSoundVolume", {double(volume), double(handle)});
    soundVolume[handle] = volume;
    return 0;
}
int FakeKit::PlaySound(int handle, int mode, int fromStart) {
    Record("PlaySound", {double(handle), double(mode), double(fromStart)});
    return 0;
}
int FakeKit::StopSound(int handle) { Record("StopSound", {double(handle)}); return 0; }

int FakeKit::GetMilliseconds() {
    Record("GetMilliseconds", {});
    int now = clock;
    clock += clockStepPerRead;
    return now;
}

FakeKitScope::FakeKitScope() : previous(SetKitBackend(&kit)) {}
FakeKitScope::~FakeKitScope() { SetKitBackend(previous); }
