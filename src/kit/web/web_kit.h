// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The kit in a web page: the game's calls handed to the page's JavaScript
// (page_imports.h), which draws with WebGL2, plays with Web Audio and reads
// the keyboard and the first gamepad. Built on the null kit: its files (the
// file layer over the page's file system, where the data tree was fetched)
// are this kit's too. The page starts windowed and asks nothing: the
// start-up question is answered "no" (the page's button and Alt+Enter go
// full screen). The pictures and sounds the title does not need come after
// the game has started (later_files.h): the game gets their handles at once,
// and the page holds a pass that would draw or play one until it is here.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/null/null_kit.h"
#include "kit/web/later_files.h"

class WebKit : public NullKit {
public:
    // host
    int AskYesNoCancel(const char* caption, const char* text) override;
    void HostSleep(int milliseconds) override;
    void HostDebugOutput(const char* text) override;

    // The later piece of the data tree is in the page's file system: the
    // pictures and sounds given before it came get their bytes. The number
    // of those it lacked.
    int LaterArrived();

    // file layer
    int SetArchiveKey(const char* key) override;

    // window and kit
    int ChangeWindowMode(int windowed) override;
    int KitInit() override;
    int KitEnd() override;
    int ProcessMessages() override;

    // pictures
    int SetTransparentColor(int red, int green, int blue) override;
    int LoadImage(const char* name) override;
    int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                         int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override;
    int PrefetchImage(int handle, int blendMode) override;
    int PrefetchScaledImage(int handle, double scale) override;

    // drawing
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
    int FlipScreenWithoutWait() override;
    int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                        int jpegSampling, int pngLevel) override;

    // input
    int GetKeyStates(unsigned char* states) override;
    int GetPadState(int pad) override;
    int GetPadButtons(int pad) override;
    int TakeWindowFocusLoss() override;

    // sound
    int LoadSound(const char* name, int buffers, int sharedHandle) override;
    int SetSoundVolume(int volume, int handle) override;
    int PlaySound(int handle, int mode, int fromStart) override;
    int StopSound(int handle) override;

    // clock
    int GetMilliseconds() override;

private:
    // A handle's part of one of the page's pictures.
    struct Frame {
        int picture;
        int x, y, width, height;
    };
    const Frame* Find(int handle) const;
    int LoadPicture(const char* name, int& width, int& height);
    // Reads a data file from the first piece or, once it is here, the later one.
    bool ReadData(const char* name, size_t maxBytes, std::vector<unsigned char>& bytes);
    int Draw(const Frame& frame, float x, float y, float width, float height, double radians, int flip,
             int transparent);

    uint32_t transparentKey = 0;
    int nextHandle = 1;
    std::map<int, Frame> frames;
    std::map<int, int> sounds;  // handle -> the page's sound
    int nextSound = 1;
    LaterFiles later;
    // The page's pictures and sounds still waiting for the later piece, with
    // their files' names.
    std::vector<std::pair<int, std::string>> picturesToCome, soundsToCome;
};
