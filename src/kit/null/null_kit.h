// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A kit backend with no window, no sound and no keyboard: every load
// succeeds with a handle of its own (decoding nothing), every draw and sound
// does nothing, no key is ever down and the clock only moves when asked to
// sleep. Text files and loose files are real files of the working directory.
// The simulator, the bot and the soak runner run the game on it; the SDL kit
// and the fake build on it, keeping what it does where they do no more.
#pragma once

#include <map>
#include <utility>

#include "kit/files/file_layer.h"
#include "kit/files/host_files.h"
#include "kit/null/quiet_kit.h"

class NullKit : public QuietKit {
public:
    // host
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

    // window
    int GetMousePosition(int* x, int* y) override;

    // file layer
    int UseArchive(int flag) override;
    int SetArchiveKey(const char* key) override;
    int SetArchiveExtension(const char* extension) override;
    int OpenFileForRead(const char* path, int mode) override;
    int ReadLine(char* buffer, int size, int handle) override;
    int CloseFile(int handle) override;

    // pictures and sound: handles of their own
    int LoadImage(const char* name) override;
    int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                         int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override;
    int LoadSound(const char* name, int buffers, int sharedHandle) override;

    // input and clock
    int GetKeyStates(unsigned char* states) override;
    int GetMilliseconds() override { return clock; }

protected:
    FileLayer files;  // the game's file layer (archive and data tree)

private:
    int clock = 1;
    int nextHandle = 1;
    std::map<int, std::pair<int, int>> frameSizes;  // divided frames: width, height
    HostFiles hostFiles;
};
