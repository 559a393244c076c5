// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/version.h"

#ifndef HAZELNOOK_VERSION
#error "HAZELNOOK_VERSION comes from the build (project VERSION in CMakeLists.txt)"
#endif

const char* HazelnookVersion() { return HAZELNOOK_VERSION; }

// The std::string comes first so that + joins text; two plain character pointers cannot be added.
std::string VersionLine(const char* program) { return std::string(program) + " " + HAZELNOOK_VERSION + "\n"; }
