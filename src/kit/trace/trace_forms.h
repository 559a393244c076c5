// How the kit-call trace writes each kind of argument: one JSON value per
// argument, appended to a line being built.
#pragma once

#include <string>

// An integer or a flag, as passed.
void AppendTraceInt(std::string& out, long long value);
// A double, so that reading it back gives the same double; a whole value
// keeps a ".0" so that it reads as the fraction it is ("1.0", "-0.0").
void AppendTraceDouble(std::string& out, double value);
// A colour value of the kit's 0x00RRGGBB layout, as "#rrggbb".
void AppendTraceColour(std::string& out, unsigned colour);
// A string (an asset path, a text as drawn, a file name), JSON-quoted.
void AppendTraceString(std::string& out, const std::string& text);
