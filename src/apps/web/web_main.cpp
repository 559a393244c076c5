// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in a web page: the page (web/) calls these exports. It writes the
// session's options into the options buffer, calls hazelnook_start once the
// data tree is in its file system, then hazelnook_pass for every pass its
// clock has due (the page keeps the 60 frame slots a second; the module
// never waits). The session is the game's own, taken one pass at a time:
// the same start-up, input sources, recording and state dump as the
// desktop's RunSession.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/chance.h"
#include "game/state.h"
#include "kit/kit.h"
#include "kit/web/web_kit.h"
#include "program/input_source.h"
#include "program/main_loop.h"
#include "program/replay.h"
#include "program/state_dump.h"

#define EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {
// The page's options, one "name value" a line: replay FILE, record FILE,
// seed N, shot P (a screenshot after pass P, as shot-P.bmp), focus-pause 0|1.
char optionsBuffer[4096];

struct WebSession {
    WebKit kit;
    ReplayFile replay;
    bool replaying = false;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<InputSource> base;
    ReplayInput* replayInput = nullptr;
    std::unique_ptr<RecordingInput> recording;
    std::vector<long long> shots;
    long long passes = 0;
    bool over = false;
    std::string finalState;
    std::string message;  // what went wrong, for the page to say

    InputSource& Source() { return recording ? static_cast<InputSource&>(*recording) : *base; }
};
WebSession* session = nullptr;

// Ends the session after its last pass: the final state, the recording closed.
void EndSession() {
    session->over = true;
    if (session->passes > 0) session->finalState = DumpStateLine(static_cast<int>(session->passes - 1));
    KitEnd();
    if (session->recorder) session->recorder->Finish(session->message);
    if (session->replaying) session->replay.Close();
}
}  // namespace

EXPORT("hazelnook_options") char* HazelnookOptions() { return optionsBuffer; }
EXPORT("hazelnook_options_size") int HazelnookOptionsSize() { return sizeof optionsBuffer; }

// 0: the game is running; 1: it ended at once; -1: it cannot start (the
// message says why).
EXPORT("hazelnook_start") int HazelnookStart() {
    if (session) return -1;
    session = new WebSession;
    SetKitBackend(&session->kit);
    std::string replayFile, recordFile;
    std::optional<uint32_t> seed;
    bool focusPause = true;
    std::istringstream options(std::string(optionsBuffer, strnlen(optionsBuffer, sizeof optionsBuffer)));
    std::string name, value;
    while (options >> name >> value) {
        if (name == "replay") replayFile = value;
        if (name == "record") recordFile = value;
        if (name == "seed") seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        if (name == "shot") session->shots.push_back(std::strtoll(value.c_str(), nullptr, 10));
        if (name == "focus-pause") focusPause = value != "0";
    }
    if (!replayFile.empty()) {
        long long count = 0;
        if (!CheckReplayFile(replayFile, count, session->message) || !session->replay.Open(replayFile, session->message))
            return -1;
        session->replaying = true;
        session->base = std::make_unique<ReplayInput>(session->replay);
        session->replayInput = static_cast<ReplayInput*>(session->base.get());
    } else {
        session->base = std::make_unique<KitInput>(focusPause);
    }
    const ReplayHeading* heading = session->replaying ? &session->replay.Heading() : nullptr;
    const uint32_t runSeed = seed ? *seed : heading && heading->seed ? *heading->seed : HostClockSeed();
    if (!recordFile.empty()) {
        session->recorder = std::make_unique<ReplayRecorder>();
        if (!session->recorder->Create(recordFile, session->message)) return -1;
        session->recording = std::make_unique<RecordingInput>(*session->base, *session->recorder);
    }
    SeedRandom(runSeed);
    const int startUp = StartUp(WindowChoice::Window);
    if (startUp < 0) {
        session->message = "The game could not start.";
        return -1;
    }
    if (heading && heading->bindings) game.keyBindings = *heading->bindings;
    if (session->recorder) session->recorder->Begin(runSeed, game.keyBindings);
    if (startUp != 0) {
        EndSession();
        return 1;
    }
    return 0;
}

// One pass of the main loop; 0 once the game has ended (Escape, the page
// closed, the replay played out).
EXPORT("hazelnook_pass") int HazelnookPass() {
    if (!session || session->over) return 0;
    const long long pass = session->passes;
    const bool goOn = RunMainLoopPass(session->Source(), false, [pass] {
        for (long long shot : session->shots)
            if (shot == pass) {
                const std::string name = "shot-" + std::to_string(pass) + ".bmp";
                SaveScreenImage(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, name.c_str(), 0, 80, 1, -1);
            }
    });
    ++session->passes;
    const bool replayOver = session->replayInput && session->replayInput->Finished();
    if (!goOn || replayOver) {
        EndSession();
        return 0;
    }
    return 1;
}

// The later piece of the data tree (gameData-later.ris) is in the file
// system: the pictures and sounds waiting for it get their bytes. The number
// of files it lacked.
EXPORT("hazelnook_later_arrived") int HazelnookLaterArrived() { return session ? session->kit.LaterArrived() : 0; }

// The state after the last pass as one JSON line ("" before the end).
EXPORT("hazelnook_final_state") const char* HazelnookFinalState() {
    return session ? session->finalState.c_str() : "";
}

EXPORT("hazelnook_message") const char* HazelnookMessage() { return session ? session->message.c_str() : ""; }

EXPORT("hazelnook_passes") int HazelnookPasses() { return session ? static_cast<int>(session->passes) : 0; }

// The state after the pass just run, as one JSON line (what the desktop's
// state dump writes for it).
EXPORT("hazelnook_state") const char* HazelnookState() {
    static std::string line;
    line = session && session->passes > 0 ? DumpStateLine(static_cast<int>(session->passes - 1)) : "";
    return line.c_str();
}
