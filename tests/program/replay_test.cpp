// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/replay.h"

#include "kit/fake/fake_kit.h"

#include <gtest/gtest.h>

namespace {

// An empty line is a pass with no keys, not a gap, so the four lines after the header give four
// passes. Both line ends are read, spaces around and between the codes are ignored, and the codes
// stay in file order: the last line gives 255 and then 0.
TEST(ReplayTest, ReadsHeaderKeysPadAndEmptyLines) {
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(ParseReplay("hazelnook-replay 1 seed=42 keys=44,25,203,205,200,208\n"
                            "44 203\n"
                            "\n"
                            "pad1 1\r\n"
                            "  255   0  \n",
                            "r.txt", script, error))
        << error;
    ASSERT_TRUE(script.seed.has_value());
    EXPECT_EQ(*script.seed, 42u);
    ASSERT_TRUE(script.bindings.has_value());
    EXPECT_EQ(script.bindings->swap, 44);
    EXPECT_EQ(script.bindings->down, 208);
    ASSERT_EQ(script.passes.size(), 4u);
    EXPECT_EQ(script.passes[0].keys, (std::vector<int>{44, 203}));
    EXPECT_TRUE(script.passes[1].keys.empty());
    EXPECT_TRUE(script.passes[2].pad1);
    EXPECT_EQ(script.passes[2].keys, (std::vector<int>{1}));
    EXPECT_EQ(script.passes[3].keys, (std::vector<int>{255, 0}));
}

// The optional bindings stay empty when the header has no keys part, so a caller can tell that
// from a header which names six codes.
TEST(ReplayTest, HeaderWithoutKeysLeavesTheBindingsAlone) {
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(ParseReplay("hazelnook-replay 1 seed=7\n44\n", "r.txt", script, error)) << error;
    EXPECT_EQ(*script.seed, 7u);
    EXPECT_FALSE(script.bindings.has_value());
    EXPECT_EQ(script.passes.size(), 1u);
}

TEST(ReplayTest, MalformedLinesNameTheFileAndLine) {
    struct Case { const char* text; const char* where; const char* says; };
    const Case cases[] = {
        {"44\n256\n", "bad.txt:2:", "256"},
        {"44 x\n", "bad.txt:1:", "'x'"},
        {"-1\n", "bad.txt:1:", "-1"},
        {"1\nhazelnook-replay 1 seed=1\n", "bad.txt:2:", "first line"},
        {"hazelnook-replay 2 seed=1\n", "bad.txt:1:", "version 2"},
        {"hazelnook-replay 1 seed=abc\n", "bad.txt:1:", "seed"},
        {"hazelnook-replay 1 seed=1 keys=1,2,3\n", "bad.txt:1:", "six"},
        {"hazelnook-replay 1\n", "bad.txt:1:", "seed"},
        {"pad2\n", "bad.txt:1:", "pad2"},
    };
    for (const Case& c : cases) {
        ReplayScript script;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, "bad.txt", script, error)) << c.text;
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message begins with the file name and line number.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ReplayTest, MissingFileIsReportedByName) {
    FakeKitScope scope;
    std::string error;
    long long passes = 0;
    EXPECT_FALSE(CheckReplayFile("/nonexistent/replay.txt", passes, error));
    EXPECT_NE(error.find("/nonexistent/replay.txt"), std::string::npos);
}

TEST(ReplayTest, AFileGivesItsPassesOneAtATime) {
    FakeKitScope scope;
    // This text mixes line ends and has no line end after 208, which must still count as the third
    // pass. Here pad1 follows the key, so the word may stand on either side of the codes.
    scope.kit.hostFiles["r.txt"] = "hazelnook-replay 1 seed=9 keys=44,25,203,205,200,208\r\n44 pad1\r\n\n208";
    std::string error;
    long long passes = 0;
    ASSERT_TRUE(CheckReplayFile("r.txt", passes, error)) << error;
    EXPECT_EQ(passes, 3);
    ReplayFile file;
    ASSERT_TRUE(file.Open("r.txt", error)) << error;
    EXPECT_EQ(file.Heading().seed, 9u);
    ASSERT_TRUE(file.Heading().bindings);
    EXPECT_EQ(file.Heading().bindings->down, 208);
    const std::vector<ReplayPass> expected = {{{44}, true}, {{}, false}, {{208}, false}};
    // Next returns 1 for each pass it fills in and 0 once the passes are used up, which is how a
    // reader tells the end of the file.
    for (const ReplayPass& want : expected) {
        ReplayPass pass;
        ASSERT_EQ(file.Next(pass, error), 1) << error;
        EXPECT_EQ(pass.keys, want.keys);
        EXPECT_EQ(pass.pad1, want.pad1);
    }
    ReplayPass after;
    EXPECT_EQ(file.Next(after, error), 0);
}

TEST(ReplayTest, AFileWithoutFrameLinesOrWithABrokenLineIsRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "r.txt: holds no frame lines"},
        {"hazelnook-replay 1 seed=9\n", "r.txt: holds no frame lines"},
        {"44\n\n\nx\n", "r.txt:4: 'x'"},
        {"hazelnook-replay 1 seed=9 keys=44,25,203,205,200,300\n44\n", "r.txt:1: '300'"},
    };
    for (const Case& c : cases) {
        FakeKitScope scope;
        scope.kit.hostFiles["r.txt"] = c.text;
        std::string error;
        long long passes = 0;
        EXPECT_FALSE(CheckReplayFile("r.txt", passes, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(ReplayTest, ARecordingIsWrittenAsThePlayGoes) {
    FakeKitScope scope;
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Create("rec.txt", error)) << error;
    EXPECT_EQ(scope.kit.hostFiles["rec.txt"], "");
    recorder.Begin(3, KeyBindings{44, 25, 203, 205, 200, 208});
    EXPECT_EQ(scope.kit.hostFiles["rec.txt"], "hazelnook-replay 1 seed=3 keys=44,25,203,205,200,208\n");
    // The file is compared before Finish is called, so each pass must reach it as it is added. The
    // keys go in as 208, 44 and come out in ascending order, and the pass without keys becomes an
    // empty line.
    recorder.Add(ReplayPass{{208, 44}, true});
    recorder.Add(ReplayPass{});
    EXPECT_EQ(scope.kit.hostFiles["rec.txt"], "hazelnook-replay 1 seed=3 keys=44,25,203,205,200,208\n44 208 pad1\n\n");
    EXPECT_TRUE(recorder.Finish(error)) << error;

    scope.kit.unwritablePaths.insert("nowhere.txt");
    ReplayRecorder refused;
    EXPECT_FALSE(refused.Create("nowhere.txt", error));
    EXPECT_NE(error.find("nowhere.txt"), std::string::npos) << error;
}

TEST(ReplayTest, RecordedLinesReadBackAsTheSameInput) {
    InputFrame frame;
    frame.keys[208] = frame.keys[44] = frame.keys[3] = 1;
    frame.pad = PAD_INPUT_1;
    const ReplayPass held = PassOf(frame);
    const ReplayPass unordered{{208, 3, 44, 3}, false};  // as a player program may hold them
    KeyBindings bindings{44, 25, 203, 205, 200, 208};
    // The seed is above 2147483647, the largest signed 32-bit number, so it only survives the
    // round trip if it is written and read as unsigned.
    std::string text = ReplayHeader(4000000000u, bindings) + "\n" + ReplayPassLine(held) + "\n" +
                       ReplayPassLine(unordered) + "\n";
    EXPECT_EQ(ReplayPassLine(held), "3 44 208 pad1");
    // Writing a pass sorts its codes and drops repeats: 208, 3, 44, 3 becomes 3 44 208.
    EXPECT_EQ(ReplayPassLine(unordered), "3 44 208");
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(ParseReplay(text, "rec.txt", script, error)) << error;
    EXPECT_EQ(*script.seed, 4000000000u);
    EXPECT_EQ(script.bindings->left, 203);
    ASSERT_EQ(script.passes.size(), 2u);
    EXPECT_EQ(script.passes[0].keys, (std::vector<int>{3, 44, 208}));
    EXPECT_TRUE(script.passes[0].pad1);
    EXPECT_FALSE(script.passes[1].pad1);
}

}  // namespace
