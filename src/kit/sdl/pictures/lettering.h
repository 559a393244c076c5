// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's lettering: lines of text in a real anti-aliased font, 16 pixels to
// the em, through SDL_ttf. The font comes from the Debian package
// fonts-dejavu-core as installed on the machine. A line is lettered once into
// a white texture and kept by its text, so a line drawn every frame costs a
// copy; draws tint it.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

constexpr int LETTERING_SIZE = 16;  // pixels to the em

// Where the font files are looked for, best first.
extern const char* const LETTERING_FONTS[2];

class Lettering {
public:
    Lettering() = default;
    ~Lettering() { Clear(); }
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // Opens the first font of LETTERING_FONTS that is there; without any, says
    // once on stderr which package to install and letters nothing.
    void Open(SDL_Renderer* renderer);
    void Clear();

    struct Line {
        SDL_Texture* texture = nullptr;  // white on transparent; nullptr: nothing to draw
        int width = 0, height = 0;
    };
    // The text lettered ('\n' starts a new line); kept until Clear.
    Line Letter(const std::string& text);

private:
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    bool started = false;  // TTF_Init done
    std::map<std::string, Line> kept;
};
