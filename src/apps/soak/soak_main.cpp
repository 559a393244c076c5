// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hazelnook-soak [--passes N] [--seed S] [--per-game N] [--player random|bot|mixed]
//                [--heap-slack-kb K] [--dir D] [--quiet]
//
// Plays the game headless for many passes, game after game, with random
// presses or a simple bot-like player, and checks after every pass that the
// pools are consistent (game/pool_check.h). Every game starts again
// from start-up with the next seed. The heap in use is sampled along the way
// and must stay flat once the first game has warmed up. Runs in a scratch
// folder of its own (or --dir) so that the best score it writes is its own.
// Prints one summary line; exit code 1 on the first inconsistency or when
// the heap grows.
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/input.h"
#include "game/pool_check.h"
#include "game/state.h"
#include "kit/backend.h"
#include "kit/files/output_places.h"
#include "kit/null/null_kit.h"
#include "program/input_source.h"
#include "program/command_line.h"
#include "program/game_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace {

// Bytes of heap in use (under AddressSanitizer: by the program, freed blocks
// waiting in its quarantine not counted).
long long HeapInUse() {
#ifdef SOAK_ASAN
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long long>(mallinfo2().uordblks);
#endif
}

long long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field));
    return -1;
}

// Holds the play keys, Z and the pad button at random, for random lengths;
// now and then pauses, and very rarely presses Escape (ending the game).
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : rng(seed * 2654435761u + 17) {}
    ReplayPass Next() {
        const KeyBindings& b = game.keyBindings;
        const int codes[] = {b.left, b.right, b.up, b.down, b.swap, KEY_Z};
        ReplayPass pass;
        for (int i = 0; i < 6; ++i) {
            held[i] = held[i] ? Chance(7, 8) : Chance(1, 10);
            if (held[i]) pass.keys.push_back(codes[i]);
        }
        if (Chance(1, 3000)) pass.keys.push_back(b.pause);
        padHeld = padHeld ? Chance(9, 10) : Chance(1, 400);
        pass.pad1 = padHeld;
        if (Chance(1, 3000000)) pass.keys.push_back(KEY_ESCAPE);
        return pass;
    }

private:
    bool Chance(unsigned in, unsigned of) { return rng() % of < in; }
    std::mt19937 rng;
    bool held[6] = {};
    bool padHeld = false;
};

// Plays like a person in a hurry: starts a play from the title (now and then
// reads the story first), steers each pair to a column and drops it, turns
// pages and ending screens, and now and then pauses for a while.
class BotPlayer {
public:
    explicit BotPlayer(uint32_t seed) : rng(seed * 40503u + 5) { wantStory = rng() % 4 == 0; }
    ReplayPass Next() {
        const KeyBindings& b = game.keyBindings;
        ReplayPass pass;
        ++tick;
        auto tap = [&](int code) {
            if (tick % 2 == 0) pass.keys.push_back(code);
        };
        if (game.paused) {
            if (--pauseLeft <= 0) tap(b.pause);
            return pass;
        }
        switch (game.scene) {
        case SCENE_TITLE:
            if (wantStory && game.titleMenu.itemY == TitleMenu{}.itemY) pass.keys.push_back(b.down);
            else tap(KEY_Z);
            break;
        case SCENE_PLAY:
            if (game.playOver) {
                if (tick % 30 == 0) pass.keys.push_back(KEY_Z);
                break;
            }
            Steer(pass, tap);
            if (rng() % 40000 == 0) {
                pauseLeft = 30 + static_cast<int>(rng() % 600);
                pass.keys.push_back(b.pause);
            }
            break;
        default:  // the story, the start of a play, the endings
            if (tick % 30 == 0) pass.keys.push_back(KEY_Z);
            break;
        }
        return pass;
    }

private:
    template <typename Tap>
    void Steer(ReplayPass& pass, Tap tap) {
        const KeyBindings& b = game.keyBindings;
        const CBlock* steered = nullptr;
        for (int i = 0; i < objectListCount; ++i) {
            const CBlock* o = objectList[i];
            if (o->active && o->state == STATE_CONTROLLED && (!steered || o->x < steered->x)) steered = o;
        }
        if (!steered) return;
        if (game.piecesSpawned != pair) {
            // The two neighbouring columns holding the fewest pieces (now and
            // then any two), so that plays last into the later years.
            pair = game.piecesSpawned;
            int height[COLUMN_COUNT] = {};
            for (int i = 0; i < objectListCount; ++i) {
                const CBlock* o = objectList[i];
                if (o->active && o->state != STATE_CONTROLLED) ++height[std::clamp(ColumnOf(*o), 0, COLUMN_COUNT - 1)];
            }
            target = static_cast<int>(rng() % (COLUMN_COUNT - 1));
            if (rng() % 8 != 0)
                for (int c = 0; c < COLUMN_COUNT - 1; ++c)
                    if (height[c] + height[c + 1] < height[target] + height[target + 1]) target = c;
            swapWanted = rng() % 3 == 0;
        }
        int column = ColumnOf(*steered);
        if (swapWanted) {
            tap(b.swap);
            if (tick % 2 == 0) swapWanted = false;
        } else if (column < target) {
            tap(b.right);
        } else if (column > target) {
            tap(b.left);
        } else {
            pass.keys.push_back(b.down);
        }
    }

    static int ColumnOf(const CBlock& o) {
        return static_cast<int>((o.x - FIRST_COLUMN_X + COLUMN_WIDTH / 2) / COLUMN_WIDTH);
    }

    std::mt19937 rng;
    long long tick = 0;
    int pair = -1, target = 0;
    bool swapWanted = false, wantStory = false;
    int pauseLeft = 0;
};

const char USAGE[] = "usage: hazelnook-soak [--passes N] [--seed S] [--per-game N] [--player random|bot|mixed] "
                     "[--heap-slack-kb K] [--dir D] [--quiet]\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "hazelnook-soak: %s\n%s", problem.c_str(), USAGE);
    return 2;
}

const char DEFAULT_KEY_CONFIG[] =
    "Hazelnook key configuration\nKEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\n"
    "KEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\n";

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (auto exit = ReadCommandLineOrExit(Program::Soak, "hazelnook-soak", USAGE, argc, argv, line,
                                          SameExistingFile))
        return *exit;
    SoakOptions& o = line.soak;
    const uint32_t firstSeed = line.seed.value_or(1);
    const auto passes = static_cast<unsigned long long>(o.passes);

    std::string scratch;
    if (o.dir.empty()) {
        char pattern[] = "/tmp/hazelnook-soak-XXXXXX";
        if (!mkdtemp(pattern)) return Usage("cannot make a scratch folder");
        scratch = o.dir = pattern;
    }
    if (chdir(o.dir.c_str()) != 0) return Usage(("cannot enter " + o.dir).c_str());
    if (!std::filesystem::exists("key_config.ini")) std::ofstream("key_config.ini") << DEFAULT_KEY_CONFIG;

    unsigned long long done = 0, games = 0, playsStarted = 0, gameOvers = 0, endings = 0, maxScore = 0;
    long long heapWarm = -1, heapPeakAfterWarm = 0;
    std::string failure;
    uint32_t seed = firstSeed;
    while (done < passes && failure.empty()) {
        SoakPlayer kind = o.player != SoakPlayer::Mixed ? o.player
                          : games % 2 == 0               ? SoakPlayer::Bot
                                                         : SoakPlayer::Random;
        RandomPlayer randomPlayer(seed);
        BotPlayer botPlayer(seed);
        ResetGameState();
        NullKit kit;
        SetKitBackend(&kit);
        HeldInput input;
        auto holdNext = [&] { input.Hold(kind == SoakPlayer::Bot ? botPlayer.Next() : randomPlayer.Next()); };
        GameRun run;
        run.seed = seed;
        run.input = &input;
        run.passLimit = std::min(o.perGame, static_cast<long long>(passes - done));
        int previousScene = 0;
        bool previousOver = false;
        run.started = [&] {
            previousScene = game.scene;
            holdNext();
        };
        run.passDone = [&](long long n) {
            ++done;
            std::string problem = soak::CheckPools();
            if (!problem.empty()) {
                failure = "seed " + std::to_string(seed) + ", pass " + std::to_string(n) + ": " + problem;
                return false;
            }
            if (game.scene == SCENE_PLAY_START && previousScene != SCENE_PLAY_START) ++playsStarted;
            if ((game.scene == SCENE_BAD_ENDING || game.scene == SCENE_TRUE_ENDING) && previousScene != game.scene)
                ++endings;
            if (game.playOver && !previousOver) ++gameOvers;
            previousScene = game.scene;
            previousOver = game.playOver;
            maxScore = std::max<unsigned long long>(maxScore, static_cast<unsigned long long>(std::max(game.score, 0)));
            if (done % 20000 == 0) {
                long long heap = HeapInUse();
                // Warm once the first game has run a while (pools, lists and
                // caches at their working size).
                if (heapWarm < 0 && done >= std::min<unsigned long long>(passes / 5, 100000)) heapWarm = heap;
                else if (heapWarm >= 0) heapPeakAfterWarm = std::max(heapPeakAfterWarm, heap);
                if (heapWarm >= 0 && heap - heapWarm > o.heapSlackKb * 1024)
                    failure = "heap grew from " + std::to_string(heapWarm / 1024) + " KB to " +
                              std::to_string(heap / 1024) + " KB by pass " + std::to_string(done);
                if (!o.quiet)
                    std::fprintf(stderr, "soak: %llu passes, %llu games, heap %lld KB, rss %lld KB\n", done,
                                 games + 1, heap / 1024, StatusKb("VmRSS:"));
            }
            if (!failure.empty()) return false;
            holdNext();
            return true;
        };
        if (RunGame(run).startUp != 0) {
            failure = "start-up failed";
            break;
        }
        KitEnd();
        SetKitBackend(nullptr);
        ++games;
        ++seed;
    }

    std::printf("{\"passes\":%llu,\"games\":%llu,\"firstSeed\":%u,\"lastSeed\":%u,\"playsStarted\":%llu,"
                "\"playOvers\":%llu,\"endings\":%llu,\"maxScore\":%llu,\"heapWarmKb\":%lld,"
                "\"heapPeakAfterWarmKb\":%lld,\"peakRssKb\":%lld,\"ok\":%s}\n",
                done, games, firstSeed, seed - 1, playsStarted, gameOvers, endings, maxScore,
                heapWarm < 0 ? -1 : heapWarm / 1024, heapPeakAfterWarm / 1024, StatusKb("VmHWM:"),
                failure.empty() ? "true" : "false");
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "hazelnook-soak: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
