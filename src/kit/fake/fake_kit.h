// A kit backend for tests: it draws and plays nothing, records every call
// with its arguments, and lets a test set what the outside world answers
// (keys, pad, clock, start-up answer, files, failing loads, image sizes).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/backend.h"

struct KitCall {
    std::string op;
    std::vector<double> args;  // numeric arguments in call order (handles included)
    std::string text;          // path, caption or formatted text, if any
};

class FakeKit : public KitBackend {
public:
    // --- what the outside world answers ---
    int answer = 7;              // ANSWER_NO
    int mouseX = 0, mouseY = 0;
    int initResult = 0;          // KitInit result
    int messagesResult = 0;      // ProcessMessages result
    int closeAfterPasses = -1;   // ProcessMessages returns 1 from its nth call on (counting from 1)
    unsigned char keys[256] = {};
    int pad = 0;
    int padButtons = 0;          // PadButton bits of pad 1
    bool focusLost = false;      // TakeWindowFocusLoss answers it once, then clears it
    int clock = 0;               // milliseconds; HostSleep advances it
    int clockStepPerRead = 0;    // added to the clock after each GetMilliseconds
    int presentRefreshRate = 0;  // GetPresentRefreshRate (0: flips never wait for a display)
    std::map<std::string, std::string> kitFiles;   // files of the kit's file layer (by name as asked)
    std::map<std::string, std::string> hostFiles;  // loose files of the host
    std::set<std::string> failingLoads;            // image and sound names that fail to load
    std::set<std::string> unwritablePaths;         // host paths whose write fails
    bool hostDirectoryFails = false;
    std::set<std::string> unreadablePaths;         // host paths that exist but cannot be read
    std::vector<std::string> debugOutput;

    // --- what was asked ---
    std::vector<KitCall> calls;
    bool recording = true;

    // Loaded handles: name and frame of each image handle, name of each sound.
    struct ImageInfo { std::string name; int frame; int width; int height; };
    std::map<int, ImageInfo> images;
    std::map<int, std::string> sounds;
    std::map<int, int> soundVolume;  // last volume set per sound handle
    std::map<std::string, std::pair<int, int>> wholeImageSizes;  // size reported for whole images (default 640 x 480)

    void Clear() { calls.clear(); }
    // Calls whose op equals the given name, in order.
    std::vector<KitCall> Calls(const std::string& op) const;
    int Count(const std::string& op) const;
    // Handle of an image by name (without the "gameData\" prefix too) and frame; -1 when not loaded.
    int ImageHandle(const std::string& name, int frame = 0) const;
    int SoundHandle(const std::string& name, int slot = 0) const;
    // Name of an image or sound handle ("" when unknown); names lose the "gameData\" prefix.
    std::string ImageName(int handle) const;
    std::string SoundName(int handle) const;

    // KitBackend
    int AskYesNoCancel(const char* caption, const char* text) override;
    void HostSleep(int milliseconds) override;
    void HostDebugOutput(const char* text) override;
    bool HostCreateDirectory(const char* path) override;
    int HostReadFile(const char* path, void* buffer, int size) override;
    bool HostWriteFile(const char* path, const void* data, int size) override;
    bool HostFileExists(const char* path) override;
    UpdateResult HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                std::string& reason) override;
    int HostOpenLines(const char* path, std::string& reason) override;
    int HostReadLine(int handle, std::string& line, std::string& reason) override;
    int HostCreateFile(const char* path, std::string& reason) override;
    bool HostAppendFile(int handle, const std::string& text, std::string& reason) override;
    bool HostCloseFile(int handle, std::string& reason) override;
    int SelectDisplay(int index) override;
    int ChangeWindowMode(int windowed) override;
    int GetMousePosition(int* x, int* y) override;
    int SetWindowPosition(int x, int y) override;
    int SetRunWhenInactive(int flag) override;
    int SetDesktopCompositionOff(int flag) override;
    int SelectGraphicsApi(int api) override;
    int SetWindowCaption(const char* caption) override;
    int SetSystemKeysOff(int flag, const char* hookLibrary) override;
    int KitInit() override;
    int KitEnd() override;
    int ProcessMessages() override;
    int UseArchive(int flag) override;
    int SetArchiveKey(const char* key) override;
    int SetArchiveExtension(const char* extension) override;
    int OpenFileForRead(const char* path, int mode) override;
    int ReadLine(char* buffer, int size, int handle) override;
    int CloseFile(int handle) override;
    int SetTransparentColor(int red, int green, int blue) override;
    int LoadImage(const char* name) override;
    int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                         int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override;
    int SetDrawTarget(int target) override;
    int SetDrawFilter(int mode) override;
    int ClearScreen() override;
    int DrawImage(int x, int y, int handle, int transparent) override;
    int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                         int flipX, int flipY) override;
    int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent,
                          int flipX, int flipY) override;
    int SetDrawBlend(int mode, int value) override;
    int SetDrawBrightness(int red, int green, int blue) override;
    int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) override;
    int DrawText(int x, int y, unsigned color, const std::string& text) override;
    int FlipScreen() override;
    int GetPresentRefreshRate() override;
    int FlipScreenWithoutWait() override;
    int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind,
                        int jpegQuality, int jpegSampling, int pngLevel) override;
    int GetKeyStates(unsigned char* states) override;
    int GetPadState(int pad) override;
    int GetPadButtons(int pad) override;
    int TakeWindowFocusLoss() override;
    int LoadSound(const char* name, int buffers, int sharedHandle) override;
    int SetSoundVolume(int volume, int handle) override;
    int PlaySound(int handle, int mode, int fromStart) override;
    int StopSound(int handle) override;
    int GetMilliseconds() override;

private:
    void Record(const char* op, std::vector<double> args, std::string text = "");
    int nextHandle = 1;
    int nextFile = 1;
    int processCalls = 0;
    struct OpenFile { std::string content; size_t position; };
    std::map<int, OpenFile> openFiles;

private:
    // Host files open by handle: the path, and for a read the next position.
    struct OpenHostFile { std::string path; bool reading = false; size_t position = 0; };
    std::map<int, OpenHostFile> openHostFiles;
    int nextHostHandle = 1;
};

// Installs a fresh FakeKit for the lifetime of the object (tests).
class FakeKitScope {
public:
    FakeKitScope();
    ~FakeKitScope();
    FakeKit kit;
private:
    KitBackend* previous;
};
