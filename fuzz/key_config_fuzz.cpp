// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// key_config.ini as a player may leave it: any bytes. Read through the fake
// kit's files and through the real file layer; both must end without a fault,
// leave untouched every binding the file does not name, and agree with each
// other where their line ends agree (no CR in the file).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/input.h"
#include "fuzz_support.h"
#include "kit/backend.h"
#include "kit/fake/fake_kit.h"
#include "kit/files/file_layer.h"
#include "kit/kit.h"

namespace {
// The real file layer under the kit's three text-file calls.
class FileLayerKit : public FakeKit {
public:
    FileLayer files;
    int OpenFileForRead(const char* path, int) override { return files.OpenForRead(path); }
    int ReadLine(char* buffer, int size, int handle) override { return files.ReadLine(buffer, size, handle); }
    int CloseFile(int handle) override { return files.Close(handle); }
};

constexpr KeyBindings UNSET{-7, -7, -7, -7, -7, -7};

bool Same(const KeyBindings& a, const KeyBindings& b) {
    return a.swap == b.swap && a.pause == b.pause && a.left == b.left && a.right == b.right && a.up == b.up &&
           a.down == b.down;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterScratchFolder();
    std::string text(reinterpret_cast<const char*>(data), size);

    KeyBindings throughFake = UNSET;
    {
        FakeKitScope scope;
        scope.kit.recording = false;
        scope.kit.kitFiles["key_config.ini"] = text;
        ReadKeyBindings(throughFake);
    }

    WriteWhole("key_config.ini", data, size);
    KeyBindings throughFiles = UNSET;
    {
        FileLayerKit kit;
        kit.recording = false;
        KitBackend* previous = SetKitBackend(&kit);
        ReadKeyBindings(throughFiles);
        SetKitBackend(previous);
    }

    // Spaces are dropped from a line before its name is looked for.
    std::string withoutSpaces;
    for (char c : text)
        if (c != ' ') withoutSpaces += c;
    if (withoutSpaces.find("KEY_") == std::string::npos) {
        FUZZ_CHECK(Same(throughFake, UNSET));
        FUZZ_CHECK(Same(throughFiles, UNSET));
    }
    if (text.find('\r') == std::string::npos) FUZZ_CHECK(Same(throughFake, throughFiles));
    return 0;
}
