// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings file: where it is, what it accepts, what a rewrite
// keeps, how the game and the setup read it (one reader, through the kit),
// and how the command line wins over it.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/fake/fake_kit.h"
#include "kit/null/null_kit.h"
#include "support/scratch_folder.h"
#include "program/command_line.h"
#include "program/launch_options.h"
#include "program/settings.h"

namespace {

// Every field differs from its default (ask, 1, 100, 100 and on), so a field that is not read,
// saved or carried over shows up when a result is compared with this one.
Settings Chosen() {
    Settings settings;
    settings.start = WindowChoice::FullScreen;
    settings.scale = 3;
    settings.musicVolume = 40;
    settings.effectsVolume = 0;
    settings.focusPause = false;
    return settings;
}

// An unset, empty or relative config folder falls back to .config under the home folder. When the
// home folder is also unset or relative, the path is empty, and loading and saving must cope with
// that. An absolute config folder is enough without a home.
TEST(SettingsPath, ConfigHomeFirstThenHomeAndOnlyAbsoluteFolders) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string path;
    };
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/hazelnook/settings.ini"},
        {nullptr, "/home/p", "/home/p/.config/hazelnook/settings.ini"},
        {"", "/home/p", "/home/p/.config/hazelnook/settings.ini"},
        {"relative/cfg", "/home/p", "/home/p/.config/hazelnook/settings.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
        {"/cfg", nullptr, "/cfg/hazelnook/settings.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsPath(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

// Spaces and tabs around the key and value are dropped, a # after a value starts a comment, and a
// second = in an unknown key's line raises no problem. Unknown keys are passed over silently, so a
// misspelt key gives no warning either.
TEST(SettingsFile, ReadsEveryKeyAroundCommentsBlanksAndUnknownKeys) {
    const std::string text =
        "# my settings\r\n"
        "\n"
        "  start\t=  fullscreen   # no question\r\n"
        "scale=2\n"
        "music_volume = 40\n"
        "window_title = mine = ours\n"  // a key of another version
        "sfx_volume = 100\n"
        "sfx_volume = 0\n"  // the later line wins
        "focus_pause = off";  // no line end at the end
    Settings settings;
    EXPECT_EQ(ParseSettings(text, settings), std::vector<std::string>{});
    // The file sets scale to 2 where Chosen has 3; the other four values are the same.
    Settings expected = Chosen();
    expected.scale = 2;
    EXPECT_TRUE(settings == expected);
}

TEST(SettingsFile, ABadLineIsLeftOutAloneWithItsNumberAndTheLinesAroundItAreUsed) {
    struct Case {
        std::string line;
        std::string says;
    };
    // The NUL case gives its length, 12, because a string built from the bare literal would end at
    // the NUL and leave the valid line "scale = 2". Values are matched strictly: "Window" with a
    // capital and "+2" with a sign are both refused.
    const Case cases[] = {
        {"scale = 0", "scale (1 to 8)"},
        {"scale = 9", "bad value '9' for scale (1 to 8)"},
        {"scale = two", "'two' for scale"},
        {"scale = +2", "'+2'"},
        {"scale = 2 3", "'2 3'"},
        {"music_volume = -1", "music_volume (0 to 100)"},
        {"sfx_volume = 101", "sfx_volume"},
        {"music_volume =", "''"},
        {"start = Window", "start (ask, window or fullscreen)"},
        {"focus_pause = yes", "focus_pause (on or off)"},
        {"scale", "'scale' is not key = value"},
        {"= 3", "no key"},
        {std::string("scale = 2\0 3", 12), "bad value '2\\x00 3' for scale"},  // shown whole, the NUL escaped
        {"start = \x1b[2Jwindow", "'\\x1B[2Jwindow'"},
    };
    for (const Case& c : cases) {
        Settings settings;
        // Good lines before and after the bad one are all used.
        const std::string text = "start = window\n# fine so far\n" + c.line + "\nmusic_volume = 30\n";
        std::vector<std::string> problems = ParseSettings(text, settings);
        // Exactly one problem also shows that the good lines around the bad one cause no message
        // of their own.
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0].rfind("line 3: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find('\0'), std::string::npos);
        EXPECT_EQ(settings.start, WindowChoice::Window) << c.line;
        EXPECT_EQ(settings.musicVolume, 30) << c.line;
        EXPECT_EQ(settings.scale, 1) << c.line;  // a bad scale leaves the one before it
    }
    // One problem per bad line, each with its own number.
    Settings settings;
    EXPECT_EQ(ParseSettings("scale = 9\nscale = 2\nnonsense\nsfx_volume = 7\n", settings),
              (std::vector<std::string>{"line 1: bad value '9' for scale (1 to 8)",
                                        "line 3: 'nonsense' is not key = value"}));
    EXPECT_EQ(settings.scale, 2);
    EXPECT_EQ(settings.effectsVolume, 7);
}

TEST(SettingsFile, AByteOrderMarkAndALongCommentLineAreNoFault) {
    const std::string longComment = "# " + std::string(5000, 'x');
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"mark", "\xEF\xBB\xBFscale = 2\nstart = window\n"},
        {"mark and CR LF", "\xEF\xBB\xBFscale = 2\r\nstart = window\r\n"},
        {"5,000-character comment", "start = window\n" + longComment + "\nscale = 2\n"},
    };
    for (const Case& c : cases) {
        Settings settings;
        EXPECT_EQ(ParseSettings(c.text, settings), std::vector<std::string>{}) << c.what;
        // The empty problem list is not enough by itself. If the mark were taken as part of the
        // first key, that key would be unknown and passed over without a message; only the value
        // shows that the line was understood.
        EXPECT_EQ(settings.scale, 2) << c.what;
        EXPECT_EQ(settings.start, WindowChoice::Window) << c.what;
        // A rewrite drops the mark (the key stays one line, not two) and keeps the comment.
        const std::string rewritten = RewriteSettings(c.text, Chosen());
        EXPECT_EQ(rewritten.find("\xEF\xBB\xBF"), std::string::npos) << c.what;
        // The first and last places of the word are the same only if it does not occur twice. A
        // key hidden behind the mark would be kept as a foreign line and a second scale line
        // added.
        EXPECT_EQ(rewritten.find("scale"), rewritten.rfind("scale")) << rewritten;
        if (c.text.find(longComment) != std::string::npos) {
            EXPECT_NE(rewritten.find(longComment + "\n"), std::string::npos);
        }
    }
}

TEST(SettingsFile, ARewriteKeepsWhatItDoesNotOwnAndReadsBackTheSame) {
    const std::string old =
        "# mine\n"
        "window_title = ours\n"
        "scale = 2   # bigger\n"
        "\n"
        "scale = 4\n"
        "start = nonsense\n"
        "just words\n";
    // The first scale line keeps its place and its comment and takes the new value 3. The second
    // is dropped, because the later line wins on reading and 4 would override what was saved. The
    // bad start value is replaced where it stands. "just words" becomes a comment, so that the
    // next reading has no problem to report, and the three keys the file did not have are added at
    // the end.
    const std::string expected =
        "# mine\n"
        "window_title = ours\n"
        "scale = 3  # bigger\n"
        "\n"
        "start = fullscreen\n"
        "# just words\n"
        "music_volume = 40\n"
        "sfx_volume = 0\n"
        "focus_pause = off\n";
    const std::string text = RewriteSettings(old, Chosen());
    EXPECT_EQ(text, expected);
    Settings read;
    EXPECT_EQ(ParseSettings(text, read), std::vector<std::string>{});
    EXPECT_TRUE(read == Chosen());
    // Rewriting the rewritten file with the same settings changes nothing.
    EXPECT_EQ(RewriteSettings(text, Chosen()), text);
}

TEST(SettingsFile, ANewFileHasAHeaderAndEveryKeyAtItsDefault) {
    const std::string text = RewriteSettings("", Settings{});
    EXPECT_EQ(text.rfind("# ", 0), 0u) << text;
    // The text is searched for as one block, so the order of the keys is fixed too, and the line
    // end in front of start makes sure the keys begin on a line of their own below the header.
    EXPECT_NE(text.find("\nstart = ask\nscale = 1\nmusic_volume = 100\nsfx_volume = 100\nfocus_pause = on\n"),
              std::string::npos)
        << text;
}

TEST(SettingsFile, SavingMakesTheFoldersAndLoadingTellsMissingReadAndItsBadLines) {
    FakeKitScope scope;
    const std::string path = "/home/p/.config/hazelnook/settings.ini";
    Settings settings;
    EXPECT_EQ(LoadSettings(path, settings).read, SettingsRead::Missing);
    // An empty path, which SettingsPath gives when there is no usable folder, loads like a file
    // that does not exist yet. Neither is reported as unreadable.
    EXPECT_EQ(LoadSettings("", settings).read, SettingsRead::Missing);

    scope.kit.hostFiles[path] = "theme = dark\n";
    std::string reason;
    ASSERT_TRUE(SaveSettings(path, Chosen(), reason)) << reason;
    std::vector<std::string> folders;
    for (const KitCall& call : scope.kit.Calls("HostCreateDirectory")) folders.push_back(call.text);
    // Each level is asked for in turn from the top down, since a folder can only be made inside
    // one that exists.
    EXPECT_EQ(folders, (std::vector<std::string>{"/home", "/home/p", "/home/p/.config", "/home/p/.config/hazelnook"}));
    EXPECT_EQ(scope.kit.hostFiles[path].rfind("theme = dark\n", 0), 0u) << scope.kit.hostFiles[path];
    SettingsLoad load = LoadSettings(path, settings);
    EXPECT_EQ(load.read, SettingsRead::Read);
    EXPECT_TRUE(load.problems.empty());
    EXPECT_TRUE(settings == Chosen());

    scope.kit.hostFiles[path] = "start = window\nscale = 99\n";
    Settings read;
    load = LoadSettings(path, read);
    EXPECT_EQ(load.read, SettingsRead::Read);
    EXPECT_EQ(read.start, WindowChoice::Window);
    // The warning puts the path in front of the problem and says that only the line is left out. A
    // file that cannot be used as a whole gets a different ending, "the settings file is not
    // used".
    EXPECT_EQ(SettingsWarnings(path, load),
              std::vector<std::string>{path + ": line 2: bad value '99' for scale (1 to 8); that line is not used"});

    scope.kit.unwritablePaths.insert(path);
    EXPECT_FALSE(SaveSettings(path, Chosen(), reason));
    EXPECT_FALSE(reason.empty());
    // Saving is stricter than loading about an empty path: with nowhere to write it must fail, and
    // the reason tells the player about the home folder instead of a file.
    EXPECT_FALSE(SaveSettings("", Chosen(), reason));
    EXPECT_NE(reason.find("home folder"), std::string::npos) << reason;
}

// Real files through the kit of plain files, as the game reads them before
// its window opens and the setup reads and saves them.
class SettingsOnDisk : public ::testing::Test {
protected:
    // SetKitBackend hands back the backend it replaces, and TearDown must put that one back. The
    // kit is a member of the fixture and is destroyed with it, so leaving it installed would leave
    // later tests with a pointer to a dead object.
    void SetUp() override { previous = SetKitBackend(&kit); }
    void TearDown() override { SetKitBackend(previous); }
    std::string Path() const { return folder.path + "/settings.ini"; }

    ScratchFolder folder;
    NullKit kit;
    KitBackend* previous = nullptr;
};

TEST_F(SettingsOnDisk, AFileTheGameCannotUseIsNamedOnceAndNeverReplaced) {
    // The text around the filler is 18 characters: "start = window" and its line end make 15, "# "
    // makes 2 and the last line end 1. Filling the rest with x gives a file of exactly the cap,
    // which is still accepted; one more byte is not.
    const std::string atCap = "start = window\n# " + std::string(SETTINGS_FILE_CAP - 18, 'x') + "\n";
    ASSERT_EQ(atCap.size(), SETTINGS_FILE_CAP);
    struct Case {
        const char* what;
        std::string text;
        SettingsRead read;
        const char* says;  // the warning's end
    };
    const Case cases[] = {
        {"at the cap", atCap, SettingsRead::Read, nullptr},
        {"one byte over the cap", atCap + "\n", SettingsRead::Unreadable,
         "larger than 64 KiB; the settings file is not used"},
        {"far over the cap", atCap + atCap, SettingsRead::Unreadable, "larger than 64 KiB; the settings file is not used"},
    };
    for (const Case& c : cases) {
        WriteText(Path(), c.text);
        Settings settings;
        SettingsLoad load = LoadSettings(Path(), settings);
        EXPECT_EQ(load.read, c.read) << c.what;
        std::vector<std::string> warnings = SettingsWarnings(Path(), load);
        // Without an expected warning the file is usable, so its start value must have been read.
        // The refusal checks below do not apply to it.
        if (c.says == nullptr) {
            EXPECT_TRUE(warnings.empty()) << c.what;
            EXPECT_EQ(settings.start, WindowChoice::Window) << c.what;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_EQ(warnings[0], Path() + ": " + c.says);
        // The file begins with a valid start line, yet the settings keep their defaults: a file
        // over the cap is left out whole, not read up to the cap.
        EXPECT_TRUE(settings == Settings{}) << c.what;
        std::string reason;
        EXPECT_FALSE(SaveSettings(Path(), Chosen(), reason)) << c.what;
        EXPECT_NE(reason.find("larger than 64 KiB"), std::string::npos) << reason;
        // A rewrite keeps the player's own lines, which cannot be done for a file that was not
        // read in full. Saving therefore fails, and the old bytes must still be there.
        EXPECT_EQ(ReadText(Path()), c.text) << c.what;
    }
}

TEST_F(SettingsOnDisk, AFolderInThePlaceOfTheFileIsNamedAndLeftAlone) {
    // This makes a folder that is itself named settings.ini, so the path exists but cannot be
    // opened and read as a file.
    std::filesystem::create_directories(Path());
    Settings settings;
    SettingsLoad load = LoadSettings(Path(), settings);
    EXPECT_EQ(load.read, SettingsRead::Unreadable);
    EXPECT_EQ(SettingsWarnings(Path(), load),
              std::vector<std::string>{Path() + ": cannot be read (a folder, not a file); the settings file is not used"});
    std::string reason;
    EXPECT_FALSE(SaveSettings(Path(), Chosen(), reason));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

TEST_F(SettingsOnDisk, ARootOwnedFileThePlayerCannotReadIsNamedAndNeverReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: the file is made root's, then read and saved as another user";
    const std::string text = "start = window\nscale = 2\n";
    WriteText(Path(), text);
    // Mode 0600 leaves the file to its owner, root, so the child can neither read nor write it
    // after it changes user.
    ASSERT_EQ(chmod(Path().c_str(), 0600), 0);
    ASSERT_EQ(chmod(folder.path.c_str(), 0777), 0);  // the player's own folder: they may write in it
    // The player: a child process that gives up root, reads, tries to save,
    // and tells by its exit status what it found.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path. It is a copy of the test process, so returning
    // would run the rest of the tests a second time, and a failed EXPECT here would not reach the
    // parent's results. A different exit status for each step carries the outcome instead.
    if (child == 0) {
        // The group has to change first: once the user is no longer root, the process may not
        // choose another group.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        Settings settings;
        SettingsLoad load = LoadSettings(Path(), settings);
        if (load.read != SettingsRead::Unreadable) _exit(11);
        std::vector<std::string> warnings = SettingsWarnings(Path(), load);
        if (warnings.size() != 1 ||
            warnings[0] != Path() + ": cannot be read (Permission denied); the settings file is not used")
            _exit(12);
        std::string reason;
        // Write permission on the folder is enough to rename a new file over the old one, whoever
        // owns it. The save must therefore stop because the old text could not be read; the system
        // would not prevent the replacement.
        if (SaveSettings(Path(), Chosen(), reason)) _exit(13);
        if (reason.find("Permission denied") == std::string::npos) _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to compare, so this comes before the status is
    // looked at.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not become another user, 11: read, 12: the warning, "
                                         "13: saved over it, 14: the reason";
    // The parent is still root and can read the file whatever its mode.
    EXPECT_EQ(ReadText(Path()), text);
}

TEST_F(SettingsOnDisk, AFullDiskIsGivenAsTheReasonAndTheOldFileStays) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: a small disk of its own is mounted and filled";
    const std::string disk = folder.path + "/disk";
    std::filesystem::create_directory(disk);
    // Being root is not always enough to mount, for example inside a container, so a refused mount
    // skips the test instead of failing it.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
    const std::string path = disk + "/settings.ini";
    // The old file is written while there is still room; the filler then takes what is left.
    WriteText(path, "start = window\n");
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Sixteen blocks of 4096 bytes are 64 KiB, four times the size of the disk, so the writing
        // runs out of room and the loop ends early. The inner scope closes the file, which pushes
        // out buffered bytes before the save is tried.
        for (int i = 0; i < 16 && filler; ++i) filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    std::string reason;
    const bool saved = SaveSettings(path, Chosen(), reason);
    // The file is read before the unmount because it disappears with the disk. The checks wait
    // until afterwards, so that the disk is already detached when they run.
    const std::string after = ReadText(path);
    umount2(disk.c_str(), MNT_DETACH);
    EXPECT_FALSE(saved);
    EXPECT_EQ(reason, std::strerror(ENOSPC));
    EXPECT_EQ(after, "start = window\n");
}

TEST(ScaleThatFits, TheLargestWindowTheDesktopHoldsAndWhatTheGameSays) {
    struct Case {
        int desktopWidth, desktopHeight;
        int scale;  // asked for
        int opens;  // the scale the game opens at
    };
    // The expected scales fit a window of 640 by 480 at scale 1, with the tighter side deciding.
    // 1920 x 1080 holds three widths but only two heights, so 8 becomes 2, and 1279 is one pixel
    // short of two widths, so 2 becomes 1. A scale that already fits is never raised.
    const Case cases[] = {
        {1280, 1024, 3, 2},  {1280, 1024, 2, 2}, {1279, 1024, 2, 1}, {1920, 1080, 8, 2},
        {3840, 2160, 8, 4},  {5120, 3840, 8, 8}, {800, 600, 4, 1},   {0, 0, 8, 8},  // size unknown: as asked
        {640, 480, 1, 1},    {320, 240, 2, 1},  // never below 1
    };
    for (const Case& c : cases) {
        PlayerChoices choices;
        choices.scale = c.scale;
        std::string note = FitScaleToDesktop(choices, c.desktopWidth, c.desktopHeight);
        EXPECT_EQ(choices.scale, c.opens) << c.desktopWidth << " x " << c.desktopHeight << " at " << c.scale;
        // The note is empty exactly when the scale was left as asked, so a caller can use it to
        // decide whether there is anything to tell the player.
        EXPECT_EQ(note.empty(), c.opens == c.scale) << note;
        if (c.opens < c.scale) {
            EXPECT_NE(note.find("it opens at scale " + std::to_string(c.opens)), std::string::npos) << note;
        }
    }
    EXPECT_EQ(LargestScaleThatFits(1280, 1024), 2);
}

TEST(PlayerChoices, TheCommandLineWinsOverTheFileAndTheFileOverTheDefaults) {
    struct Case {
        std::vector<const char*> arguments;
        bool fromFile;  // the Chosen() file, or none (defaults)
        PlayerChoices expected;
    };
    // The expected values are start, scale, music volume, effects volume and focus pause. Each
    // option replaces its own field and leaves the rest to the file: "--window" over the Chosen
    // file still gives scale 3 and music 40. "--mute" sets both volumes to 0 and wins even over a
    // "--music-volume 50" given after it.
    const Case cases[] = {
        {{}, false, {WindowChoice::Ask, 1, 100, 100, true}},
        {{}, true, {WindowChoice::FullScreen, 3, 40, 0, false}},
        {{"--window"}, true, {WindowChoice::Window, 3, 40, 0, false}},
        {{"--scale", "1"}, true, {WindowChoice::FullScreen, 1, 40, 0, false}},
        {{"--music-volume", "100", "--sfx-volume", "70"}, true, {WindowChoice::FullScreen, 3, 100, 70, false}},
        {{"--mute"}, false, {WindowChoice::Ask, 1, 0, 0, true}},
        {{"--mute", "--music-volume", "50"}, true, {WindowChoice::FullScreen, 3, 0, 0, false}},
        {{"--no-focus-pause"}, false, {WindowChoice::Ask, 1, 100, 100, false}},
        {{"--fullscreen", "--scale", "2"}, false, {WindowChoice::FullScreen, 2, 100, 100, true}},
    };
    for (const Case& c : cases) {
        // The first argument is the program's own name, as main receives it, so the options start
        // at index 1.
        std::vector<const char*> argv = {"hazelnook"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string joined;
        for (const char* argument : c.arguments) joined += std::string(argument) + " ";
        CommandLine line;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(Program::Game, static_cast<int>(argv.size()), argv.data(), line, error)) << error;
        PlayerChoices got = ChoosePlayerChoices(line, c.fromFile ? Chosen() : Settings{});
        EXPECT_EQ(got.start, c.expected.start) << joined;
        EXPECT_EQ(got.scale, c.expected.scale) << joined;
        EXPECT_EQ(got.musicVolume, c.expected.musicVolume) << joined;
        EXPECT_EQ(got.effectsVolume, c.expected.effectsVolume) << joined;
        EXPECT_EQ(got.focusPause, c.expected.focusPause) << joined;
    }
}

}  // namespace
