// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The programs' outputs as a player's machine gives them: the same file as an
// input, a pipe nobody reads, a folder, a device, a start that fails, a full
// disk. Real programs in a scratch folder, each under a time limit: an output
// must never hang a program, cut what it reads, or wipe or tear what was there.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/disk_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path BUILD = HAZELNOOK_BUILD_DIR;
const fs::path SOURCE_DATA = fs::path(HAZELNOOK_SOURCE_DIR) / "gameData";
// A program that waits for a reader is stopped here and counts as hung (timeout's status).
constexpr int HUNG = 124;
const char REPLAY[] = "hazelnook-replay 1 seed=5 keys=44,25,203,205,200,208\n\n\n\n\n\n\n\n\n\n\n";

struct Outcome {
    int exitCode = -1;
    std::string errors;
};

class OutputFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hazelnook-outputs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(folder / relative, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) { return ReadDiskFile(folder / relative); }
    bool IsPipe(const std::string& relative) { return fs::is_fifo(fs::symlink_status(folder / relative)); }

    // Runs one of our programs in the folder (at most 30 s), on SDL's dummy
    // drivers unless environment says otherwise.
    Outcome Start(const std::string& program, const std::string& arguments, const std::string& environment = "") {
        std::string command = "cd '" + folder.string() + "' && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                              environment + " timeout 30 '" + (BUILD / program).string() + "' " + arguments +
                              " >out.log 2>err.log </dev/null";
        int status = std::system(command.c_str());
        Outcome run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
        run.errors = Read("err.log");
        return run;
    }
    fs::path folder;
};

TEST_F(OutputFilesTest, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* program;
        const char* arguments;
        const char* input;   // the file that must stay as it was
        const char* output;  // the name the output was given
    };
    const Case cases[] = {
        {"hazelnook", "--window --fast --replay same.txt --record same.txt", "same.txt", "same.txt"},
        {"hazelnook", "--window --fast --replay=same.txt --record ./same.txt", "same.txt", "./same.txt"},
        {"hazelnook", "--window --fast --record link.txt --replay same.txt", "same.txt", "link.txt"},
        {"hazelnook", "--window --fast --replay same.txt --record hard.txt", "same.txt", "hard.txt"},
        {"hazelnook-sim", "--input same.txt --trace same.txt", "same.txt", "same.txt"},
        {"hazelnook-sim", "--trace=link.txt --input=same.txt", "same.txt", "link.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("same.txt", REPLAY);
        fs::create_symlink("same.txt", folder / "link.txt");
        fs::create_hard_link(folder / "same.txt", folder / "hard.txt");
        fs::create_symlink(SOURCE_DATA, folder / "gameData");
        Outcome run = Start(c.program, c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.errors;
        EXPECT_NE(run.errors.find(c.output), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("same file as"), std::string::npos) << run.errors;
        EXPECT_EQ(Read(c.input), REPLAY);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt")));
    }
}

TEST_F(OutputFilesTest, APipeOrAFolderAsOutputIsRefusedAtOnceAndLeftAsItWas) {
    struct Case {
        const char* program;
        const char* arguments;
        int pipeExit;  // the bot plays first (a reader may come meanwhile), then finds nobody reading
    };
    const Case cases[] = {
        {"hazelnook", "--window --fast --frames 5 --record out", 2},
        {"hazelnook-sim", "--frames 5 --dump none --trace out", 2},
        {"hazelnook-bot", "--goal gameover --max-passes 5 --out out", 1},
    };
    for (const Case& c : cases) {
        for (bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(c.program) + " " + c.arguments + (pipe ? " (a pipe)" : " (a folder)"));
            fs::remove_all(folder);
            fs::create_directories(folder);
            fs::create_symlink(SOURCE_DATA, folder / "gameData");
            if (pipe) {
                ASSERT_EQ(::mkfifo((folder / "out").c_str(), 0600), 0);
            } else {
                fs::create_directory(folder / "out");
            }
            Outcome run = Start(c.program, c.arguments);
            EXPECT_EQ(run.exitCode, pipe ? c.pipeExit : 2) << run.errors;
            EXPECT_NE(run.errors.find(pipe ? "nobody reads" : "a folder"), std::string::npos) << run.errors;
            EXPECT_TRUE(pipe ? IsPipe("out") : fs::is_directory(folder / "out"));
        }
    }
}

TEST_F(OutputFilesTest, BotWritesIntoAPipeThatIsReadAndIntoADevice) {
    fs::create_symlink(SOURCE_DATA, folder / "gameData");
    ASSERT_EQ(::mkfifo((folder / "out.fifo").c_str(), 0600), 0);
    // The reader holds the pipe open from before the bot starts until it is done.
    std::string command = "cd '" + folder.string() + "' && (timeout 60 cat out.fifo > read.txt &) && sleep 0.5 && '" +
                          (BUILD / "hazelnook-bot").string() +
                          "' --goal gameover --max-passes 300 --out out.fifo >out.log 2>err.log; sleep 0.2";
    std::system(command.c_str());
    EXPECT_TRUE(IsPipe("out.fifo"));
    EXPECT_EQ(Read("read.txt").rfind("hazelnook-replay 1 seed=1 ", 0), 0u) << Read("err.log");

    // A device of our own that works as /dev/null (making one needs root): a
    // bot that went wrong replaces it, never the machine's.
    if (::mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device needs root";
    Outcome run = Start("hazelnook-bot", "--goal gameover --max-passes 300 --out null");
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(folder / "null")));
    EXPECT_EQ(run.errors.find("cannot write"), std::string::npos) << run.errors;
}

TEST_F(OutputFilesTest, AFailedStartLeavesTheOldRecordingWhole) {
    fs::create_symlink(SOURCE_DATA, folder / "gameData");
    Write("old.txt", REPLAY);
    fs::create_symlink("old.txt", folder / "link.txt");
    for (const char* name : {"old.txt", "link.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        // No video driver that works: the kit cannot start.
        Outcome run = Start("hazelnook", std::string("--window --record ") + name, "SDL_VIDEODRIVER=no-such-driver");
        EXPECT_EQ(run.exitCode, 255) << run.errors;
        EXPECT_EQ(Read("old.txt"), REPLAY);
        EXPECT_FALSE(fs::exists(folder / "new.txt"));
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
    // A start that succeeds replaces it, through the link.
    Outcome run = Start("hazelnook", "--window --fast --frames 3 --record link.txt");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt")));
    std::string recorded = Read("old.txt");
    EXPECT_EQ(recorded.rfind("hazelnook-replay 1 seed=", 0), 0u) << recorded;
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), 4) << recorded;
}

// A small tmpfs as the game's folder stands for a full disk (mounting needs root).
class FullDiskGameTest : public OutputFilesTest {
protected:
    void SetUp() override {
        OutputFilesTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "a full disk needs a tmpfs, and mounting one needs root";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=600k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount(folder.c_str());
        OutputFilesTest::TearDown();
    }
    bool mounted = false;
};

TEST_F(FullDiskGameTest, ScreenshotsThatDoNotFitAreSaidAndLeaveNoTornFile) {
    fs::create_symlink(SOURCE_DATA, folder / "gameData");
    // S (key 31) held in pass 5; a 640 x 480 picture is 921,654 bytes, more than the disk holds.
    Write("keys.txt", "hazelnook-replay 1 seed=5 keys=44,25,203,205,200,208\n\n\n\n\n\n31\n\n\n\n\n\n\n\n\n\n");
    Outcome run = Start("hazelnook", "--window --fast --replay keys.txt --screenshot-at 10 --frames 14");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const char* shot : {"Save.bmp", "shot-10.bmp"}) {
        EXPECT_FALSE(fs::exists(folder / shot)) << shot << ": " << fs::file_size(folder / shot) << " bytes";
        EXPECT_NE(run.errors.find(std::string("could not save the screen to ") + shot), std::string::npos)
            << run.errors;
    }
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
