// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/session.h"

#include <algorithm>
#include <memory>

#include "game/state.h"
#include "kit/kit.h"
#include "program/game_run.h"
#include "program/input_source.h"
#include "program/state_dump.h"

namespace {
// The session's input: the replay or the kit, recorded when asked.
struct SessionInput {
    SessionInput(const SessionOptions& options, ReplayRecorder* recorder) {
        if (options.replayFile) {
            base = replay = new ReplayInput(*options.replayFile);
        } else if (options.replay) {
            base = replay = new ReplayInput(*options.replay);
        } else {
            base = new KitInput(options.choices.focusPause);
        }
        owned.reset(base);
        if (recorder) recording = std::make_unique<RecordingInput>(*base, *recorder);
    }
    InputSource& Source() { return recording ? static_cast<InputSource&>(*recording) : *base; }
    // A replay played to its end ends the session.
    bool ReplayOver() const { return replay && replay->Finished(); }

    InputSource* base = nullptr;
    ReplayInput* replay = nullptr;
    std::unique_ptr<InputSource> owned;
    std::unique_ptr<RecordingInput> recording;
};

const ReplayHeading* HeadingOf(const SessionOptions& options) {
    if (options.replayFile) return &options.replayFile->Heading();
    return options.replay;
}

// Saves the frame of a chosen pass before it is shown.
void SaveChosenFrame(const std::vector<int>& passes, int pass) {
    if (std::find(passes.begin(), passes.end(), pass) == passes.end()) return;
    std::string name = "shot-" + std::to_string(pass) + ".bmp";
    SaveScreenImage(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, name.c_str(), 0, 80, 1, -1);
}
}  // namespace

SessionOptions SessionOptionsOf(const CommandLine& line, const PlayerChoices& choices) {
    SessionOptions options;
    options.choices = choices;
    options.seed = line.seed;
    options.recordFile = line.recordFile;
    options.fast = line.fast;
    options.screenshotPasses = line.screenshotPasses;
    options.passLimit = line.frames;
    options.keepFinalState = line.printFinal;
    return options;
}

SessionResult RunSession(const SessionOptions& options) {
    SessionResult result;
    const ReplayHeading* heading = HeadingOf(options);
    GameRun run;
    run.seed = options.seed ? *options.seed : heading && heading->seed ? *heading->seed : HostClockSeed();
    // The recording's place is made ready before anything starts, so that a
    // place it cannot be written to is known at once; an old file there is
    // replaced only when the start has succeeded (Begin).
    std::unique_ptr<ReplayRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = std::make_unique<ReplayRecorder>();
        if (!recorder->Create(options.recordFile, result.error)) {
            result.exitCode = 2;
            return result;
        }
    }
    SessionInput input(options, recorder.get());

    run.start = options.choices.start;
    if (heading) run.bindings = heading->bindings;
    run.input = &input.Source();
    run.pacing = !options.fast;
    run.passLimit = options.passLimit;
    if (recorder) run.started = [&] { recorder->Begin(run.seed, game.keyBindings); };
    long long pass = 0;  // the pass about to run
    if (!options.screenshotPasses.empty())
        run.frameDrawn = [&] { SaveChosenFrame(options.screenshotPasses, static_cast<int>(pass)); };
    run.passDone = [&](long long done) {
        pass = done + 1;
        return !input.ReplayOver();
    };
    GameRunEnd end = RunGame(run);
    if (end.startUp < 0) {
        result.exitCode = -1;
        return result;
    }
    if (options.keepFinalState && end.passes > 0) result.finalState = DumpStateLine(static_cast<int>(end.passes - 1));
    KitEnd();
    if (recorder && !recorder->Finish(result.error)) result.exitCode = 1;
    return result;
}
