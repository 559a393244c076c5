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
#include "kit/files/file_layer.h"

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

    // A failed write leaves the stored file whole.
    scope.kit.unwritablePaths.insert("data/playData.dat");
    game.bestScore = expected ^ 0x55;
    WritePlayRecord();
    FUZZ_CHECK(scope.kit.hostFiles["data/playData.dat"] == bytes);
    FUZZ_CHECK(!scope.kit.debugOutput.empty());

    // The real file layer: the same reading, and a write that reads back.
    WriteWhole("data/playData.dat", data, size);
    unsigned char buffer[4] = {};
    int count = ReadLooseFile("data\\playData.dat", buffer, sizeof buffer);
    FUZZ_CHECK(count == static_cast<int>(size < 4 ? size : 4));
    unsigned char out[4] = {0x78, 0x56, 0x34, 0x12};
    FUZZ_CHECK(WriteLooseFileSafely("data\\playData.dat", out, sizeof out));
    count = ReadLooseFile("data/playData.dat", buffer, sizeof buffer);
    FUZZ_CHECK(count == 4 && buffer[0] == 0x78 && buffer[3] == 0x12);
    return 0;
}
