// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines of all four programs through the one option table: each
// program takes its own options and no other's, in both "--name value" and
// "--name=value", and every bad value is refused with the option's name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program/command_line.h"
#include "program/launch_options.h"

namespace {

// Table-driven checks that turn lists of words into an argv, run the parser on it and compare
// either the filled-in options or the exact error text. The tests reach the parser through Parse,
// which hands back the success flag, the options and the error together, while NameOf and Joined
// only build the text shown when a check fails. Two tests carry the parsed line a step further,
// into the merge with the player's settings and into the check that an output file is not also an
// input. The parser starts from a fresh result on each call, so rows and tests do not affect one
// another.
const char* NameOf(Program program) {
    switch (program) {
    case Program::Game: return "game";
    case Program::Sim: return "sim";
    case Program::Soak: return "soak";
    case Program::Bot: return "bot";
    }
    // The switch has no default, so a compiler can warn when a program is added without a name
    // here; this line catches a value outside the enumeration.
    return "?";
}

// Starts as a failure with an empty error. Read line only once ok is true; error is compared only
// for refused command lines.
struct Parsed {
    bool ok = false;
    CommandLine line;
    std::string error;
};

// The pointers in argv borrow from arguments and argv itself ends with this call. Several tests
// pass a temporary list and read the result afterwards, so line and error have to own their text.
Parsed Parse(Program program, const std::vector<std::string>& arguments) {
    // Slot 0 holds the program's own name, as in main, so the first real argument is at index 1
    // and the count passed on is one more than the number of arguments.
    std::vector<const char*> argv = {"program"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    Parsed parsed;
    parsed.ok = ParseCommandLine(program, static_cast<int>(argv.size()), argv.data(), parsed.line, parsed.error);
    return parsed;
}

// Gives for example "soak --passes 5". Arguments are not quoted, so one that holds a space looks
// like two.
std::string Joined(Program program, const std::vector<std::string>& arguments) {
    std::string text = NameOf(program);
    for (const std::string& argument : arguments) text += " " + argument;
    return text;
}

TEST(CommandLine, EachProgramReadsItsOptionsWithTheValueApartOrAfterEquals) {
    struct Case {
        Program program;
        const char* name;
        const char* value;  // nullptr: a switch
        // Checks the one field the option should set. Seed and frames are optionals, and an empty
        // optional never equals a number, so "seed == 0u" also proves that a given 0 counts as
        // given.
        std::function<bool(const CommandLine&)> holds;
    };
    // Many values sit on a limit: 4294967295 is the largest 32-bit unsigned number, 2147483647 the
    // largest 32-bit signed and 9223372036854775807 the largest 64-bit signed. The file name
    // a=b.txt becomes --replay=a=b.txt in the joined form, so the split has to be at the first
    // equals sign.
    const Case cases[] = {
        {Program::Game, "--window", nullptr, [](const CommandLine& l) { return l.choices.start == WindowChoice::Window; }},
        {Program::Game, "--fullscreen", nullptr, [](const CommandLine& l) { return l.choices.start == WindowChoice::FullScreen; }},
        {Program::Game, "--seed", "4294967295", [](const CommandLine& l) { return l.seed == 4294967295u; }},
        {Program::Game, "--scale", "8", [](const CommandLine& l) { return l.choices.scale == 8; }},
        {Program::Game, "--music-volume", "0", [](const CommandLine& l) { return l.choices.musicVolume == 0; }},
        {Program::Game, "--sfx-volume", "100", [](const CommandLine& l) { return l.choices.effectsVolume == 100; }},
        {Program::Game, "--mute", nullptr, [](const CommandLine& l) { return l.mute; }},
        {Program::Game, "--no-focus-pause", nullptr, [](const CommandLine& l) { return l.choices.focusPause == false; }},
        {Program::Game, "--focus-pause", nullptr, [](const CommandLine& l) { return l.choices.focusPause == true; }},
        {Program::Game, "--record", "rec.txt", [](const CommandLine& l) { return l.recordFile == "rec.txt"; }},
        {Program::Game, "--replay", "a=b.txt", [](const CommandLine& l) { return l.replayFile == "a=b.txt"; }},
        {Program::Game, "--fast", nullptr, [](const CommandLine& l) { return l.fast; }},
        {Program::Game, "--frames", "1", [](const CommandLine& l) { return l.frames == 1; }},
        {Program::Game, "--screenshot-at", "0,30,2",
         [](const CommandLine& l) { return l.screenshotPasses == std::vector<int>{0, 30, 2}; }},
        {Program::Game, "--print-final", nullptr, [](const CommandLine& l) { return l.printFinal; }},
        {Program::Game, "--version", nullptr, [](const CommandLine& l) { return l.version; }},
        {Program::Game, "--help", nullptr, [](const CommandLine& l) { return l.help; }},
        {Program::Sim, "--seed", "0", [](const CommandLine& l) { return l.seed == 0u; }},
        {Program::Sim, "--frames", "0", [](const CommandLine& l) { return l.frames == 0; }},
        {Program::Sim, "--input", "in.txt", [](const CommandLine& l) { return l.sim.inputFile == "in.txt"; }},
        {Program::Sim, "--trace", "out.trace", [](const CommandLine& l) { return l.sim.traceFile == "out.trace"; }},
        {Program::Sim, "--dump", "last", [](const CommandLine& l) { return l.sim.dump == DumpMode::Last; }},
        {Program::Sim, "--dump", "none", [](const CommandLine& l) { return l.sim.dump == DumpMode::None; }},
        {Program::Sim, "-h", nullptr, [](const CommandLine& l) { return l.help; }},
        {Program::Soak, "--passes", "9223372036854775807",
         [](const CommandLine& l) { return l.soak.passes == 9223372036854775807ll; }},
        {Program::Soak, "--seed", "7", [](const CommandLine& l) { return l.seed == 7u; }},
        {Program::Soak, "--per-game", "1", [](const CommandLine& l) { return l.soak.perGame == 1; }},
        {Program::Soak, "--player", "random", [](const CommandLine& l) { return l.soak.player == SoakPlayer::Random; }},
        {Program::Soak, "--player", "bot", [](const CommandLine& l) { return l.soak.player == SoakPlayer::Bot; }},
        {Program::Soak, "--heap-slack-kb", "0", [](const CommandLine& l) { return l.soak.heapSlackKb == 0; }},
        {Program::Soak, "--dir", "/tmp/x", [](const CommandLine& l) { return l.soak.dir == "/tmp/x"; }},
        {Program::Soak, "--quiet", nullptr, [](const CommandLine& l) { return l.soak.quiet; }},
        {Program::Bot, "--goal", "gameover", [](const CommandLine& l) { return l.bot.goal == BotGoal::GameOver; }},
        {Program::Bot, "--goal", "bad", [](const CommandLine& l) { return l.bot.goal == BotGoal::BadEnding; }},
        {Program::Bot, "--seed", "12", [](const CommandLine& l) { return l.seed == 12u; }},
        {Program::Bot, "--max-passes", "2147483647", [](const CommandLine& l) { return l.bot.maxPasses == 2147483647; }},
        {Program::Bot, "--depth", "3", [](const CommandLine& l) { return l.bot.depth == 3; }},
        {Program::Bot, "--verbose", nullptr, [](const CommandLine& l) { return l.bot.verbose; }},
        {Program::Bot, "--out", "bot.txt", [](const CommandLine& l) { return l.bot.out == "bot.txt"; }},
        {Program::Bot, "--version", nullptr, [](const CommandLine& l) { return l.version; }},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> forms = {{c.name}};
        // An option with a value is tried twice, as {"--scale", "8"} and as {"--scale=8"}; a
        // switch keeps the single form from the line above.
        if (c.value) forms = {{c.name, c.value}, {std::string(c.name) + "=" + c.value}};
        for (const std::vector<std::string>& arguments : forms) {
            Parsed parsed = Parse(c.program, arguments);
            // Stops the whole test at the first refused row, because the options of a failed parse
            // mean nothing to holds.
            ASSERT_TRUE(parsed.ok) << Joined(c.program, arguments) << ": " << parsed.error;
            EXPECT_TRUE(c.holds(parsed.line)) << Joined(c.program, arguments);
        }
    }
}

// One harmless switch is given so that the parse succeeds with everything else untouched,
// including the sim and bot options, which this program cannot set.
TEST(CommandLine, WhatIsNotGivenKeepsItsDefault) {
    Parsed parsed = Parse(Program::Soak, {"--quiet"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const CommandLine& line = parsed.line;
    // Not given must stay distinct from 0, which the sim accepts for both its seed and its frames.
    EXPECT_FALSE(line.seed.has_value());
    EXPECT_FALSE(line.frames.has_value());
    // Compared with a fresh SoakOptions, so this default can change without an edit here; the
    // player, dump, goal and depth defaults below are pinned by value.
    EXPECT_EQ(line.soak.passes, SoakOptions{}.passes);
    EXPECT_EQ(line.soak.player, SoakPlayer::Mixed);
    EXPECT_EQ(line.sim.dump, DumpMode::Every);
    EXPECT_EQ(line.bot.goal, BotGoal::TrueEnding);
    EXPECT_EQ(line.bot.depth, 2);
}

TEST(CommandLine, MistakesAreRefusedNamingTheOption) {
    struct Case {
        Program program;
        std::vector<std::string> arguments;
        // The complete message, not a part of it: any change of wording in the parser has to be
        // made here too.
        const char* complaint;
    };
    // Limits are missed by one where there is one: seed 4294967296, volume 101, and 0 frames for
    // the game, though the sim takes 0 and refuses only -1. Values such as ' 5', 2.5 and 1e3 make
    // sure the whole text must be a number, since the C library's strtol would skip the space or
    // stop at the point. In the separate form the next word is the value even when it starts with
    // a dash, and an unknown option is quoted with its "=2" still attached.
    const Case cases[] = {
        // Numbers: not a number, out of range, too long for any integer.
        {Program::Game, {"--seed", "x"}, "bad value 'x' for --seed"},
        {Program::Game, {"--seed", "-1"}, "bad value '-1' for --seed"},
        {Program::Game, {"--seed=4294967296"}, "bad value '4294967296' for --seed"},
        {Program::Game, {"--scale", "0"}, "bad value '0' for --scale"},
        {Program::Game, {"--scale=2.5"}, "bad value '2.5' for --scale"},
        {Program::Game, {"--music-volume", "101"}, "bad value '101' for --music-volume"},
        {Program::Game, {"--frames", "0"}, "bad value '0' for --frames"},
        {Program::Game, {"--screenshot-at", "1,,2"}, "bad value '1,,2' for --screenshot-at"},
        {Program::Sim, {"--frames", "-1"}, "bad value '-1' for --frames"},
        {Program::Sim, {"--seed", " 5"}, "bad value ' 5' for --seed"},
        {Program::Soak, {"--passes", "99999999999999999999"}, "bad value '99999999999999999999' for --passes"},
        {Program::Soak, {"--per-game=0"}, "bad value '0' for --per-game"},
        {Program::Soak, {"--heap-slack-kb", "1e3"}, "bad value '1e3' for --heap-slack-kb"},
        {Program::Bot, {"--seed", "abc"}, "bad value 'abc' for --seed"},
        {Program::Bot, {"--max-passes", "0"}, "bad value '0' for --max-passes"},
        {Program::Bot, {"--depth", "-2"}, "bad value '-2' for --depth"},
        // Words and files.
        {Program::Sim, {"--dump", "all"}, "bad value 'all' for --dump"},
        {Program::Soak, {"--player=nobody"}, "bad value 'nobody' for --player"},
        {Program::Bot, {"--goal", "win"}, "bad value 'win' for --goal"},
        {Program::Game, {"--record="}, "bad value '' for --record"},
        {Program::Bot, {"--out="}, "bad value '' for --out"},
        // A value missing, or given to a switch.
        {Program::Game, {"--seed"}, "--seed needs a value S"},
        {Program::Soak, {"--quiet", "--passes"}, "--passes needs a value N"},
        {Program::Game, {"--mute=yes"}, "--mute takes no value"},
        {Program::Soak, {"--quiet=1"}, "--quiet takes no value"},
        // Another program's option, or none at all.
        {Program::Game, {"--passes", "5"}, "unknown option '--passes'"},
        {Program::Game, {"-h"}, "unknown option '-h'"},
        {Program::Soak, {"--frames", "3"}, "unknown option '--frames'"},
        {Program::Sim, {"--scale=2"}, "unknown option '--scale=2'"},
        {Program::Bot, {"--dump", "last"}, "unknown option '--dump'"},
        {Program::Game, {"window"}, "unknown option 'window'"},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.program, c.arguments);
        EXPECT_FALSE(parsed.ok) << Joined(c.program, c.arguments);
        // The error is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(parsed.error, c.complaint) << Joined(c.program, c.arguments);
    }
}

TEST(CommandLine, TheLastOfTheFocusPauseSwitchesWinsOverTheSettingsFile) {
    struct Case {
        std::vector<std::string> arguments;
        // In the rows with a switch this is the opposite of the expected result, so a switch that
        // was ignored would show. The two rows without one expect the file's value to stand.
        bool fileSays;
        bool chosen;
    };
    const Case cases[] = {
        {{"--focus-pause"}, false, true},
        {{"--no-focus-pause"}, true, false},
        {{"--no-focus-pause", "--focus-pause"}, false, true},
        {{"--focus-pause", "--no-focus-pause"}, true, false},
        {{}, false, false},
        {{}, true, true},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(Program::Game, c.arguments);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        // Stands in for what the settings file holds; only focusPause matters to this check.
        PlayerChoices settings;
        settings.focusPause = c.fileSays;
        EXPECT_EQ(ChoosePlayerChoices(parsed.line, settings).focusPause, c.chosen)
            << Joined(Program::Game, c.arguments) << " over focus_pause = " << (c.fileSays ? "on" : "off");
    }
}

TEST(CommandLine, FilesAreListedWithTheOptionsThatNamedThem) {
    Parsed game = Parse(Program::Game, {"--replay=in.txt", "--seed", "3", "--record", "out.txt"});
    ASSERT_TRUE(game.ok) << game.error;
    // The seed names no file and adds no entry, and the two files keep their order on the command
    // line. This must hold before the entries are indexed below.
    ASSERT_EQ(game.line.files.size(), 2u);
    EXPECT_EQ(game.line.files[0].option, "--replay");
    EXPECT_EQ(game.line.files[0].path, "in.txt");
    // A replay is read and a recording is written, which is what the check further down pairs up.
    EXPECT_FALSE(game.line.files[0].output);
    EXPECT_EQ(game.line.files[1].option, "--record");
    EXPECT_TRUE(game.line.files[1].output);
    // The check asks about every output against every input, and names both.
    std::vector<std::pair<std::string, std::string>> asked;
    // A lambda without captures can still use a static local, so the list of questions is reached
    // through this pointer.
    static std::vector<std::pair<std::string, std::string>>* seen;
    // Assigned on each run rather than initialised, because a static's initialiser runs only once
    // and a repeated test has a new asked. The pointer is good only while this test runs.
    seen = &asked;
    std::string error;
    // The callback answers that the two paths are the same file, so the check has to refuse.
    EXPECT_FALSE(CheckOutputsAreNotInputs(game.line, [](const std::string& a, const std::string& b) {
        seen->push_back({a, b});
        return true;
    }, error));
    // One output and one input give exactly one question, with the output first although --replay
    // came first on the command line.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"out.txt", "in.txt"}}));
    EXPECT_NE(error.find("--record out.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("--replay in.txt"), std::string::npos) << error;
    // Here the output is named before the input, and the callback finds them different, so the
    // check passes.
    Parsed sim = Parse(Program::Sim, {"--trace", "t.txt", "--input", "i.txt"});
    ASSERT_TRUE(sim.ok) << sim.error;
    EXPECT_TRUE(CheckOutputsAreNotInputs(sim.line, [](const std::string&, const std::string&) { return false; }, error));
}

TEST(CommandLine, TheGamesHelpListsItsOwnOptionsOnly) {
    const std::string help = CommandLineHelp();
    // The placeholder after a name is part of the search, so the help must also show what kind of
    // value the option takes.
    for (const char* option : {"--window", "--seed S", "--scale N", "--mute", "--record FILE", "--frames N",
                               "--screenshot-at P1,P2,...", "--version", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The space in "-h " matters: "--help" contains "-h", and without the space the search would
    // find it there and fail.
    for (const char* option : {"--input", "--dump", "--passes", "--goal", "-h "})
        EXPECT_EQ(help.find(option), std::string::npos) << option;
}

}  // namespace
