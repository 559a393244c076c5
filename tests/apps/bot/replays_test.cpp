// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bot's three replays in tests/replays, run through the simulator: each
// starts a play from the title, ends it the way it was played for, pages
// through what follows and is back at the title with the final score.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// The last JSON line of hazelnook-sim over a replay after `frames` passes, run
// in a fresh directory (default key_config.ini, no best score yet).
std::string LastState(const std::string& replay, long frames) {
    fs::path dir = fs::temp_directory_path() / ("hazelnook-replays-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(HAZELNOOK_SOURCE_DIR) / "key_config.ini", dir / "key_config.ini");
    std::string command = "cd '" + dir.string() + "' && '" HAZELNOOK_BUILD_DIR "/hazelnook-sim' --input '" +
                          HAZELNOOK_SOURCE_DIR "/tests/replays/" + replay + "' --dump last --frames " +
                          std::to_string(frames);
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
    int status = pclose(pipe);
    fs::remove_all(dir);
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
    return out;
}

std::string Field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "<missing>";
    at += key.size() + 3;
    size_t end = line.find_first_of(",}", at);
    return line.substr(at, end - at);
}

struct ReplayCase {
    const char* file;
    long lastPass;        // the pass with Escape, where the run ends
    const char* score;    // final score (and best score: the run starts without one)
    long endingPass;      // first pass of the ending scene (or of the game-over return)
    const char* endingScene;
};

const ReplayCase CASES[] = {
    {"game-over.txt", 7621, "0", 7559, "0"},
    {"bad-ending.txt", 59384, "3441750", 58781, "5"},
    {"true-ending.txt", 29004, "15170480", 26781, "6"},
};

TEST(ReplaysTest, EachReplayEndsBackAtTheTitleWithItsScore) {
    for (const ReplayCase& c : CASES) {
        std::string last = LastState(c.file, 100000000);
        EXPECT_EQ(Field(last, "pass"), std::to_string(c.lastPass)) << c.file;
        EXPECT_EQ(Field(last, "scene"), "0") << c.file;
        EXPECT_EQ(Field(last, "score"), c.score) << c.file;
        EXPECT_EQ(Field(last, "bestScore"), c.score) << c.file;
        EXPECT_EQ(Field(last, "playOver"), "false") << c.file;
    }
}

TEST(ReplaysTest, EachPlayEndsTheWayItWasPlayedFor) {
    for (const ReplayCase& c : CASES) {
        std::string before = LastState(c.file, c.endingPass);      // passes 0 .. endingPass - 1
        std::string at = LastState(c.file, c.endingPass + 1);      // up to endingPass
        EXPECT_EQ(Field(before, "scene"), "2") << c.file;
        EXPECT_EQ(Field(before, "playOver"), "true") << c.file;
        EXPECT_EQ(Field(at, "scene"), c.endingScene) << c.file;
        EXPECT_EQ(Field(at, "sceneFrame"), "0") << c.file;
    }
    // The game over: the play ended in year 1 and the game-over theme was on when it returned.
    std::string back = LastState("game-over.txt", 7560);
    EXPECT_EQ(Field(back, "music"), "\"sound/bgm/gameover.mp3\"");
    EXPECT_EQ(Field(back, "year"), "1");
    // The endings follow a clear in year 4, whose score chose them.
    std::string bad = LastState("bad-ending.txt", 58781);
    EXPECT_EQ(Field(bad, "year"), "4");
    EXPECT_EQ(Field(bad, "endingKind"), "2");
    std::string good = LastState("true-ending.txt", 26781);
    EXPECT_EQ(Field(good, "year"), "4");
    EXPECT_EQ(Field(good, "endingKind"), "3");
}

}  // namespace
