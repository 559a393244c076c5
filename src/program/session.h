// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A run of the game with its extras: recording the input as a replay,
// playing a replay back instead of the keyboard, running without the
// pacer's waits, saving the screen at chosen passes, stopping after a number
// of passes and giving back the final state. Without any of them it is the
// plain game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/player_choices.h"
#include "program/command_line.h"
#include "program/main_loop.h"
#include "program/replay.h"

struct SessionOptions {
    PlayerChoices choices;                 // the start and the pause on focus loss are the session's
    std::optional<uint32_t> seed;          // the clock's when not given
    std::string recordFile;                // write a replay of this run here
    const ReplayScript* replay = nullptr;  // play this input back
    ReplayFile* replayFile = nullptr;      // or this replay, read as it goes (opened by the caller)
    bool fast = false;                     // no waits between frames
    std::vector<int> screenshotPasses;     // save shot-P.bmp after pass P
    std::optional<long long> passLimit;    // stop after this many passes, as if the window were closed
    bool keepFinalState = false;           // give back the last state as one JSON line
};

// The session the game's command line asks for, with the player's choices
// (the replay file, when one is given, is opened by the caller).
SessionOptions SessionOptionsOf(const CommandLine& line, const PlayerChoices& choices);

struct SessionResult {
    int exitCode = 0;        // as the plain game; 2 when the recording cannot be made (nothing
                             // started), 1 when writing it failed later
    std::string finalState;  // with keepFinalState: the state dump of the last pass
    std::string error;       // what went wrong, for the player
};

SessionResult RunSession(const SessionOptions& options);
