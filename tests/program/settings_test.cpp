// The player's settings file: where it is, what it accepts, what a rewrite
// keeps, and how the command line wins over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fake/fake_kit.h"
#include "program/command_line.h"
#include "program/launch_options.h"
#include "program/settings.h"

namespace {

Settings Chosen() {
    Settings settings;
    settings.start = WindowChoice::FullScreen;
    settings.scale = 3;
    settings.musicVolume = 40;
    settings.effectsVolume = 0;
    settings.focusPause = false;
    return settings;
}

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
    std::string problem;
    ASSERT_TRUE(ParseSettings(text, settings, problem)) << problem;
    Settings expected = Chosen();
    expected.scale = 2;
    EXPECT_TRUE(settings == expected);
}

TEST(SettingsFile, ABrokenFileChangesNothingAndSaysWhichLine) {
    struct Case {
        std::string line;
        std::string says;
    };
    const Case cases[] = {
        {"scale = 0", "scale (1 to 8)"},
        {"scale = 9", "scale (1 to 8)"},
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
    };
    for (const Case& c : cases) {
        Settings settings = Chosen();
        std::string problem;
        EXPECT_FALSE(ParseSettings("scale = 5\n# fine so far\n" + c.line + "\n", settings, problem)) << c.line;
        EXPECT_TRUE(settings == Chosen()) << c.line;
        EXPECT_EQ(problem.rfind("line 3: ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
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
    std::string problem;
    ASSERT_TRUE(ParseSettings(text, read, problem)) << problem;
    EXPECT_TRUE(read == Chosen());
    // Rewriting the rewritten file with the same settings changes nothing.
    EXPECT_EQ(RewriteSettings(text, Chosen()), text);
}

TEST(SettingsFile, ANewFileHasAHeaderAndEveryKeyAtItsDefault) {
    const std::string text = RewriteSettings("", Settings{});
    EXPECT_EQ(text.rfind("# ", 0), 0u) << text;
    EXPECT_NE(text.find("\nstart = ask\nscale = 1\nmusic_volume = 100\nsfx_volume = 100\nfocus_pause = on\n"),
              std::string::npos)
        << text;
}

TEST(SettingsFile, SavingMakesTheFoldersAndLoadingTellsMissingReadAndBroken) {
    FakeKitScope scope;
    const std::string path = "/home/p/.config/hazelnook/settings.ini";
    Settings settings;
    std::string problem;
    EXPECT_EQ(LoadSettings(path, settings, problem), SettingsRead::Missing);
    EXPECT_EQ(LoadSettings("", settings, problem), SettingsRead::Missing);

    scope.kit.hostFiles[path] = "theme = dark\n";
    ASSERT_TRUE(SaveSettings(path, Chosen()));
    std::vector<std::string> folders;
    for (const KitCall& call : scope.kit.Calls("HostCreateDirectory")) folders.push_back(call.text);
    EXPECT_EQ(folders, (std::vector<std::string>{"/home", "/home/p", "/home/p/.config", "/home/p/.config/hazelnook"}));
    EXPECT_EQ(scope.kit.hostFiles[path].rfind("theme = dark\n", 0), 0u) << scope.kit.hostFiles[path];
    EXPECT_EQ(LoadSettings(path, settings, problem), SettingsRead::Read);
    EXPECT_TRUE(settings == Chosen());

    scope.kit.hostFiles[path] = "scale = 99\n";
    Settings untouched;
    EXPECT_EQ(LoadSettings(path, untouched, problem), SettingsRead::Broken);
    EXPECT_TRUE(untouched == Settings{});

    scope.kit.unwritablePaths.insert(path);
    EXPECT_FALSE(SaveSettings(path, Chosen()));
    EXPECT_FALSE(SaveSettings("", Chosen()));
}

TEST(PlayerChoices, TheCommandLineWinsOverTheFileAndTheFileOverTheDefaults) {
    struct Case {
        std::vector<const char*> arguments;
        bool fromFile;  // the Chosen() file, or none (defaults)
        PlayerChoices expected;
    };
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
