// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Replay files of the repository, read straight from disk for tests that run
// on the recording fake (which fakes the host's files).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "program/replay.h"

inline bool LoadReplayFromDisk(const std::string& path, ReplayScript& script, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseReplay(text.str(), path, script, error);
}
