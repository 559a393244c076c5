// hazelnook-bot --goal gameover|bad|true [--seed S] [--max-passes N] [--verbose] --out FILE
//
// Plays a whole game from the title (through a game over, or through year 4
// into the bad or the true ending) and back to the title, and writes the
// replay. Run it where key_config.ini is.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bot_player.h"
#include "program/replay.h"
#include "program/version.h"

int main(int argc, char** argv) {
    BotOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hazelnook-bot: missing value after %s\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--version") {
            std::fputs(VersionLine("hazelnook-bot").c_str(), stdout);
            return 0;
        }
        if (arg == "--goal") {
            std::string goal = value();
            if (goal == "gameover") options.goal = BotGoal::GameOver;
            else if (goal == "bad") options.goal = BotGoal::BadEnding;
            else if (goal == "true") options.goal = BotGoal::TrueEnding;
            else {
                std::fprintf(stderr, "hazelnook-bot: --goal takes gameover, bad or true\n");
                return 2;
            }
        } else if (arg == "--seed") {
            options.seed = static_cast<uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        } else if (arg == "--max-passes") {
            options.maxPasses = std::atoi(value().c_str());
        } else if (arg == "--depth") {
            options.depth = std::atoi(value().c_str());
        } else if (arg == "--out") {
            out = value();
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            std::fprintf(stderr, "usage: hazelnook-bot --goal gameover|bad|true [--seed S] [--max-passes N] "
                                 "[--verbose] --out FILE\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "hazelnook-bot: --out FILE is needed\n");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    BotResult result = RunBot(options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The bot's kit is still in place: the replay goes through its safe write.
    if (!WriteReplay(out, options.seed, result.bindings, result.passes)) {
        std::fprintf(stderr, "hazelnook-bot: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("passes %zu, pairs %d, final score %d, ending scene %d, back at title %s, %.1f s\n",
                result.passes.size(), result.pairs, result.finalScore, result.endingScene,
                result.backAtTitle ? "yes" : "no", seconds);
    return result.backAtTitle ? 0 : 1;
}
