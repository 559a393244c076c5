// The game's version: one number, set in the top CMakeLists.txt, shown by
// `--version` of every program.
#pragma once

#include <string>

const char* HazelnookVersion();
// "<program> <version>\n", what `--version` prints.
std::string VersionLine(const char* program);
