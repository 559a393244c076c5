// hazelnook-bot --goal gameover|bad|true [--seed S] [--max-passes N] [--depth N] [--verbose] --out FILE
//
// Plays a whole game from the title (through a game over, or through year 4
// into the bad or the true ending) and back to the title, and writes the
// replay. Run it where key_config.ini is.
#include <chrono>
#include <cstdio>
#include <string>

#include "bot_player.h"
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
    if (auto exit = ReadCommandLineOrExit(Program::Bot, "hazelnook-bot", USAGE, argc, argv, line)) return *exit;
    if (line.bot.out.empty()) return Usage("--out FILE is needed");
    const uint32_t seed = line.seed.value_or(1);
    auto started = std::chrono::steady_clock::now();
    BotResult result = RunBot(line.bot, seed);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The bot's kit is still in place: the replay goes through its safe write.
    if (!WriteReplay(line.bot.out, seed, result.bindings, result.passes)) {
        std::fprintf(stderr, "hazelnook-bot: cannot write %s\n", line.bot.out.c_str());
        return 1;
    }
    std::printf("passes %zu, pairs %d, final score %d, ending scene %d, back at title %s, %.1f s\n",
                result.passes.size(), result.pairs, result.finalScore, result.endingScene,
                result.backAtTitle ? "yes" : "no", seconds);
    return result.backAtTitle ? 0 : 1;
}
