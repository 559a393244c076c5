#include "program/session.h"

#include <algorithm>
#include <memory>

#include "game/chance.h"
#include "game/state.h"
#include "kit/kit.h"
#include "program/input_source.h"
#include "program/state_dump.h"

namespace {
// The session's input: the replay or the kit, recorded when asked.
struct SessionInput {
    explicit SessionInput(const SessionOptions& options) {
        if (options.replay) {
            base = std::make_unique<ReplayInput>(*options.replay);
        } else {
            base = std::make_unique<KitInput>(options.focusPause);
        }
        if (!options.recordFile.empty()) recording = std::make_unique<RecordingInput>(*base);
    }
    InputSource& Source() { return recording ? static_cast<InputSource&>(*recording) : *base; }

    std::unique_ptr<InputSource> base;
    std::unique_ptr<RecordingInput> recording;
};

// Saves the frame of a chosen pass before it is shown.
void SaveChosenFrame(const std::vector<int>& passes, int pass) {
    if (std::find(passes.begin(), passes.end(), pass) == passes.end()) return;
    std::string name = "shot-" + std::to_string(pass) + ".bmp";
    SaveScreenImage(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, name.c_str(), 0, 80, 1, -1);
}
}  // namespace

SessionResult RunSession(const SessionOptions& options) {
    SessionResult result;
    uint32_t seed = options.seed ? *options.seed
                    : options.replay && options.replay->seed ? *options.replay->seed
                                                              : HostClockSeed();
    SeedRandom(seed);
    SessionInput input(options);

    int started = StartUp(options.choice);
    if (started < 0) {
        result.exitCode = -1;
        return result;
    }
    if (options.replay && options.replay->bindings) game.keyBindings = *options.replay->bindings;
    const KeyBindings recordedBindings = game.keyBindings;

    if (started == 0) {
        int pass = 0;
        std::function<void()> frameDrawn;
        if (!options.screenshotPasses.empty())
            frameDrawn = [&options, &pass] { SaveChosenFrame(options.screenshotPasses, pass); };
        for (;; ++pass) {
            bool goOn = RunMainLoopPass(input.Source(), !options.fast, frameDrawn);
            if (goOn && options.passLimit && pass + 1 >= *options.passLimit) goOn = false;
            if (!goOn) {
                if (options.keepFinalState) result.finalState = DumpStateLine(pass);
                break;
            }
        }
    }
    KitEnd();
    if (input.recording &&
        !WriteReplay(options.recordFile, seed, recordedBindings, input.recording->Passes())) {
        result.error = "could not write the replay " + options.recordFile;
        result.exitCode = 1;
    }
    return result;
}
