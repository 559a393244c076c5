// Input scripts and replays: one line of held keys per pass of the main loop,
// optionally headed by "hazelnook-replay 1 seed=S keys=A,B,C,D,E,F".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/game_state.h"

struct ReplayPass {
    std::vector<int> keys;  // codes 0..255 held in this pass
    bool pad1 = false;      // first joypad button (pad bit 0x10)
};

struct ReplayScript {
    std::optional<uint32_t> seed;            // from the header
    std::optional<KeyBindings> bindings;     // from the header's keys=
    std::vector<ReplayPass> passes;
};

constexpr int REPLAY_VERSION = 1;

// Parses a whole script. On failure returns false and sets error to a message
// naming the file and the line ("FILE:LINE: ...").
bool ParseReplay(const std::string& text, const std::string& fileName, ReplayScript& script, std::string& error);
bool LoadReplayFile(const std::string& fileName, ReplayScript& script, std::string& error);

// The header line of a recording and the line of one pass (keys in increasing
// code order, then pad1), both without a line end.
std::string ReplayHeader(uint32_t seed, const KeyBindings& bindings);
std::string ReplayPassLine(const unsigned char keys[256], int padMask);
