// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/kit.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include "kit/backend.h"

namespace {
// Keeps the pointer to the installed backend and generates a free function that calls it for each
// FREE entry of the operations list. The pointer starts null and is used unchecked, so
// SetKitBackend has to run before the first forwarded call.
KitBackend* backend = nullptr;
}  // namespace

// Hands back the old pointer so that a caller can put it back later; nothing is deleted here.
KitBackend* SetKitBackend(KitBackend* next) {
    KitBackend* previous = backend;
    backend = next;
    return previous;
}

#define KIT_FORWARD_FREE(returns, name, parameters, arguments) \
    returns name parameters { return backend->name arguments; }
// OWN entries expand to nothing, since DrawText and GetMilliseconds take other parameters than
// their backend calls.
#define KIT_FORWARD_OWN(returns, name, parameters, arguments)
#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) \
    KIT_FORWARD_##form(returns, name, parameters, arguments)
#include "kit/operations.h"
#undef KIT_OPERATION
#undef KIT_FORWARD_OWN
#undef KIT_FORWARD_FREE

int DrawText(int x, int y, unsigned color, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut, leaving room for the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return backend->DrawText(x, y, color, text);
}

int GetMilliseconds(int) { return backend->GetMilliseconds(); }

std::string HostWorkingFolder() {
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? std::string(folder) : std::string(".");
}

uint32_t HostClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 std::chrono::system_clock::now().time_since_epoch().count());
}

unsigned MakeColor(int red, int green, int blue) {
    // The mask wraps each channel, so 256 counts as 0; (255, 128, 0) gives 0xFF8000.
    return (static_cast<unsigned>(red & 255) << 16) | (static_cast<unsigned>(green & 255) << 8) |
           static_cast<unsigned>(blue & 255);
}
