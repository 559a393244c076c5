/*
 * Runs the game from seeding to shutdown with optional playback, recording, screenshots and a
 * final state line. RunSession sets the file-level variables and installs plain functions as input
 * source and frame hook; those functions reach the session through the variables, so one session
 * can run at a time. Each input read takes the next pass of the script or appends a line to the
 * recording, or both. The recording stays in memory and is written after the loop has ended.
 */
#include "frame/session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "frame/game_state.h"
#include "frame/input.h"
#include "frame/state_dump.h"
#include "kit/kit.h"

namespace {
// The input source hooks are plain functions: the session keeps its state here.
const ReplayScript* playback = nullptr;
// Counts input reads, while passIndex counts passes of the main loop.
int playbackPass = 0;
std::vector<std::string>* recording = nullptr;
const std::vector<int>* screenshotPasses = nullptr;
// Goes up after a pass has returned, so the frame hook sees the number of the pass being drawn,
// starting at 0.
int passIndex = 0;

// Saves the frame of a chosen pass before it is shown.
void SaveChosenFrame() {
    if (std::find(screenshotPasses->begin(), screenshotPasses->end(), passIndex) == screenshotPasses->end()) return;
    std::string name = "shot-" + std::to_string(passIndex) + ".bmp";
    SaveScreenImage(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, name.c_str(), 0, 80, 1, -1);
}

void KeyboardAndPad(unsigned char* keys, int* pad) { ReadKeyboardAndPad(keys, pad); }

// The recorded input of the next pass; Escape on the real keyboard still quits.
void ReplayInput(unsigned char* keys, int* pad) {
    unsigned char real[KEY_COUNT];
    GetKeyStates(real);
    std::memset(keys, 0, KEY_COUNT);
    *pad = 0;
    // Past the end of the script the game runs on with nothing held.
    if (playbackPass < static_cast<int>(playback->passes.size())) {
        const ReplayPass& pass = playback->passes[playbackPass];
        for (int code : pass.keys) keys[code] = 1;
        if (pass.pad1) *pad = PAD_INPUT_1;
    }
    if (real[KEY_ESCAPE]) keys[KEY_ESCAPE] = 1;
    ++playbackPass;
}

void RecordedInput(unsigned char* keys, int* pad) {
    if (playback) {
        ReplayInput(keys, pad);
    } else {
        KeyboardAndPad(keys, pad);
    }
    // Logged after the input is complete, so a real Escape pressed during playback goes into the
    // new recording too.
    recording->push_back(ReplayPassLine(keys, *pad));
}

bool WriteRecording(const std::string& fileName, uint32_t seed, const KeyBindings& bindings,
                    const std::vector<std::string>& lines) {
    std::string text = ReplayHeader(seed, bindings) + "\n";
    for (const std::string& line : lines) text += line + "\n";
    return HostWriteFile(fileName.c_str(), text.data(), static_cast<int>(text.size()));
}

uint32_t ClockSeed() {
    // The cast keeps the low 32 bits of the two mixed clock counts.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

int RunSession(const SessionOptions& options) {
    // An explicit seed wins over the one in the replay header, and the clock is the last resort.
    // The chosen seed is kept for the header of the recording.
    uint32_t seed = options.seed ? *options.seed
                    : options.replay && options.replay->seed ? *options.replay->seed
                                                              : ClockSeed();
    // Seeded before StartUp, so random numbers drawn there repeat as well.
    SeedRandom(seed);
    std::vector<std::string> lines;
    playback = options.replay;
    playbackPass = 0;
    recording = options.recordFile.empty() ? nullptr : &lines;
    // RecordedInput handles playback itself, so it comes first when both are wanted.
    if (recording) SetInputSource(RecordedInput);
    else if (playback) SetInputSource(ReplayInput);

    int started = StartUp(options.choice);
    if (started < 0) return -1;
    // Set after StartUp, so nothing stored there during start-up can replace the replay's keys.
    if (options.replay && options.replay->bindings) game.keyBindings = *options.replay->bindings;
    // A copy from before the first pass: the header must hold the keys the run began with, even if
    // they change later.
    KeyBindings recordedBindings = game.keyBindings;

    screenshotPasses = &options.screenshotPasses;
    if (!options.screenshotPasses.empty()) SetFrameDrawnHook(SaveChosenFrame);
    if (started == 0) {
        for (passIndex = 0;; ++passIndex) {
            if (!RunMainLoopPass(!options.fast)) {
                if (options.printFinal) std::printf("%s\n", DumpStateLine(passIndex).c_str());
                break;
            }
        }
    }
    KitEnd();
    // ReplayInput and RecordedInput use playback and recording, so the source is removed before
    // these are cleared.
    SetInputSource(nullptr);
    SetFrameDrawnHook(nullptr);
    int exitCode = 0;
    if (recording && !WriteRecording(options.recordFile, seed, recordedBindings, lines)) {
        std::fprintf(stderr, "hazelnook: could not write the replay %s\n", options.recordFile.c_str());
        exitCode = 1;
    }
    recording = nullptr;
    playback = nullptr;
    std::fflush(stdout);
    return exitCode;
}
