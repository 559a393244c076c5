#include "game/play_record.h"

#include <cstdint>

#include "game/state.h"
#include "kit/kit.h"

namespace {
const char RECORD_DIRECTORY[] = "data";
const char RECORD_PATH[] = "data/playData.dat";
const char WRITE_FAILED_MESSAGE[] =
    "データファイルのオープンに失敗しました。保存を中止しました。\n";
}  // namespace

bool ReadPlayRecord() {
    unsigned char bytes[4] = {};
    int count = HostReadFile(RECORD_PATH, bytes, sizeof bytes);
    if (count < 0) return false;
    // A file shorter than one whole record leaves the best score as it was.
    if (count < static_cast<int>(sizeof bytes)) return true;
    uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                     static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    game.bestScore = static_cast<int32_t>(value);
    return true;
}

void WritePlayRecord() {
    HostCreateDirectory(RECORD_DIRECTORY);  // usually there already
    uint32_t value = static_cast<uint32_t>(game.bestScore);
    unsigned char bytes[4] = {
        static_cast<unsigned char>(value),
        static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 24),
    };
    // The kit replaces the file whole or not at all, so a failed write keeps
    // the best score stored before.
    if (!HostWriteFile(RECORD_PATH, bytes, sizeof bytes)) HostDebugOutput(WRITE_FAILED_MESSAGE);
}
