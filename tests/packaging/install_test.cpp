// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Installing the game (cmake --install into a scratch prefix) and the
// installed launcher's first start in a scratch home: the player's data folder
// is made with the default key bindings, the installed data tree is found, and
// every file the game writes lands in that folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/disk_files.h"

namespace fs = std::filesystem;

namespace {

// Runs a shell command; its exit code (output goes to `log`).
int RunShell(const std::string& command, const fs::path& log) {
    int status = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first line of a replay file: "hazelnook-replay 1 seed=S keys=A,B,C,D,E,F".
std::string FirstLine(const fs::path& path) {
    std::string text = ReadDiskFile(path);
    return text.substr(0, text.find('\n'));
}

class InstallTest : public ::testing::Test {
protected:
    // One install for every test of the program: it copies the whole data tree.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("hazelnook-install-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        prefix = root / "prefix";
        installStatus = RunShell("cmake --install '" HAZELNOOK_BUILD_DIR "' --prefix '" + prefix.string() + "'",
                            root / "install.log");
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override { ASSERT_EQ(installStatus, 0) << ReadDiskFile(root / "install.log"); }

    // Starts the installed launcher from `startIn` with the given home and
    // XDG_DATA_HOME (nullptr: unset); the game quits by itself after `frames`.
    int Launch(const fs::path& startIn, const fs::path& home, const char* xdgDataHome, const std::string& options,
               int frames = 40) {
        fs::create_directories(startIn);
        // A clean environment, but for the sanitizers' settings of a checked build.
        std::string command = "cd '" + startIn.string() + "' && env -i PATH=\"$PATH\"";
        for (const char* kept : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            command += std::string(" ${") + kept + "+\"" + kept + "=$" + kept + "\"}";
        command += " HOME='" + home.string() + "'";
        if (xdgDataHome) command += std::string(" XDG_DATA_HOME='") + xdgDataHome + "'";
        command += " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + (prefix / "bin" / "hazelnook").string() +
                   "' --window --fast --frames " + std::to_string(frames) + " " + options;
        lastLog = root / "launch.log";
        return RunShell(command, lastLog);
    }

    static fs::path root, prefix;
    static int installStatus;
    fs::path lastLog;
};
fs::path InstallTest::root, InstallTest::prefix;
int InstallTest::installStatus = -1;

TEST_F(InstallTest, PutsTheProgramDataDesktopEntryIconsAndDocumentsUnderThePrefix) {
    const fs::path share = prefix / "share";
    for (const char* program :
         {"bin/hazelnook", "libexec/hazelnook/hazelnook", "bin/hazelnook-setup", "libexec/hazelnook/hazelnook-setup"}) {
        struct stat info {};
        ASSERT_EQ(::stat((prefix / program).c_str(), &info), 0) << program;
        EXPECT_TRUE(info.st_mode & S_IXUSR) << program;
    }
    EXPECT_EQ(ReadDiskFile(share / "hazelnook" / "key_config.ini"), ReadDiskFile(fs::path(HAZELNOOK_SOURCE_DIR) / "key_config.ini"));
    // The data tree the game loads, without the build's stamps and review sheet.
    for (const char* asset : {"image/gamemain/nuts/nuts.png", "image/gamemain/system/numFont.png", "sound/chu.wav"})
        EXPECT_TRUE(fs::is_regular_file(share / "hazelnook" / "gameData" / asset)) << asset;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(share / "hazelnook" / "gameData")) {
        std::string name = entry.path().filename().string();
        EXPECT_NE(name[0], '.') << entry.path();
        EXPECT_NE(name, "contact-sheet.png");
    }

    const std::string entry = ReadDiskFile(share / "applications" / "org.hazelnook.hazelnook.desktop");
    // The first group, after the comment lines above it (the licence header).
    size_t group = 0;
    while (group < entry.size() && entry[group] == '#') {
        const size_t lineEnd = entry.find('\n', group);
        group = lineEnd == std::string::npos ? entry.size() : lineEnd + 1;
    }
    EXPECT_EQ(entry.compare(group, 16, "[Desktop Entry]\n"), 0) << entry;
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=\"" + (prefix / "bin" / "hazelnook").string() + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=hazelnook\n"), std::string::npos) << entry;
    // The second action opens the setup program.
    EXPECT_NE(entry.find("\nActions=settings;\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\n[Desktop Action settings]\nName=Settings\nExec=\"" +
                         (prefix / "bin" / "hazelnook-setup").string() + "\"\n"),
              std::string::npos)
        << entry;
    EXPECT_EQ(entry.find('@'), std::string::npos) << entry;

    // Store metadata for this version, the manual page packed, the copyright.
    const std::string metainfo = ReadDiskFile(share / "metainfo" / "org.hazelnook.hazelnook.metainfo.xml");
    EXPECT_NE(metainfo.find("<release version=\"" HAZELNOOK_TEST_VERSION "\""), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">org.hazelnook.hazelnook.desktop</launchable>"), std::string::npos);
    EXPECT_EQ(metainfo.find('@'), std::string::npos) << metainfo;
    // Both packages' document folders (the game's and the data's) hold them.
    for (const char* packed : {"man/man6/hazelnook.6.gz", "doc/hazelnook/changelog.gz", "doc/hazelnook-data/changelog.gz"})
        EXPECT_EQ(ReadDiskFile(share / packed).substr(0, 2), "\x1f\x8b") << packed;  // gzip
    for (const char* package : {"hazelnook", "hazelnook-data"})
        EXPECT_EQ(ReadDiskFile(share / "doc" / package / "copyright"),
                  ReadDiskFile(fs::path(HAZELNOOK_SOURCE_DIR) / "packaging" / "copyright"))
            << package;

    for (int size : {48, 64, 128, 256}) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::string png = ReadDiskFile(share / "icons" / "hicolor" / folder / "apps" / "hazelnook.png");
        ASSERT_GT(png.size(), 24u) << folder;
        EXPECT_EQ(png.substr(1, 3), "PNG") << folder;
        // The PNG header's width and height (big-endian at bytes 16 and 20).
        auto number = [&png](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(number(16), size) << folder;
        EXPECT_EQ(number(20), size) << folder;
    }
}

TEST_F(InstallTest, FirstStartMakesThePlayersFolderAndKeepsEveryFileThere) {
    const fs::path home = root / "home-first";
    const fs::path startIn = root / "desktop";
    ASSERT_EQ(Launch(startIn, home, nullptr, "--seed 5 --screenshot-at 30 --record run.txt"), 0) << ReadDiskFile(lastLog);

    const fs::path folder = home / ".local" / "share" / "hazelnook";
    EXPECT_EQ(ReadDiskFile(folder / "key_config.ini"), ReadDiskFile(fs::path(HAZELNOOK_SOURCE_DIR) / "key_config.ini"));
    ASSERT_TRUE(fs::is_symlink(folder / "gameData"));
    EXPECT_EQ(fs::canonical(folder / "gameData"), fs::canonical(prefix / "share" / "hazelnook" / "gameData"));

    // The screenshot is written in the player's folder, and shows the title
    // picture read from the installed tree (not a black screen).
    const std::string shot = ReadDiskFile(folder / "shot-30.bmp");
    ASSERT_GT(shot.size(), 640u * 480u) << ReadDiskFile(lastLog);
    size_t lit = 0;
    for (size_t i = 54; i < shot.size(); ++i) lit += shot[i] != 0 ? 1 : 0;
    EXPECT_GT(lit, shot.size() / 4);
    // A file named on the command line is taken from where the launcher started,
    // and the recording holds the default bindings read from the new folder.
    EXPECT_EQ(FirstLine(startIn / "run.txt"), "hazelnook-replay 1 seed=5 keys=44,25,203,205,200,208");
    EXPECT_FALSE(fs::exists(folder / "run.txt"));
    // Nothing is written into the installation.
    for (const fs::directory_entry& entry : fs::directory_iterator(prefix / "share" / "hazelnook"))
        EXPECT_TRUE(entry.path().filename() == "gameData" || entry.path().filename() == "key_config.ini")
            << entry.path();
}

TEST_F(InstallTest, TheSetupLauncherRunsTheSetupProgramInThePlayersFolder) {
    // The setup edits the key_config.ini the game reads: it starts in the same folder. --version only
    // answers and makes nothing; a real start makes the folder before the setup opens its window
    // (here there is no display, so the setup says so and ends with 1).
    const fs::path home = root / "home-setup";
    fs::create_directories(home);
    const fs::path log = root / "setup.log";
    const std::string launch = "cd / && env -i PATH=\"$PATH\" HOME='" + home.string() + "' '" +
                               (prefix / "bin" / "hazelnook-setup").string() + "'";
    ASSERT_EQ(RunShell(launch + " --version", log), 0) << ReadDiskFile(log);
    EXPECT_EQ(ReadDiskFile(log), std::string("hazelnook-setup ") + HAZELNOOK_TEST_VERSION + "\n");
    EXPECT_FALSE(fs::exists(home / ".local")) << "--version made the player's folder";

    EXPECT_EQ(RunShell(launch, log), 1) << ReadDiskFile(log);
    EXPECT_NE(ReadDiskFile(log).find("no display"), std::string::npos) << ReadDiskFile(log);
    EXPECT_TRUE(fs::is_regular_file(home / ".local" / "share" / "hazelnook" / "key_config.ini"));
}

TEST_F(InstallTest, TheGameReadsThePlayersSettingsFileAndWarnsOnceWhenItIsBroken) {
    const fs::path home = root / "home-settings";
    const fs::path settings = home / ".config" / "hazelnook" / "settings.ini";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "start = window\nscale = 2\nmusic_volume = 30\n";
    ASSERT_EQ(Launch(root / "desktop", home, nullptr, ""), 0) << ReadDiskFile(lastLog);
    EXPECT_EQ(ReadDiskFile(lastLog).find("settings"), std::string::npos) << ReadDiskFile(lastLog);

    std::ofstream(settings) << "scale = 2\nmusic_volume = loud\n";
    ASSERT_EQ(Launch(root / "desktop", home, nullptr, ""), 0) << ReadDiskFile(lastLog);
    const std::string log = ReadDiskFile(lastLog);
    const std::string warning = "hazelnook: " + settings.string() + ": line 2: bad value 'loud' for music_volume";
    EXPECT_EQ(log.find(warning), log.rfind("hazelnook: " + settings.string())) << log;
    EXPECT_NE(log.find(warning), std::string::npos) << log;
}

TEST_F(InstallTest, LaterStartsKeepThePlayersBindingsAndMendAStaleDataLink) {
    // XDG_DATA_HOME chooses the folder; a relative one is not valid and gives the default.
    struct Case {
        const char* xdgDataHome;
        const char* folderBelowRoot;
    };
    const fs::path home = root / "home-later";
    const std::string xdg = (root / "xdg").string();
    const Case cases[] = {
        {xdg.c_str(), "xdg/hazelnook"},
        {"relative/data", "home-later/.local/share/hazelnook"},
    };
    for (const Case& c : cases) {
        const fs::path folder = root / c.folderBelowRoot;
        fs::create_directories(folder);
        std::ofstream(folder / "key_config.ini") << "mine\nKEY_SWAP=57\nKEY_PAUSE=25\n";
        fs::create_symlink(root / "gone", folder / "gameData");  // an older installation, since removed

        ASSERT_EQ(Launch(root / "start", home, c.xdgDataHome, "--seed 9 --record again.txt", 5), 0)
            << ReadDiskFile(lastLog);
        EXPECT_EQ(ReadDiskFile(folder / "key_config.ini"), "mine\nKEY_SWAP=57\nKEY_PAUSE=25\n") << c.folderBelowRoot;
        EXPECT_EQ(FirstLine(root / "start" / "again.txt"), "hazelnook-replay 1 seed=9 keys=57,25,0,0,0,0")
            << c.folderBelowRoot;
        EXPECT_EQ(fs::canonical(folder / "gameData"), fs::canonical(prefix / "share" / "hazelnook" / "gameData"))
            << c.folderBelowRoot;
    }
    EXPECT_FALSE(fs::exists(root / "start" / "relative"));
}

}  // namespace
