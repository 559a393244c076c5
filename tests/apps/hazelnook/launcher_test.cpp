// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The installed launcher in a scratch layout (its bin/, libexec/ and share/
// made of links to this build) and a scratch home: --version and --help make
// no player's folder, the help names that folder last, and files named on the
// command line are taken from where the launcher was started, "/" included.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/disk_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path BUILD = HAZELNOOK_BUILD_DIR;
const fs::path SOURCE = HAZELNOOK_SOURCE_DIR;

struct Outcome {
    int exitCode = -1;
    std::string out, errors;
};

std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path launcher = BUILD / "install" / "hazelnook";
        ASSERT_TRUE(fs::exists(launcher)) << "the build has no launcher";
        if (ReadDiskFile(launcher).find("../libexec/hazelnook/hazelnook") == std::string::npos)
            GTEST_SKIP() << "the build installs the games layout";
        root = fs::temp_directory_path() / ("hazelnook-launcher-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
        fs::create_directories(root / "prefix" / "libexec" / "hazelnook");
        fs::create_directories(root / "prefix" / "share" / "hazelnook");
        fs::copy_file(launcher, root / "prefix" / "bin" / "hazelnook");
        // As the installation makes it: executable.
        fs::permissions(root / "prefix" / "bin" / "hazelnook", fs::perms::owner_exec | fs::perms::owner_read,
                        fs::perm_options::add);
        fs::create_symlink(BUILD / "hazelnook", root / "prefix" / "libexec" / "hazelnook" / "hazelnook");
        fs::copy_file(SOURCE / "key_config.ini", root / "prefix" / "share" / "hazelnook" / "key_config.ini");
        fs::create_symlink(SOURCE / "gameData", root / "prefix" / "share" / "hazelnook" / "gameData");
        fs::create_directories(root / "home");
        fs::create_directories(root / "start");
    }
    void TearDown() override {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    // The launcher started in startIn with a clean environment: HOME is the
    // scratch home, XDG_DATA_HOME given only when not empty.
    Outcome Launch(const fs::path& startIn, const std::string& options, const std::string& xdgDataHome = "") {
        std::string command = "cd '" + startIn.string() + "' && env -i PATH=\"$PATH\" HOME='" + (root / "home").string() +
                              "'" + (xdgDataHome.empty() ? "" : " XDG_DATA_HOME='" + xdgDataHome + "'") +
                              " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                              (root / "prefix" / "bin" / "hazelnook").string() + "' " + options + " >'" +
                              (root / "out.log").string() + "' 2>'" + (root / "err.log").string() + "' </dev/null";
        int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
        outcome.out = ReadDiskFile(root / "out.log");
        outcome.errors = ReadDiskFile(root / "err.log");
        return outcome;
    }
    fs::path root;
};

TEST_F(LauncherTest, VersionAndHelpMakeNoPlayersFolderAndTheHelpEndsWithIt) {
    struct Case {
        const char* options;
        std::string xdgDataHome;
        fs::path folder;  // the player's folder
    };
    const Case cases[] = {
        {"--version", "", root / "home" / ".local" / "share" / "hazelnook"},
        {"--help", "", root / "home" / ".local" / "share" / "hazelnook"},
        {"--window --help", (root / "data").string(), root / "data" / "hazelnook"},
        {"--record=rec.txt --version", (root / "data").string(), root / "data" / "hazelnook"},
        {"--help", "relative/data", root / "home" / ".local" / "share" / "hazelnook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " XDG_DATA_HOME=" + c.xdgDataHome);
        Outcome run = Launch(root / "start", c.options, c.xdgDataHome);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(fs::is_empty(root / "home")) << "the home was written to";
        EXPECT_FALSE(fs::exists(root / "data"));
        EXPECT_TRUE(fs::is_empty(root / "start"));
        if (std::string(c.options).find("--help") != std::string::npos) {
            EXPECT_EQ(LastLine(run.out), "  " + c.folder.string()) << run.out;
            EXPECT_NE(run.out.find((root / "home" / ".config" / "hazelnook" / "settings.ini").string()),
                      std::string::npos)
                << run.out;
        } else {
            EXPECT_EQ(run.out, "hazelnook " HAZELNOOK_TEST_VERSION "\n");
        }
    }
}

TEST_F(LauncherTest, FilesNamedOnTheCommandLineAreTakenFromWhereItWasStarted) {
    // From "/": one slash before the name.
    const std::string missing = "hazelnook-no-such-replay-" + std::to_string(::getpid()) + ".txt";
    Outcome fromRoot = Launch("/", "--window --replay " + missing);
    EXPECT_EQ(fromRoot.exitCode, 2) << fromRoot.errors;
    EXPECT_NE(fromRoot.errors.find(" /" + missing + ":"), std::string::npos) << fromRoot.errors;
    EXPECT_EQ(fromRoot.errors.find("//" + missing), std::string::npos) << fromRoot.errors;

    // Both forms of --record land in the start folder, not the player's.
    for (const char* options : {"--record rec.txt", "--record=rec.txt"}) {
        SCOPED_TRACE(options);
        fs::remove(root / "start" / "rec.txt");
        Outcome run = Launch(root / "start", std::string("--window --fast --frames 3 ") + options);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(ReadDiskFile(root / "start" / "rec.txt").rfind("hazelnook-replay 1 ", 0), 0u);
        EXPECT_FALSE(fs::exists(root / "home" / ".local" / "share" / "hazelnook" / "rec.txt"));
    }
    // Only a run that plays makes the player's folder.
    EXPECT_TRUE(fs::exists(root / "home" / ".local" / "share" / "hazelnook" / "key_config.ini"));
}

}  // namespace
