// A kit backend in front of another one that writes the kit-call trace: for
// every pass of the main loop one JSON line {"pass":N,"calls":[...]} listing,
// in call order, the drawing and sound calls the game made (each as
// ["Operation",arguments...]). Every call goes on to the backend behind it
// unchanged. Images and sounds are named by the paths they were loaded from,
// below the data tree ("image/gamemain/nuts/nuts.png", a frame of a divided
// image as "path#k"); it learns them from the load calls, so it must be in
// front before anything is loaded.
#pragma once

#include <cstdio>
#include <string>
#include <unordered_map>

#include "kit/backend.h"

class TraceKit : public KitBackend {
public:
    explicit TraceKit(KitBackend& behind) : behind(behind) {}
    ~TraceKit() override;

    // Creates or empties the trace file; false, with the reason, when it
    // cannot be written.
    bool Open(const std::string& path, std::string& error);
    // Calls from now on belong to passes; earlier ones (start-up) are not traced.
    void BeginPasses() { tracing = true; }
    // The line of the pass that just ended; the next pass starts empty.
    std::string TakePassLine(int pass);
    // Writes that line to the trace file.
    void EndPass(int pass);
    // Flushes and closes the file; false when any write failed.
    bool Close();

    // host
    int AskYesNoCancel(const char* caption, const char* text) override { return behind.AskYesNoCancel(caption, text); }
    void HostSleep(int milliseconds) override { behind.HostSleep(milliseconds); }
    void HostDebugOutput(const char* text) override { behind.HostDebugOutput(text); }
    bool HostCreateDirectory(const char* path) override { return behind.HostCreateDirectory(path); }
    int HostReadFile(const char* path, void* buffer, int size) override { return behind.HostReadFile(path, buffer, size); }
    bool HostWriteFile(const char* path, const void* data, int size) override {
        return behind.HostWriteFile(path, data, size);
    }
    bool HostFileExists(const char* path) override { return behind.HostFileExists(path); }
    UpdateResult HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                std::string& reason) override {
        return behind.HostUpdateFile(path, maxBytes, decide, reason);
    }
    int HostOpenLines(const char* path, std::string& reason) override { return behind.HostOpenLines(path, reason); }
    int HostReadLine(int handle, std::string& line, std::string& reason) override {
        return behind.HostReadLine(handle, line, reason);
    }
    int HostCreateFile(const char* path, std::string& reason) override { return behind.HostCreateFile(path, reason); }
    bool HostAppendFile(int handle, const std::string& text, std::string& reason) override {
        return behind.HostAppendFile(handle, text, reason);
    }
    bool HostCloseFile(int handle, std::string& reason) override { return behind.HostCloseFile(handle, reason); }

    // window and kit
    int SelectDisplay(int index) override { return behind.SelectDisplay(index); }
    int ChangeWindowMode(int windowed) override { return behind.ChangeWindowMode(windowed); }
    int GetMousePosition(int* x, int* y) override { return behind.GetMousePosition(x, y); }
    int SetWindowPosition(int x, int y) override { return behind.SetWindowPosition(x, y); }
    int SetRunWhenInactive(int flag) override { return behind.SetRunWhenInactive(flag); }
    int SetDesktopCompositionOff(int flag) override { return behind.SetDesktopCompositionOff(flag); }
    int SelectGraphicsApi(int api) override { return behind.SelectGraphicsApi(api); }
    int SetWindowCaption(const char* caption) override { return behind.SetWindowCaption(caption); }
    int SetSystemKeysOff(int flag, const char* hookLibrary) override { return behind.SetSystemKeysOff(flag, hookLibrary); }
    int KitInit() override { return behind.KitInit(); }
    int KitEnd() override { return behind.KitEnd(); }
    int ProcessMessages() override { return behind.ProcessMessages(); }

    // file layer
    int UseArchive(int flag) override { return behind.UseArchive(flag); }
    int SetArchiveKey(const char* key) override { return behind.SetArchiveKey(key); }
    int SetArchiveExtension(const char* extension) override { return behind.SetArchiveExtension(extension); }
    int OpenFileForRead(const char* path, int mode) override { return behind.OpenFileForRead(path, mode); }
    int ReadLine(char* buffer, int size, int handle) override { return behind.ReadLine(buffer, size, handle); }
    int CloseFile(int handle) override { return behind.CloseFile(handle); }

    // pictures (loads are not traced, but teach the names)
    int SetTransparentColor(int red, int green, int blue) override { return behind.SetTransparentColor(red, green, blue); }
    int LoadImage(const char* name) override;
    int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                         int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override { return behind.GetImageSize(handle, width, height); }
    int PrefetchImage(int handle, int blendMode) override { return behind.PrefetchImage(handle, blendMode); }
    int PrefetchScaledImage(int handle, double scale) override { return behind.PrefetchScaledImage(handle, scale); }

    // drawing
    int SetDrawTarget(int target) override { return behind.SetDrawTarget(target); }
    int SetDrawFilter(int mode) override;
    int ClearScreen() override;
    int DrawImage(int x, int y, int handle, int transparent) override;
    int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                         int flipY) override;
    int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                          int flipY) override;
    int SetDrawBlend(int mode, int value) override;
    int SetDrawBrightness(int red, int green, int blue) override;
    int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) override;
    int DrawText(int x, int y, unsigned color, const std::string& text) override;
    int FlipScreen() override;
    int GetPresentRefreshRate() override { return behind.GetPresentRefreshRate(); }
    // Traced as a FlipScreen: the same frame is shown; when is the pacer's affair.
    int FlipScreenWithoutWait() override;
    int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                        int jpegSampling, int pngLevel) override;

    // input
    int GetKeyStates(unsigned char* states) override { return behind.GetKeyStates(states); }
    int GetPadState(int pad) override { return behind.GetPadState(pad); }
    int GetPadButtons(int pad) override { return behind.GetPadButtons(pad); }
    int TakeWindowFocusLoss() override { return behind.TakeWindowFocusLoss(); }

    // sound (the load is not traced, but teaches the name)
    int LoadSound(const char* name, int buffers, int sharedHandle) override;
    int SetSoundVolume(int volume, int handle) override;
    int PlaySound(int handle, int mode, int fromStart) override;
    int StopSound(int handle) override;

    // clock
    int GetMilliseconds() override { return behind.GetMilliseconds(); }

private:
    class Call;
    KitBackend& behind;
    bool tracing = false;
    std::string calls;  // this pass's calls, comma-separated
    std::unordered_map<int, std::string> imageNames;
    std::unordered_map<int, std::string> soundNames;
    std::FILE* file = nullptr;
    bool writeFailed = false;
};
