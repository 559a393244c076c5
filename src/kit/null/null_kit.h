// A kit backend with no window, no sound and no keyboard: every load
// succeeds with a handle of its own (decoding nothing), every draw and sound
// does nothing, no key is ever down and the clock only moves when asked to
// sleep. Text files and loose files are real files of the working directory.
// The simulator, the bot and the soak runner run the game on it.
#pragma once

#include <map>
#include <utility>

#include "kit/backend.h"
#include "kit/files/file_layer.h"

class NullKit : public KitBackend {
public:
    int AskYesNoCancel(const char*, const char*) override;
    void HostSleep(int milliseconds) override;
    void HostDebugOutput(const char* text) override;
    bool HostCreateDirectory(const char* path) override;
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
    int GetPadState(int) override { return 0; }
    int LoadSound(const char*, int, int) override { return nextHandle++; }
    int SetSoundVolume(int, int) override { return 0; }
    int PlaySound(int, int, int) override { return 0; }
    int StopSound(int) override { return 0; }
    int GetMilliseconds() override { return clock; }

private:
    int clock = 1;
    int nextHandle = 1;
    std::map<int, std::pair<int, int>> frameSizes;  // divided frames: width, height
    FileLayer files;
};
