// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fake kit's outside world answers: a test sets it (keys, pad,
// clock, start-up answer, files, failing loads, image sizes) and reads what
// the game left in it (loaded handles, volumes, debug output, host files).
// Every call it does not answer does nothing, as in the null kit.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/null/null_kit.h"

class FakeWorld : public NullKit {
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

    // Loaded handles: name and frame of each image handle, name of each sound.
    struct ImageInfo { std::string name; int frame; int width; int height; };
    std::map<int, ImageInfo> images;
    std::map<int, std::string> sounds;
    std::map<int, int> soundVolume;  // last volume set per sound handle
    std::map<std::string, std::pair<int, int>> wholeImageSizes;  // size reported for whole images (default 640 x 480)

    // Handle of an image by name (without the "gameData\" prefix too) and frame; -1 when not loaded.
    int ImageHandle(const std::string& name, int frame = 0) const;
    int SoundHandle(const std::string& name, int slot = 0) const;
    // Name of an image or sound handle ("" when unknown); names lose the "gameData\" prefix.
    std::string ImageName(int handle) const;
    std::string SoundName(int handle) const;

    // The calls it answers.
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
    int GetMousePosition(int* x, int* y) override;
    int KitInit() override { return initResult; }
    int ProcessMessages() override;
    int OpenFileForRead(const char* path, int mode) override;
    int ReadLine(char* buffer, int size, int handle) override;
    int CloseFile(int handle) override;
    int LoadImage(const char* name) override;
    int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                         int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override;
    int GetPresentRefreshRate() override { return presentRefreshRate; }
    int GetKeyStates(unsigned char* states) override;
    int GetPadState(int pad) override;
    int GetPadButtons(int pad) override;
    int TakeWindowFocusLoss() override;
    int LoadSound(const char* name, int buffers, int sharedHandle) override;
    int SetSoundVolume(int volume, int handle) override;
    int GetMilliseconds() override;

private:
    int nextHandle = 1;
    int nextFile = 1;
    int processCalls = 0;
    struct OpenFile { std::string content; size_t position; };
    std::map<int, OpenFile> openFiles;
    // Host files open by handle: the path, and for a read the next position.
    struct OpenHostFile { std::string path; bool reading = false; size_t position = 0; };
    std::map<int, OpenHostFile> openHostFiles;
    int nextHostHandle = 1;
};
