// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hazelnook-bot --goal gameover|bad|true [--seed S] [--max-passes N] [--depth N] [--verbose] --out FILE
//
// Plays a whole game from the title (through a game over, or through year 4
// into the bad or the true ending) and back to the title, and writes the
// replay. Run it where key_config.ini is.
#include <chrono>
#include <cstdio>
#include <string>

#include "bot_player.h"
#include "kit/files/loose_files.h"
#include "kit/files/output_places.h"
#include "program/command_line.h"
#include "program/replay.h"

namespace {
const char USAGE[] =
    "usage: hazelnook-bot --goal gameover|bad|true [--seed S] [--max-passes N] [--depth N] [--verbose] --out FILE\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "hazelnook-bot: %s\n%s", problem.c_str(), USAGE);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (auto exit = ReadCommandLineOrExit(Program::Bot, "hazelnook-bot", USAGE, argc, argv, line,
                                          SameExistingFile))
        return *exit;
    if (line.bot.out.empty()) return Usage("--out FILE is needed");
    // Known before the game is played out, not after.
    OutputPlace out = FindOutputPlace(line.bot.out);
    if (out.kind == OutputKind::Refused) {
        std::fprintf(stderr, "hazelnook-bot: cannot write %s: %s\n", line.bot.out.c_str(), out.problem.c_str());
        return 2;
    }
    const uint32_t seed = line.seed.value_or(1);
    auto started = std::chrono::steady_clock::now();
    BotResult result = RunBot(line.bot, seed);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Through the safe write, with its reason when it fails.
    const std::string replay = ReplayText(seed, result.bindings, result.passes);
    std::string reason;
    if (!WriteLooseFileSafely(line.bot.out.c_str(), replay.data(), static_cast<int>(replay.size()), &reason)) {
        std::fprintf(stderr, "hazelnook-bot: cannot write %s: %s\n", line.bot.out.c_str(), reason.c_str());
        return 1;
    }
    std::printf("passes %zu, pairs %d, final score %d, ending scene %d, back at title %s, %.1f s\n",
                result.passes.size(), result.pairs, result.finalScore, result.endingScene,
                result.backAtTitle ? "yes" : "no", seconds);
    return result.backAtTitle ? 0 : 1;
}
