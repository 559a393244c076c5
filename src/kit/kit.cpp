#include "kit/kit.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>

#include "kit/backend.h"
#include "kit/files/file_layer.h"

namespace {
KitBackend* backend = nullptr;

// The host files open line by line or as they are written, by handle.
struct OpenHostFile {
    std::unique_ptr<LooseLineReader> lines;
    std::unique_ptr<LooseAppender> appender;
};
std::map<int, OpenHostFile> openHostFiles;
int nextHostHandle = 1;

int Keep(OpenHostFile file) {
    int handle = nextHostHandle++;
    openHostFiles[handle] = std::move(file);
    return handle;
}
}  // namespace

int KitBackend::HostReadFile(const char* path, void* buffer, int size) { return ReadLooseFile(path, buffer, size); }
bool KitBackend::HostWriteFile(const char* path, const void* data, int size) {
    return WriteLooseFileSafely(path, data, size);
}
bool KitBackend::HostFileExists(const char* path) { return LooseFileExists(path); }
UpdateResult KitBackend::HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                        std::string& reason) {
    if (maxBytes < 0) return UpdateResult::Failed;
    return UpdateLooseFileLocked(path, static_cast<size_t>(maxBytes), decide, reason);
}
int KitBackend::HostOpenLines(const char* path, std::string& reason) {
    OpenHostFile file;
    file.lines = std::make_unique<LooseLineReader>();
    if (!file.lines->Open(path, reason)) return 0;
    return Keep(std::move(file));
}
int KitBackend::HostReadLine(int handle, std::string& line, std::string& reason) {
    auto found = openHostFiles.find(handle);
    if (found == openHostFiles.end() || !found->second.lines) {
        reason = "not open for reading";
        return -1;
    }
    return found->second.lines->Next(line, MAX_TEXT_LINE_BYTES, reason);
}
int KitBackend::HostCreateFile(const char* path, std::string& reason) {
    OpenHostFile file;
    file.appender = std::make_unique<LooseAppender>();
    if (!file.appender->Create(path, reason)) return 0;
    return Keep(std::move(file));
}
bool KitBackend::HostAppendFile(int handle, const std::string& text, std::string& reason) {
    auto found = openHostFiles.find(handle);
    if (found == openHostFiles.end() || !found->second.appender) {
        reason = "not open for writing";
        return false;
    }
    return found->second.appender->Append(text.data(), text.size(), reason);
}
bool KitBackend::HostCloseFile(int handle, std::string& reason) {
    auto found = openHostFiles.find(handle);
    if (found == openHostFiles.end()) return false;
    bool ok = !found->second.appender || found->second.appender->Close(reason);
    openHostFiles.erase(found);
    return ok;
}

KitBackend* SetKitBackend(KitBackend* next) {
    KitBackend* previous = backend;
    backend = next;
    return previous;
}

int AskYesNoCancel(const char* caption, const char* text) { return backend->AskYesNoCancel(caption, text); }
void HostSleep(int milliseconds) { backend->HostSleep(milliseconds); }
void HostDebugOutput(const char* text) { backend->HostDebugOutput(text); }
bool HostCreateDirectory(const char* path) { return backend->HostCreateDirectory(path); }
int HostReadFile(const char* path, void* buffer, int size) { return backend->HostReadFile(path, buffer, size); }
bool HostWriteFile(const char* path, const void* data, int size) { return backend->HostWriteFile(path, data, size); }
bool HostFileExists(const char* path) { return backend->HostFileExists(path); }
UpdateResult HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide, std::string& reason) {
    return backend->HostUpdateFile(path, maxBytes, decide, reason);
}
int HostOpenLines(const char* path, std::string& reason) { return backend->HostOpenLines(path, reason); }
int HostReadLine(int handle, std::string& line, std::string& reason) {
    return backend->HostReadLine(handle, line, reason);
}
int HostCreateFile(const char* path, std::string& reason) { return backend->HostCreateFile(path, reason); }
bool HostAppendFile(int handle, const std::string& text, std::string& reason) {
    return backend->HostAppendFile(handle, text, reason);
}
bool HostCloseFile(int handle, std::string& reason) { return backend->HostCloseFile(handle, reason); }

std::string HostWorkingFolder() {
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? std::string(folder) : std::string(".");
}

uint32_t HostClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 std::chrono::system_clock::now().time_since_epoch().count());
}

int SelectDisplay(int index) { return backend->SelectDisplay(index); }
int ChangeWindowMode(int windowed) { return backend->ChangeWindowMode(windowed); }
int GetMousePosition(int* x, int* y) { return backend->GetMousePosition(x, y); }
int SetWindowPosition(int x, int y) { return backend->SetWindowPosition(x, y); }
int SetRunWhenInactive(int flag) { return backend->SetRunWhenInactive(flag); }
int SetDesktopCompositionOff(int flag) { return backend->SetDesktopCompositionOff(flag); }
int SelectGraphicsApi(int api) { return backend->SelectGraphicsApi(api); }
int SetWindowCaption(const char* caption) { return backend->SetWindowCaption(caption); }
int SetSystemKeysOff(int flag, const char* hookLibrary) { return backend->SetSystemKeysOff(flag, hookLibrary); }
int KitInit() { return backend->KitInit(); }
int KitEnd() { return backend->KitEnd(); }
int ProcessMessages() { return backend->ProcessMessages(); }

int UseArchive(int flag) { return backend->UseArchive(flag); }
int SetArchiveKey(const char* key) { return backend->SetArchiveKey(key); }
int SetArchiveExtension(const char* extension) { return backend->SetArchiveExtension(extension); }
int OpenFileForRead(const char* path, int mode) { return backend->OpenFileForRead(path, mode); }
int ReadLine(char* buffer, int size, int handle) { return backend->ReadLine(buffer, size, handle); }
int CloseFile(int handle) { return backend->CloseFile(handle); }

int SetTransparentColor(int red, int green, int blue) { return backend->SetTransparentColor(red, green, blue); }
int LoadImage(const char* name) { return backend->LoadImage(name); }
int LoadDividedImage(const char* name, int count, int across, int down, int width, int height, int* handles) {
    return backend->LoadDividedImage(name, count, across, down, width, height, handles);
}
int GetImageSize(int handle, int* width, int* height) { return backend->GetImageSize(handle, width, height); }
int PrefetchImage(int handle, int blendMode) { return backend->PrefetchImage(handle, blendMode); }
int PrefetchScaledImage(int handle, double scale) { return backend->PrefetchScaledImage(handle, scale); }

int SetDrawTarget(int target) { return backend->SetDrawTarget(target); }
int SetDrawFilter(int mode) { return backend->SetDrawFilter(mode); }
int ClearScreen() { return backend->ClearScreen(); }
int DrawImage(int x, int y, int handle, int transparent) { return backend->DrawImage(x, y, handle, transparent); }
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    return backend->DrawImageStretched(x1, y1, x2, y2, handle, transparent);
}
int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX, int flipY) {
    return backend->DrawImageRotated(x, y, scale, angle, handle, transparent, flipX, flipY);
}
int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                      int flipY) {
    return backend->DrawImageRotatedF(x, y, scale, angle, handle, transparent, flipX, flipY);
}
int SetDrawBlend(int mode, int value) { return backend->SetDrawBlend(mode, value); }
int SetDrawBrightness(int red, int green, int blue) { return backend->SetDrawBrightness(red, green, blue); }
int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    return backend->DrawRect(x1, y1, x2, y2, color, filled);
}

unsigned MakeColor(int red, int green, int blue) {
    return (static_cast<unsigned>(red & 255) << 16) | (static_cast<unsigned>(green & 255) << 8) |
           static_cast<unsigned>(blue & 255);
}

int DrawText(int x, int y, unsigned color, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return backend->DrawText(x, y, color, text);
}

int FlipScreen() { return backend->FlipScreen(); }
int GetPresentRefreshRate() { return backend->GetPresentRefreshRate(); }
int FlipScreenWithoutWait() { return backend->FlipScreenWithoutWait(); }
int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                    int jpegSampling, int pngLevel) {
    return backend->SaveScreenImage(x1, y1, x2, y2, fileName, kind, jpegQuality, jpegSampling, pngLevel);
}

int GetKeyStates(unsigned char* states) { return backend->GetKeyStates(states); }
int GetPadState(int pad) { return backend->GetPadState(pad); }
int GetPadButtons(int pad) { return backend->GetPadButtons(pad); }
int TakeWindowFocusLoss() { return backend->TakeWindowFocusLoss(); }

int LoadSound(const char* name, int buffers, int sharedHandle) { return backend->LoadSound(name, buffers, sharedHandle); }
int SetSoundVolume(int volume, int handle) { return backend->SetSoundVolume(volume, handle); }
int PlaySound(int handle, int mode, int fromStart) { return backend->PlaySound(handle, mode, fromStart); }
int StopSound(int handle) { return backend->StopSound(handle); }

int GetMilliseconds(int) { return backend->GetMilliseconds(); }
