// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real game program on SDL's dummy drivers: its command line, and a short
// run in a window that ends as if the window had been closed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "kit/sdl/sdl_test_support.h"

namespace {

class SdlRunTest : public SdlHeadlessTest {
protected:
    void SetUp() override {
        SdlHeadlessTest::SetUp();
        game = BuildFolder() + "/hazelnook";
        ASSERT_TRUE(std::filesystem::exists(game)) << game << " is not built";
    }
    // Exit status of the game run with these arguments in the scratch folder;
    // its standard output goes to out.txt, standard error to err.txt.
    int Run(const std::string& arguments, const std::string& environment = "") {
        std::string command = environment + " " + game + " " + arguments + " > out.txt 2> err.txt < /dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    }
    std::string game;
};

TEST_F(SdlRunTest, RunsEndCleanlyAfterTheirFrames) {
    // --frames N ends the run after N shown frames, as a closed window would.
    EXPECT_EQ(Run("--window --seed 7 --frames 30"), 0) << ReadText("err.txt");
    EXPECT_EQ(Run("--window --scale 2 --frames 3"), 0) << ReadText("err.txt");
    EXPECT_EQ(Run("--fullscreen --frames 3"), 0) << ReadText("err.txt");
}

TEST_F(SdlRunTest, CommandLineHelpAndMistakes) {
    EXPECT_EQ(Run("--help"), 0);
    std::string help = ReadText("out.txt");
    for (const char* option : {"--window", "--fullscreen", "--seed", "--scale", "--frames", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    struct Case {
        const char* arguments;
        const char* complaint;
    };
    const Case mistakes[] = {
        {"--bogus", "unknown option"},   {"--seed", "needs a value"}, {"--seed x", "bad value"},
        {"--seed -1", "bad value"},      {"--scale 0", "bad value"},  {"--scale 2.5", "bad value"},
        {"window", "unknown option"},    {"--frames 0", "bad value"}, {"--frames x", "bad value"},
    };
    for (const Case& c : mistakes) {
        EXPECT_EQ(Run(c.arguments), 2) << c.arguments;
        EXPECT_NE(ReadText("err.txt").find(c.complaint), std::string::npos) << c.arguments << ": " << ReadText("err.txt");
    }
    EXPECT_FALSE(std::filesystem::exists("Save.bmp"));
}

TEST_F(SdlRunTest, HelpEndsWithThePlayersFolderAndWritesNothing) {
    struct Case {
        const char* environment;
        const char* folder;
    };
    const Case cases[] = {
        {"env -u XDG_DATA_HOME HOME=/nowhere/home", "/nowhere/home/.local/share/hazelnook"},
        {"env HOME=/nowhere/home XDG_DATA_HOME=/nowhere/data", "/nowhere/data/hazelnook"},
        {"env HOME=/nowhere/home XDG_DATA_HOME=relative", "/nowhere/home/.local/share/hazelnook"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run("--help", c.environment), 0) << c.environment;
        std::string help = ReadText("out.txt");
        help.erase(help.find_last_not_of('\n') + 1);
        EXPECT_EQ(help.substr(help.rfind('\n') + 1), std::string("  ") + c.folder) << c.environment;
        EXPECT_NE(help.find("Save.bmp"), std::string::npos);
        EXPECT_NE(help.find("data/playData.dat"), std::string::npos);
    }
    // Nothing but the two logs in the working folder.
    size_t names = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(names, 2u);
}

TEST_F(SdlRunTest, EveryProgramShowsTheOneVersion) {
    // The version number is set once in the build; every program prints it.
    for (const char* program : {"hazelnook", "hazelnook-sim", "hazelnook-bot", "hazelnook-soak"}) {
        std::string command = BuildFolder() + "/" + program + " --version > out.txt 2> err.txt";
        ASSERT_EQ(std::system(command.c_str()), 0) << program;
        EXPECT_EQ(ReadText("out.txt"), std::string(program) + " " HAZELNOOK_TEST_VERSION "\n");
    }
}

}  // namespace
