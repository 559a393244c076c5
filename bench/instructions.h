// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Instructions per frame under valgrind's callgrind: windows of passes of
// the test replays (whole replays take hours under callgrind), one dump a
// frame (callgrind_window_shim.c), the main thread apart from the others
// (the picture decoder's).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct FrameInstructions {
    double main = 0;    // the main thread's instructions in the frame
    double others = 0;  // every other thread's (the picture decoder's) over the same time
};

// Runs command (the program and its arguments) under callgrind with the
// window shim over windows (first and last present, rising); the
// instructions of each present in them. environment is added to the
// program's, preload goes before the shim in LD_PRELOAD, and the program runs
// in directory (empty: the bench's own).
std::map<long, FrameInstructions> CallgrindFrames(const std::vector<std::string>& command,
                                                 const std::vector<std::pair<long, long>>& windows,
                                                 const std::string& windowShim,
                                                 const std::vector<std::string>& environment = {},
                                                 const std::string& preload = "", const std::string& directory = "");

struct InstructionSetup {
    std::string game, sim, windowShim;  // build/bench/callgrind-window-shim.so
    std::string repo;
    std::string only;  // see ReplayChosen (replay_parts.h)
};

void InstructionTable(const InstructionSetup& setup);
