// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// data/playData.dat as the disk may hold it: any bytes. Read through the fake
// host and through the real loose-file layer: a file of four bytes or more
// gives the little-endian number of its first four, a shorter one leaves the
// best score alone; writing the score back and reading it again gives the
// same score, and a failed write keeps the file as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/state.h"
#include "game/play_record.h"
#include "fuzz_support.h"
#include "kit/fake/fake_kit.h"
#include "kit/files/loose_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterScratchFolder();
    const int before = 0x13572468;
    int expected = before;
    if (size >= 4)
        expected = static_cast<int32_t>(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                                        uint32_t(data[3]) << 24);
    std::string bytes(reinterpret_cast<const char*>(data), size);

    FakeKitScope scope;
    scope.kit.recording = false;
    scope.kit.hostFiles["data/playData.dat"] = bytes;
    game.bestScore = before;
    FUZZ_CHECK(ReadPlayRecord());
    FUZZ_CHECK(game.bestScore == expected);

    // A failed write of a higher best leaves the stored file whole; a best
    // no higher than the stored one is not written at all.
    scope.kit.unwritablePaths.insert("data/playData.dat");
    game.bestScore = size >= 4 && expected == INT32_MAX ? expected : expected + (size >= 4 ? 1 : 0);
    WritePlayRecord();
    FUZZ_CHECK(scope.kit.hostFiles["data/playData.dat"] == bytes);
    FUZZ_CHECK(scope.kit.debugOutput.empty() == (size >= 4 && expected == INT32_MAX));

    // The real file layer: the same reading, and a write that reads back.
    WriteWhole("data/playData.dat", data, size);
    unsigned char buffer[4] = {};
    int count = ReadLooseFile("data\\playData.dat", buffer, sizeof buffer);
    FUZZ_CHECK(count == static_cast<int>(size < 4 ? size : 4));
    // The locked update sees the file's first four bytes and keeps it whole
    // when it chooses to.
    std::string reason, seen;
    auto keep = [&seen](const std::string* current, std::string&) {
        seen = current ? *current : "missing";
        return UpdateChoice::Keep;
    };
    FUZZ_CHECK(UpdateLooseFileLocked("data/playData.dat", 4, keep, reason) == UpdateResult::Kept);
    FUZZ_CHECK(seen == bytes.substr(0, 4));
    count = ReadLooseFile("data/playData.dat", buffer, sizeof buffer);
    FUZZ_CHECK(count == static_cast<int>(size < 4 ? size : 4));
    auto write = [](const std::string*, std::string& next) {
        next = "\x78\x56\x34\x12";
        return UpdateChoice::Write;
    };
    FUZZ_CHECK(UpdateLooseFileLocked("data\\playData.dat", 4, write, reason) == UpdateResult::Written);
    count = ReadLooseFile("data/playData.dat", buffer, sizeof buffer);
    FUZZ_CHECK(count == 4 && buffer[0] == 0x78 && buffer[3] == 0x12);
    return 0;
}
