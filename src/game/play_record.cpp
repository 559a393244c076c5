// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/play_record.h"

#include <cstdint>
#include <string>

#include "game/state.h"
#include "kit/kit.h"

namespace {
const char RECORD_DIRECTORY[] = "data";
const char RECORD_PATH[] = "data/playData.dat";
constexpr int RECORD_BYTES = 4;
const char WRITE_FAILED_MESSAGE[] =
    "データファイルのオープンに失敗しました。保存を中止しました。\n";

int32_t Decode(const unsigned char* bytes) {
    uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                     static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

std::string Encode(int32_t best) {
    uint32_t value = static_cast<uint32_t>(best);
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// Said once a run: a record that is there but cannot be read is left alone.
bool unreadableReported = false;
}  // namespace

bool ReadPlayRecord() {
    unsigned char bytes[RECORD_BYTES] = {};
    int count = HostReadFile(RECORD_PATH, bytes, sizeof bytes);
    if (count < 0) {
        if (!unreadableReported && HostFileExists(RECORD_PATH)) {
            unreadableReported = true;
            HostDebugOutput("hazelnook: the best score file data/playData.dat is there but cannot be read; "
                            "it is left as it is and no best score is saved to it\n");
        }
        return false;
    }
    // A file shorter than one whole record leaves the best score as it was.
    if (count < RECORD_BYTES) return true;
    game.bestScore = Decode(bytes);
    return true;
}

void WritePlayRecord() {
    HostCreateDirectory(RECORD_DIRECTORY);  // usually there already
    const int32_t best = game.bestScore;
    // What the file holds is read again under the lock, so that a copy of the
    // game that stored a higher best in the meantime keeps it.
    auto decide = [best](const std::string* stored, std::string& next) {
        if (stored && stored->size() >= RECORD_BYTES &&
            Decode(reinterpret_cast<const unsigned char*>(stored->data())) >= best)
            return UpdateChoice::Keep;
        next = Encode(best);
        return UpdateChoice::Write;
    };
    std::string reason;
    if (HostUpdateFile(RECORD_PATH, RECORD_BYTES, decide, reason) != UpdateResult::Failed) return;
    std::string message = std::string(WRITE_FAILED_MESSAGE) + "Could not save the best score to " + RECORD_PATH +
                          ": " + reason + ". Saving was stopped.\n";
    HostDebugOutput(message.c_str());
}
