// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play record file data/playData.dat: the best score, 4 bytes little-endian.
#include <climits>
#include <string>
#include <vector>

#include "game/play_record.h"
#include "support/game_fixture.h"

namespace {

// Moves the best score between game.bestScore and a small binary file held in kit.hostFiles.
// ReadPlayRecord replaces the score in memory when the file has at least four bytes, and its
// result tells whether the file opened, not whether a score was found. WritePlayRecord creates the
// directory first and then updates the file, leaving it alone when it already holds an equal or
// higher score. A failed write leaves the old file in place and puts a message into
// kit.debugOutput.
const char RECORD[] = "data/playData.dat";
// The failure test expects these exact bytes, newline included, at the start of the message, so
// the two texts must change together.
const char MESSAGE[] = "データファイルのオープンに失敗しました。保存を中止しました。\n";

// Builds the content byte by byte because a score usually contains zeros, at which a string made
// from a plain literal would end. Bytes({7, 0, 0, 0}) has length 4.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

class RecordTest : public GameFixture {};

TEST_F(RecordTest, ReadCases) {
    struct Case {
        const char* name;
        // Kept apart from content because a missing file and an empty one differ: the first makes
        // the read return false, the second true.
        bool exists;
        std::string content;
        bool opened;
        int bestScore;  // in memory afterwards; 555 before
    };
    // The lowest byte comes first: 04 03 02 01 is 4 + 3*256 + 2*65536 + 1*16777216, or 0x01020304.
    // Four bytes of ff are -1, so the value is signed.
    const std::vector<Case> cases = {
        {"missing file keeps the value in memory", false, "", false, 555},
        {"little-endian value", true, Bytes({0x04, 0x03, 0x02, 0x01}), true, 0x01020304},
        {"7 followed by other bytes reads as 7", true, Bytes({7, 0, 0, 0, 9, 9, 9}), true, 7},
        {"negative value", true, Bytes({0xff, 0xff, 0xff, 0xff}), true, -1},
        {"largest value", true, Bytes({0xff, 0xff, 0xff, 0x7f}), true, INT_MAX},
        {"zero replaces a higher value in memory", true, Bytes({0, 0, 0, 0}), true, 0},
        {"short file leaves the value in memory", true, Bytes({7, 0}), true, 555},
        {"empty file leaves the value in memory", true, "", true, 555},
    };
    for (const Case& c : cases) {
        kit.hostFiles.clear();
        if (c.exists) kit.hostFiles[RECORD] = c.content;
        // A value that no file in the table holds, so finding it afterwards proves that the read
        // left memory untouched.
        game.bestScore = 555;
        EXPECT_EQ(ReadPlayRecord(), c.opened) << c.name;
        EXPECT_EQ(game.bestScore, c.bestScore) << c.name;
    }
    for (const KitCall& read : kit.Calls("HostReadFile")) EXPECT_EQ(read.text, RECORD);
}

TEST_F(RecordTest, WriteCases) {
    struct Case {
        const char* name;
        bool exists;
        std::string before;
        int bestScore;
        std::string after;
    };
    // 1234 is 4*256 + 210, hence d2 04. The stored f4 01 is 500, which is why 200 is not written.
    // A file under four bytes holds no score to compare with, so 5 replaces the bytes 7, 0.
    const std::vector<Case> cases = {
        {"first run creates a 4-byte file", false, "", 1234, Bytes({0xd2, 0x04, 0, 0})},
        {"a score of 0 is written too", false, "", 0, Bytes({0, 0, 0, 0})},
        {"equal score leaves the file as it is", true, Bytes({7, 0, 0, 0, 9}), 7, Bytes({7, 0, 0, 0, 9})},
        {"a lower best than the file's is not written", true, Bytes({0xf4, 1, 0, 0}), 200, Bytes({0xf4, 1, 0, 0})},
        {"trailing bytes are cut off", true, Bytes({7, 0, 0, 0, 9, 9}), 8, Bytes({8, 0, 0, 0})},
        {"a short file is replaced", true, Bytes({7, 0}), 5, Bytes({5, 0, 0, 0})},
        {"higher than a negative stored best", true, Bytes({0xff, 0xff, 0xff, 0xff}), 0, Bytes({0, 0, 0, 0})},
        {"little-endian", true, "", 0x01020304, Bytes({0x04, 0x03, 0x02, 0x01})},
    };
    for (const Case& c : cases) {
        kit.hostFiles.clear();
        // The calls are checked by position from 0 below, so those of the case before have to go.
        kit.Clear();
        if (c.exists) kit.hostFiles[RECORD] = c.before;
        game.bestScore = c.bestScore;
        WritePlayRecord();
        EXPECT_EQ(kit.hostFiles[RECORD], c.after) << c.name;
        // A skipped write is recognised by equal content before and after. It makes two calls; a
        // real write makes a third.
        const bool written = !c.exists || c.before != c.after;
        ASSERT_EQ(kit.calls.size(), written ? 3u : 2u) << c.name;
        EXPECT_EQ(kit.calls[0].op, "HostCreateDirectory") << c.name;
        EXPECT_EQ(kit.calls[0].text, "data") << c.name;
        EXPECT_EQ(kit.calls[1].op, "HostUpdateFile") << c.name;
        EXPECT_EQ(kit.calls[1].text, RECORD) << c.name;
        EXPECT_TRUE(kit.debugOutput.empty()) << c.name;
    }
}

// The result of creating the directory does not decide anything; the update of the file is what
// succeeds or fails.
TEST_F(RecordTest, WriteGoesOnWhenTheDirectoryCannotBeCreated) {
    kit.hostDirectoryFails = true;  // it usually exists already
    game.bestScore = 42;
    WritePlayRecord();
    EXPECT_EQ(kit.hostFiles[RECORD], Bytes({42, 0, 0, 0}));
    EXPECT_TRUE(kit.debugOutput.empty());
}

TEST_F(RecordTest, FailedWriteSendsOneMessageAndTheStoredBestSurvives) {
    kit.hostFiles[RECORD] = Bytes({100, 0, 0, 0});
    kit.unwritablePaths.insert(RECORD);
    // Two failing plays, to show that the message comes once per write and is not held back after
    // the first.
    for (int play = 0; play < 2; ++play) {
        // 200 and 201 both beat the stored 100. A lower score would skip the write and so could
        // not fail.
        game.bestScore = 200 + play;
        WritePlayRecord();
    }
    ASSERT_EQ(kit.debugOutput.size(), 2u);
    for (const std::string& said : kit.debugOutput) {
        // The game's own line, then the same in English with the file and the reason.
        EXPECT_EQ(said.rfind(MESSAGE, 0), 0u) << said;
        // The part after the first line has to match to its end, so nothing may follow it.
        EXPECT_EQ(said.substr(std::string(MESSAGE).size()),
                  "Could not save the best score to data/playData.dat: Permission denied. Saving was stopped.\n");
    }
    EXPECT_EQ(kit.hostFiles[RECORD], Bytes({100, 0, 0, 0}));
    // The next play starts from the file's older best again.
    EXPECT_TRUE(ReadPlayRecord());
    // The 201 still in memory is replaced, so a best score that could not be saved is lost with
    // the next read.
    EXPECT_EQ(game.bestScore, 100);
}

TEST_F(RecordTest, WrittenValueReadsBack) {
    // 255 and 256 lie on either side of the first byte's limit, and INT_MIN uses the sign bit
    // alone.
    for (int value : {0, 1, 255, 256, 99999, INT_MAX, -5, INT_MIN}) {
        // Without this the file would still hold the value before, and -5 after INT_MAX would not
        // be written, being lower.
        kit.hostFiles.clear();
        game.bestScore = value;
        WritePlayRecord();
        // Overwrites the score so that the right value can come from nowhere but the file.
        game.bestScore = 12345;
        EXPECT_TRUE(ReadPlayRecord());
        EXPECT_EQ(game.bestScore, value);
    }
}

}  // namespace
