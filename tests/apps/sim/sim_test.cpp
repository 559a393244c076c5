// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator as a program: its JSON lines for a short known script, and
// how it refuses bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct SimRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs hazelnook-sim in a fresh directory holding the default key_config.ini.
SimRun Sim(const std::string& arguments, const std::string& input) {
    fs::path dir = fs::temp_directory_path() / ("hazelnook-sim-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(HAZELNOOK_SOURCE_DIR) / "key_config.ini", dir / "key_config.ini");
    std::ofstream(dir / "input.txt") << input;
    std::string command = "cd '" + dir.string() + "' && '" HAZELNOOK_BUILD_DIR "/hazelnook-sim' " +
                          arguments + " 2>stderr.txt";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) run.lines.push_back(line);
    run.status = WEXITSTATUS(pclose(pipe));
    std::ifstream err(dir / "stderr.txt");
    std::getline(err, line, '\0');
    run.lines.push_back("stderr:" + line);
    fs::remove_all(dir);
    return run;
}

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// Title for 30 passes, Z to start, the 90-frame banner, then the play.
std::string StartThenHold(int holdFromPass, int holdCode) {
    std::string input;
    for (int pass = 0; pass < 400; ++pass) {
        if (pass == 30) input += "44";
        if (pass >= holdFromPass) input += std::to_string(holdCode);
        input += '\n';
    }
    return input;
}

TEST(SimTest, FirstPairEntersAtPlayFrameTenAndFallsAtTheSteeredSpeed) {
    SimRun run = Sim("--input input.txt --frames 140", StartThenHold(1000, 0));
    ASSERT_EQ(run.status, 0) << run.lines.back();
    ASSERT_EQ(run.lines.size(), 141u);  // 140 passes and the captured stderr
    EXPECT_TRUE(Has(run.lines[0], "\"pass\":0,\"scene\":0,\"sceneFrame\":1,"));
    EXPECT_TRUE(Has(run.lines[0], "\"music\":\"sound/bgm/bird_01.mp3\",\"musicPlaying\":true"));
    EXPECT_TRUE(Has(run.lines[30], "\"scene\":1,"));
    // The banner's 90th frame switches to the play; the play's frame 0 is pass 121.
    EXPECT_TRUE(Has(run.lines[120], "\"scene\":2,\"sceneFrame\":0,"));
    EXPECT_TRUE(Has(run.lines[121], "\"music\":\"sound/bgm/play02.mp3\",\"musicPlaying\":true,\"musicVolume\":114"));
    // Play frame 10 (pass 131) requests the first pair, which enters at the end of that field step.
    EXPECT_TRUE(Has(run.lines[130], "\"piecesSpawned\":0,"));
    EXPECT_TRUE(Has(run.lines[131], "\"piecesSpawned\":1,"));
    EXPECT_TRUE(Has(run.lines[131], "\"pool\":\"nut\",\"index\":0,\"kind\":\"NUT\",\"state\":1,\"x\":216,\"y\":-25,"));
    EXPECT_TRUE(Has(run.lines[131], "\"pool\":\"nut\",\"index\":1,\"kind\":\"NUT\",\"state\":1,\"x\":262,\"y\":-25,"));
    // Steered fall: 0.4 pixel per frame in the first month.
    EXPECT_TRUE(Has(run.lines[132], "\"x\":216,\"y\":-24.6,"));
    EXPECT_TRUE(Has(run.lines[133], "\"x\":216,\"y\":-24.200000000000003,"));
}

TEST(SimTest, SecondPairLandsThirtyEightAboveTheFirst) {
    // Hold the fast drop from the pass after the first pair entered: it reaches
    // the floor in pass 172, the second pair enters then and lands on it in pass 212.
    SimRun run = Sim("--input input.txt --frames 213 --dump last", StartThenHold(132, 208));
    ASSERT_EQ(run.status, 0) << run.lines.back();
    ASSERT_EQ(run.lines.size(), 2u);
    const std::string& last = run.lines[0];
    EXPECT_TRUE(Has(last, "\"pool\":\"nut\",\"index\":0,\"kind\":\"NUT\",\"state\":0,\"x\":216,\"y\":409,"));
    EXPECT_TRUE(Has(last, "\"pool\":\"nut\",\"index\":2,\"kind\":\"NUT\",\"state\":0,\"x\":216,\"y\":371,")) << last;
    EXPECT_TRUE(Has(last, "\"kind\":\"ICE_NUT\",\"state\":0,\"x\":262,\"y\":371,")) << last;
    EXPECT_TRUE(Has(last, "\"piecesSpawned\":3,")) << last;
}

TEST(SimTest, MalformedInputNamesFileAndLineAndPrintsNothing) {
    SimRun run = Sim("--input input.txt", "\n44\n300\n");
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_TRUE(Has(run.lines[0], "input.txt:3:")) << run.lines[0];

    run = Sim("--input input.txt", "hazelnook-replay 9 seed=1\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Has(run.lines.back(), "version 9")) << run.lines.back();

    run = Sim("--input missing.txt", "");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Has(run.lines.back(), "missing.txt")) << run.lines.back();
}

TEST(SimTest, EscapeEndsTheRunAfterItsPass) {
    SimRun run = Sim("--input input.txt --frames 100", "\n\n1\n\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 4u);  // passes 0, 1, 2 and stderr
    EXPECT_TRUE(Has(run.lines[2], "\"pass\":2,"));
}

}  // namespace
