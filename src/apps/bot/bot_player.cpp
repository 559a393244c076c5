// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bot_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "game/state.h"
#include "kit/backend.h"
#include "kit/null/null_kit.h"
#include "program/input_source.h"
#include "program/game_run.h"
#include "program/main_loop.h"

namespace {

// Factors for Evaluate: score and pureIce raise a board's value, the others lower it. nut and
// mixedIce start at 0, so those two terms count for nothing until the environment sets them.
struct BotWeights {
    double score = 1, height = 3000, bumps = 1500, squirrel = 5000, nut = 0, tall = 60000;
    int safeHeight = 6;
    double pureIce = 800, mixedIce = 0;
};

// Everything that decides the game's future, chance included.
using Snapshot = GameState;

// Plays the real game through the hooks of RunGame and looks ahead on that same global state:
// Search saves game, runs real main loop passes on it and copies the saved state back. What lives
// outside GameState, such as input, is not put back by this and has to be set again afterwards.
class Bot {
public:
    Bot(const BotOptions& options, uint32_t seed) : options(options), seed(seed) {
        // Tuning: HAZELNOOK_BOT_WEIGHTS="score,height,bumps,squirrel,nut,tall,safeHeight,pureIce,mixedIce".
        if (const char* text = std::getenv("HAZELNOOK_BOT_WEIGHTS")) {
            BotWeights& w = weights;
            // Reading stops at the first field that does not parse, and the rest keep their
            // defaults: "1,2000" changes score and height alone.
            std::sscanf(text, "%lf,%lf,%lf,%lf,%lf,%lf,%d,%lf,%lf", &w.score, &w.height, &w.bumps, &w.squirrel, &w.nut,
                        &w.tall, &w.safeHeight, &w.pureIce, &w.mixedIce);
        }
    }
    BotResult Run();

private:
    // Where the pair in play should go. The pieces are borrowed pointers; a piece counts as the
    // planned one just while its serial still matches, so an object used again for a later piece
    // is not steered by an old plan.
    struct Plan {
        const CBlock* pieces[2] = {nullptr, nullptr};
        int serials[2] = {-1, -1};
        int targetColumn = 0;
        bool swap = false;
        bool swapped = false;
        bool active = false;
    };

    ReplayPass Decide();
    ReplayPass PlayInput(Plan& plan, const ReplayPass& previous);
    void ChoosePlan();
    bool BoardIsQuiet() const;
    Plan CurrentPair() const;
    double Search(int depth, int scoreBefore, ReplayPass previousInput, Plan* chosen);
    double Evaluate(int scoreBefore) const;
    bool PlanPiecesStillSteered(const Plan& plan) const;
    // Advances the global game by one pass without recording it; Search uses it for trials.
    void Step(const ReplayPass& pass) {
        input.Hold(pass);
        RunMainLoopPass(input, false);
    }
    void Save(Snapshot& s) const { s = game; }
    void Restore(const Snapshot& s) { game = s; }
    // Once this is false, Decide presses nothing during play and the pieces pile up to a game
    // over. The true ending needs both year 4 and 5000000 points before the bot lets go.
    bool WantsToPlayOn() const {
        switch (options.goal) {
            case BotGoal::GameOver: return false;
            case BotGoal::BadEnding: return game.year < 4;
            case BotGoal::TrueEnding: return game.year < 4 || game.score < 5000000;
        }
        return false;
    }
    // A code outside 1 to 255 gives an empty pass.
    static ReplayPass Press(int code) {
        ReplayPass pass;
        if (code > 0 && code < 256) pass.keys.push_back(code);
        return pass;
    }

    BotOptions options;
    uint32_t seed;
    BotWeights weights;
    NullKit kit;
    // Shared by the real run and the trial passes, so a search leaves its last trial keys held
    // here.
    HeldInput input;
    Plan plan;
    ReplayPass last;
    int passIndex = 0;
    BotResult result;
};

// One steered piece is enough: when half of a pair has landed, the plan still holds for the other
// half.
bool Bot::PlanPiecesStillSteered(const Plan& p) const {
    for (int i = 0; i < 2; ++i) {
        const CBlock* piece = p.pieces[i];
        if (piece && piece->active && piece->serial == p.serials[i] && piece->state == STATE_CONTROLLED) return true;
    }
    return false;
}

// Nothing on the board is falling, walking or being crushed.
bool Bot::BoardIsQuiet() const {
    // Steered pieces are passed over, or the board could not be quiet while a pair is in play.
    for (int i = 0; i < objectListCount; ++i) {
        const CBlock& o = *objectList[i];
        if (!o.active || o.state == STATE_CONTROLLED) continue;
        if (o.falling || o.state != STATE_REST) return false;
    }
    return true;
}

// Keys for this pass that carry the plan out: swap first, then move one
// column per press (a key has to be up for a pass between two presses), then
// drop fast.
ReplayPass Bot::PlayInput(Plan& p, const ReplayPass& previous) {
    const KeyBindings& keys = game.keyBindings;
    const CBlock* steered[2];
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        const CBlock* piece = p.pieces[i];
        if (piece && piece->active && piece->serial == p.serials[i] && piece->state == STATE_CONTROLLED)
            steered[count++] = piece;
    }
    if (count == 0) return {};
    auto held = [&](int code) {
        for (int k : previous.keys)
            if (k == code) return true;
        return false;
    };
    const CBlock* left = steered[0];
    // At equal x the second piece counts as the left one.
    if (count == 2 && steered[1]->x <= steered[0]->x) left = steered[1];
    if (count == 2 && p.swap && !p.swapped) {
        if (held(keys.swap)) return {};
        // Marked in the plan itself, so the swap is pressed once and later passes go on to the
        // sideways moves.
        p.swapped = true;
        return Press(keys.swap);
    }
    // Rounds to the nearest column, so a piece between two columns already counts for the closer
    // one.
    int column = static_cast<int>(std::lround((left->x - FIRST_COLUMN_X) / COLUMN_WIDTH));
    int target = p.targetColumn;
    // The plan's column is that of the left piece. If just pieces[1] is still steered, it aims one
    // further right: target 2 becomes 3, as long as that column exists.
    if (count == 1 && p.targetColumn < COLUMN_COUNT - 1 && left == p.pieces[1]) target = p.targetColumn + 1;
    // y grows downwards. From 300 on the sideways moves are given up, and the piece drops wherever
    // it is.
    if (column != target && left->y < 300) {
        int code = column < target ? keys.right : keys.left;
        if (held(code)) return {};
        return Press(code);
    }
    // In place: let the squirrels finish their work before dropping.
    // Aiming low (the bad ending), also wait for the combo to run out.
    bool ready = BoardIsQuiet() && (options.goal != BotGoal::BadEnding || game.comboGauge == 0);
    return ready ? Press(keys.down) : ReplayPass{};
}

double Bot::Evaluate(int scoreBefore) const {
    // Far below ordinary boards, yet above the minus infinity Search starts from, so a plan is
    // still chosen when every placement loses.
    if (game.playOver) return -1e15;
    int height[COLUMN_COUNT] = {};
    int iceInRow[12] = {};
    int otherInRow[12] = {};
    int squirrels = 0, nuts = 0;
    for (int i = 0; i < objectListCount; ++i) {
        const CBlock& o = *objectList[i];
        if (!o.active || o.state == STATE_CONTROLLED) continue;
        int column = static_cast<int>(std::lround((o.x - FIRST_COLUMN_X) / COLUMN_WIDTH));
        int row = static_cast<int>(std::lround((FLOOR_Y - o.y) / ROW_HEIGHT));
        // Keeps the indexes within height and the twelve rows; pieces outside the board do not
        // count.
        if (column < 0 || column >= COLUMN_COUNT || row < 0 || row > 11) continue;
        // The topmost piece sets the height, gaps below it included: a lone piece in row 4 gives
        // 5.
        height[column] = std::max(height[column], row + 1);
        if (IsIceKind(o.kind)) ++iceInRow[row];
        else ++otherInRow[row];
        if (IsSquirrelKind(o.kind)) ++squirrels;
        if (o.kind == KIND_NUT) ++nuts;
    }
    const BotWeights& w = weights;
    double value = w.score * (game.score - scoreBefore);
    int maxHeight = 0, sum = 0, bumps = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        maxHeight = std::max(maxHeight, height[c]);
        sum += height[c];
        if (c > 0) bumps += std::abs(height[c] - height[c - 1]);
    }
    // Two neighbouring columns of heights 3 and 5 cost 8 * 3000 for height and 2 * 1500 for the
    // step between them, with the default weights.
    value -= w.height * sum + w.bumps * bumps + w.squirrel * squirrels + w.nut * nuts;
    // Grows with the square: with a safe height of 6, a column of 7 costs 60000 and one of 8 costs
    // 240000.
    if (maxHeight > w.safeHeight) value -= w.tall * (maxHeight - w.safeHeight) * (maxHeight - w.safeHeight);
    for (int row = 0; row < 12; ++row) {
        // Squaring rewards ice gathered in one row: three in a row without other pieces give 800 *
        // 9 = 7200, but spread over three such rows just 2400.
        if (otherInRow[row] == 0) value += w.pureIce * iceInRow[row] * iceInRow[row];
        else value -= w.mixedIce * iceInRow[row] * otherInRow[row];
    }
    return value;
}

// The steered pieces of the pair now in play, left one first.
Bot::Plan Bot::CurrentPair() const {
    Plan base;
    int found = 0;
    for (int i = 0; i < objectListCount && found < 2; ++i) {
        const CBlock* o = objectList[i];
        if (o->active && o->state == STATE_CONTROLLED) {
            base.pieces[found] = o;
            base.serials[found] = o->serial;
            ++found;
        }
    }
    base.active = found > 0;
    // PlayInput counts on this order; the serials must change places with their pieces.
    if (found == 2 && base.pieces[1]->x < base.pieces[0]->x) {
        std::swap(base.pieces[0], base.pieces[1]);
        std::swap(base.serials[0], base.serials[1]);
    }
    return base;
}

// Best value reachable by placing the next `depth` pairs; the plan for the
// first of them goes to chosen.
double Bot::Search(int depth, int scoreBefore, ReplayPass previousInput, Plan* chosen) {
    Plan base = CurrentPair();
    // The end of a branch: let the board settle without keys, then judge it. This leaves the game
    // advanced, and the caller's loop restores it.
    if (!base.active || game.playOver || depth == 0) {
        int quiet = 0;
        // Three quiet passes in a row are asked for, so a short pause between two falls is not
        // taken for the end; 400 passes is the limit.
        for (int settle = 0; settle < 400 && quiet < 3 && !game.playOver; ++settle) {
            Step({});
            quiet = BoardIsQuiet() ? quiet + 1 : 0;
        }
        return Evaluate(scoreBefore);
    }
    auto start = std::make_unique<Snapshot>();
    Save(*start);
    double best = -std::numeric_limits<double>::infinity();
    bool pair = base.pieces[1] != nullptr;
    // Swapping two pieces of the same kind leads to the same board, so those trials are left out.
    bool kindsDiffer = pair && base.pieces[0]->kind != base.pieces[1]->kind;
    for (int swap = 0; swap <= (kindsDiffer ? 1 : 0); ++swap) {
        // A pair needs a column to the right of its left piece, hence one position fewer than for
        // a single piece.
        for (int column = 0; column < (pair ? COLUMN_COUNT - 1 : COLUMN_COUNT); ++column) {
            Plan trial = base;
            trial.swap = swap;
            trial.targetColumn = column;
            // PlayInput marks the trial as swapped while playing it. The copy taken before that is
            // what the caller gets, so the real pass still presses swap.
            const Plan untried = trial;
            ReplayPass previous = previousInput;
            int passes = 0;
            // The limit of 1200 passes ends a trial whose pieces do not land.
            while (PlanPiecesStillSteered(trial) && passes < 1200 && !game.playOver) {
                previous = PlayInput(trial, previous);
                Step(previous);
                ++passes;
            }
            double value = Search(depth - 1, scoreBefore, previous, nullptr);
            // Equal values keep the earlier trial: unswapped first, then the leftmost column.
            if (value > best) {
                best = value;
                if (chosen) *chosen = untried;
            }
            Restore(*start);
        }
    }
    return best;
}

void Bot::ChoosePlan() {
    Plan chosen = CurrentPair();
    // The last real input goes in, so the first trial pass knows which keys are still down, just
    // as the real one will.
    Search(options.depth, game.score, last, &chosen);
    plan = chosen;
}

ReplayPass Bot::Decide() {
    switch (game.scene) {
        case SCENE_TITLE:
            // After a game the title gets no keys, so that Run can see it stay and stop.
            if (result.pairs > 0 || game.playOver) return {};
            // Choose the first item a little after the title appears.
            return passIndex == 30 ? Press(44) : ReplayPass{};
        case SCENE_PLAY:
            if (game.playOver || !WantsToPlayOn()) return {};
            // A plan is kept until its pieces are no longer steered, so the costly search runs
            // once per pair. Between pairs nothing is pressed.
            if (!PlanPiecesStillSteered(plan)) {
                plan.active = false;
                bool anySteered = false;
                for (int i = 0; i < objectListCount; ++i)
                    anySteered |= objectList[i]->active && objectList[i]->state == STATE_CONTROLLED;
                if (!anySteered) return {};
                ChoosePlan();
                ++result.pairs;
                if (options.verbose && result.pairs % 20 == 0)
                    std::fprintf(stderr, "pair %d: year %d month %d score %d\n", result.pairs, game.year, game.month,
                                 game.score);
            }
            return PlayInput(plan, last);
        case SCENE_BAD_ENDING:
        case SCENE_TRUE_ENDING:
            result.endingScene = game.scene;
            // Turn a page once it has been shown for a second (the staff roll for ten),
            // so that a viewer of the replay can read along.
            {
                // pageStep can go past the last fade counter; the last one then serves.
                int shown = game.pageFade[std::min(game.pageStep, PAGE_FADE_COUNT - 1)];
                int wanted = game.scene == SCENE_TRUE_ENDING && game.pageStep == 25 ? 3000 : 300;
                bool heldLast = !last.keys.empty();
                return shown >= wanted && !heldLast ? Press(44) : ReplayPass{};
            }
        default:
            return {};
    }
}

// Decides the first input when the game has started and each later one when the pass before is
// done. The passes are recorded as they were really played, without the trials.
BotResult Bot::Run() {
    SetKitBackend(&kit);
    GameRun run;
    run.seed = seed;
    run.input = &input;
    run.passLimit = options.maxPasses;
    // Each pass's input is chosen before it runs, from the state the last one left.
    ReplayPass chosen;
    auto choose = [&] {
        chosen = Decide();
        // Must follow Decide, whose search may have left trial keys in input.
        input.Hold(chosen);
    };
    run.started = [&] {
        result.bindings = game.keyBindings;
        choose();
    };
    bool leftTitle = false;
    run.passDone = [&](long long pass) {
        last = chosen;
        result.passes.push_back(chosen);
        if (game.scene != SCENE_TITLE) leftTitle = true;
        // The game also begins at the title, so being there counts as the end just after another
        // scene was seen, and after more than 60 frames.
        if (leftTitle && game.scene == SCENE_TITLE && game.sceneFrame > 60) {
            result.backAtTitle = true;
            return false;
        }
        passIndex = static_cast<int>(pass) + 1;
        // Passes count from 0: with a limit of 500, the run stops after pass 499.
        if (passIndex >= options.maxPasses) return false;
        choose();
        return true;
    };
    RunGame(run);
    // Escape ends the playback where the bot stopped.
    result.passes.push_back(Press(1));
    result.finalScore = game.score;
    return result;
}

}  // namespace

BotResult RunBot(const BotOptions& options, uint32_t seed) {
    // Kept after the call because Run leaves the bot's own kit installed as the backend; it is
    // freed when the next bot is made.
    static Bot* bot = nullptr;
    delete bot;
    bot = new Bot(options, seed);
    return bot->Run();
}
