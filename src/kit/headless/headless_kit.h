// A kit backend without window, sound or pacing: it decodes and opens no
// picture or sound (a loaded handle only answers like one), reads its keys
// and pad from a script of passes, and keeps a pretend clock. Text files and
// loose files are real files of the working directory.
#pragma once

#include <map>
#include <vector>

#include "frame/replay.h"
#include "kit/backend.h"
#include "kit/files/file_layer.h"

class HeadlessKit : public KitBackend {
public:
    explicit HeadlessKit(std::vector<ReplayPass> passes = {});

    // Index of the pass whose keys the last GetKeyStates returned (-1 before the first).
    int CurrentPass() const { return pass; }
    void SetPasses(std::vector<ReplayPass> next) { passes = std::move(next); }
    // Live input: from now on every pass holds what was set last (for players
    // that decide pass by pass, like the bot), instead of the script.
    void SetLiveInput(const ReplayPass& input) {
        live = true;
        liveInput = input;
    }
    // Copy and restore of what the game can observe of this backend (for look-ahead).
    struct Snapshot {
        int pass, clock;
    };
    Snapshot Save() const { return {pass, clock}; }
    void Restore(const Snapshot& s) {
        pass = s.pass;
        clock = s.clock;
    }

    int AskYesNoCancel(const char*, const char*) override;
    void HostSleep(int milliseconds) override;
    void HostDebugOutput(const char* text) override;
    bool HostCreateDirectory(const char* path) override;
    int HostReadFile(const char* path, void* buffer, int size) override;
    bool HostWriteFile(const char* path, const void* data, int size) override;
    int SelectDisplay(int) override { return 0; }
    int ChangeWindowMode(int) override { return 0; }
    int GetMousePosition(int* x, int* y) override;
    int SetWindowPosition(int, int) override { return 0; }
    int SetRunWhenInactive(int) override { return 0; }
    int SetDesktopCompositionOff(int) override { return 0; }
    int SelectGraphicsApi(int) override { return 0; }
    int SetWindowCaption(const char*) override { return 0; }
    int SetSystemKeysOff(int, const char*) override { return 0; }
    int KitInit() override { return 0; }
    int KitEnd() override { return 0; }
    int ProcessMessages() override { return 0; }
    int UseArchive(int flag) override;
    int SetArchiveKey(const char* key) override;
    int SetArchiveExtension(const char* extension) override;
    int OpenFileForRead(const char* path, int mode) override;
    int ReadLine(char* buffer, int size, int handle) override;
    int CloseFile(int handle) override;
    int SetTransparentColor(int, int, int) override { return 0; }
    int LoadImage(const char*) override { return nextHandle++; }
    int LoadDividedImage(const char*, int count, int, int, int width, int height, int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override;
    int SetDrawTarget(int) override { return 0; }
    int SetDrawFilter(int) override { return 0; }
    int ClearScreen() override { return 0; }
    int DrawImage(int, int, int, int) override { return 0; }
    int DrawImageStretched(int, int, int, int, int, int) override { return 0; }
    int DrawImageRotated(int, int, double, double, int, int, int, int) override { return 0; }
    int DrawImageRotatedF(float, float, double, double, int, int, int, int) override { return 0; }
    int SetDrawBlend(int, int) override { return 0; }
    int SetDrawBrightness(int, int, int) override { return 0; }
    int DrawRect(int, int, int, int, unsigned, int) override { return 0; }
    int DrawText(int, int, unsigned, const std::string&) override { return 0; }
    int FlipScreen() override { return 0; }
    int SaveScreenImage(int, int, int, int, const char*, int, int, int, int) override { return 0; }
    int GetKeyStates(unsigned char* states) override;
    int GetPadState(int pad) override;
    int LoadSound(const char*, int, int) override { return nextHandle++; }
    int SetSoundVolume(int, int) override { return 0; }
    int PlaySound(int, int, int) override { return 0; }
    int StopSound(int) override { return 0; }
    int GetMilliseconds() override { return clock; }

private:
    std::vector<ReplayPass> passes;
    bool live = false;
    ReplayPass liveInput;
    int pass = -1;
    int clock = 1;
    int nextHandle = 1;
    std::map<int, std::pair<int, int>> frameSizes;  // divided frames: width, height
    FileLayer files;
};
