// The interface every kit backend implements. The free functions of kit.h
// forward here; MakeColor and HostClockSeed are the kit's own and need no backend.
#pragma once

#include <string>

#include "kit/kit.h"

class KitBackend {
public:
    virtual ~KitBackend() = default;

    // host
    virtual int AskYesNoCancel(const char* caption, const char* text) = 0;
    virtual void HostSleep(int milliseconds) = 0;
    virtual void HostDebugOutput(const char* text) = 0;
    virtual bool HostCreateDirectory(const char* path) = 0;
    // Loose files of the host; a backend keeps these unless it fakes the disk.
    virtual int HostReadFile(const char* path, void* buffer, int size);
    virtual bool HostWriteFile(const char* path, const void* data, int size);
    virtual bool HostFileExists(const char* path);
    virtual UpdateResult HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                        std::string& reason);
    virtual int HostOpenLines(const char* path, std::string& reason);
    virtual int HostReadLine(int handle, std::string& line, std::string& reason);
    virtual int HostCreateFile(const char* path, std::string& reason);
    virtual bool HostAppendFile(int handle, const std::string& text, std::string& reason);
    virtual bool HostCloseFile(int handle, std::string& reason);

    // window and kit
    virtual int SelectDisplay(int index) = 0;
    virtual int ChangeWindowMode(int windowed) = 0;
    virtual int GetMousePosition(int* x, int* y) = 0;
    virtual int SetWindowPosition(int x, int y) = 0;
    virtual int SetRunWhenInactive(int flag) = 0;
    virtual int SetDesktopCompositionOff(int flag) = 0;
    virtual int SelectGraphicsApi(int api) = 0;
    virtual int SetWindowCaption(const char* caption) = 0;
    virtual int SetSystemKeysOff(int flag, const char* hookLibrary) = 0;
    virtual int KitInit() = 0;
    virtual int KitEnd() = 0;
    virtual int ProcessMessages() = 0;

    // file layer
    virtual int UseArchive(int flag) = 0;
    virtual int SetArchiveKey(const char* key) = 0;
    virtual int SetArchiveExtension(const char* extension) = 0;
    virtual int OpenFileForRead(const char* path, int mode) = 0;
    virtual int ReadLine(char* buffer, int size, int handle) = 0;
    virtual int CloseFile(int handle) = 0;

    // pictures
    virtual int SetTransparentColor(int red, int green, int blue) = 0;
    virtual int LoadImage(const char* name) = 0;
    virtual int LoadDividedImage(const char* name, int count, int across, int down, int width,
                                 int height, int* handles) = 0;
    virtual int GetImageSize(int handle, int* width, int* height) = 0;
    // Only a hint (kit.h): a backend that decodes nothing ahead keeps this one.
    virtual int PrefetchImage(int, int) { return 0; }
    virtual int PrefetchScaledImage(int, double) { return 0; }

    // drawing
    virtual int SetDrawTarget(int target) = 0;
    virtual int SetDrawFilter(int mode) = 0;
    virtual int ClearScreen() = 0;
    virtual int DrawImage(int x, int y, int handle, int transparent) = 0;
    virtual int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) = 0;
    virtual int DrawImageRotated(int x, int y, double scale, double angle, int handle,
                                 int transparent, int flipX, int flipY) = 0;
    virtual int DrawImageRotatedF(float x, float y, double scale, double angle, int handle,
                                  int transparent, int flipX, int flipY) = 0;
    virtual int SetDrawBlend(int mode, int value) = 0;
    virtual int SetDrawBrightness(int red, int green, int blue) = 0;
    virtual int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) = 0;
    virtual int DrawText(int x, int y, unsigned color, const std::string& text) = 0;
    virtual int FlipScreen() = 0;
    // A backend whose flips never wait for a display keeps these two.
    virtual int GetPresentRefreshRate() { return 0; }
    virtual int FlipScreenWithoutWait() { return FlipScreen(); }
    virtual int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind,
                                int jpegQuality, int jpegSampling, int pngLevel) = 0;

    // input
    virtual int GetKeyStates(unsigned char* states) = 0;
    virtual int GetPadState(int pad) = 0;
    // PadButton bits of the pad; a backend without pads keeps this one.
    virtual int GetPadButtons(int) { return 0; }
    // Whether the window lost the focus since the last call; a backend
    // without a window keeps this one.
    virtual int TakeWindowFocusLoss() { return 0; }

    // sound
    virtual int LoadSound(const char* name, int buffers, int sharedHandle) = 0;
    virtual int SetSoundVolume(int volume, int handle) = 0;
    virtual int PlaySound(int handle, int mode, int fromStart) = 0;
    virtual int StopSound(int handle) = 0;

    // clock
    virtual int GetMilliseconds() = 0;
};

// Installs the backend the free functions of kit.h use; returns the previous one.
KitBackend* SetKitBackend(KitBackend* backend);
