// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's version: one number, set in the top CMakeLists.txt, shown by
// `--version` of every program.
#pragma once

#include <string>

const char* HazelnookVersion();
// "<program> <version>\n", what `--version` prints.
std::string VersionLine(const char* program);
