// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's icon: the desktop icon's picture (tools/genicon), drawn at
// build time and built into the program, so that it shows wherever the game
// is started from.
#pragma once
#include <SDL.h>

#include <cstddef>

// The icon as a PNG file (generated at build time).
extern const unsigned char WINDOW_ICON_PNG[];
extern const size_t WINDOW_ICON_PNG_BYTES;
// The side of the icon, in pixels.
constexpr int WINDOW_ICON_SIZE = 64;

// Gives window the icon; false (with the reason on stderr) if it does not decode.
bool SetWindowIcon(SDL_Window* window);
