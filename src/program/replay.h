// Input scripts and replays: one line of held keys per pass of the main loop,
// optionally headed by "hazelnook-replay 1 seed=S keys=A,B,C,D,E,F".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/input.h"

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
// Reads the file through the kit and parses it.
bool LoadReplayFile(const std::string& fileName, ReplayScript& script, std::string& error);

// What a pass of the main loop held, as a replay pass (keys in increasing order).
ReplayPass PassOf(const InputFrame& frame);
// The header line of a recording and the line of one pass (keys in increasing
// code order without repeats, then pad1), both without a line end.
std::string ReplayHeader(uint32_t seed, const KeyBindings& bindings);
std::string ReplayPassLine(const ReplayPass& pass);
// Writes a recording (the header, then a line per pass) through the kit's
// safe write; false when it could not be written.
bool WriteReplay(const std::string& fileName, uint32_t seed, const KeyBindings& bindings,
                 const std::vector<ReplayPass>& passes);
