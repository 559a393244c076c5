// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/lettering.h"

#include <cstdio>

// Letters text into textures through SDL_ttf and keeps them by their text. Open has to come before
// Letter, which gives an empty Line as long as there is no font; Clear undoes Open and is also run
// at its start, so opening again is fine.
const char* const LETTERING_FONTS[2] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

namespace {
// A game letters a handful of different lines; past this many kept lines
// (a number counting every frame, say) the store starts again.
constexpr size_t MOST_KEPT = 256;
}  // namespace

void Lettering::Open(SDL_Renderer* newRenderer) {
    Clear();
    renderer = newRenderer;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "hazelnook: no lettering, SDL_ttf does not start: %s\n", TTF_GetError());
        return;
    }
    started = true;
    for (const char* path : LETTERING_FONTS)
        if ((font = TTF_OpenFont(path, LETTERING_SIZE))) return;
    std::fprintf(stderr, "hazelnook: no lettering font at %s (Debian package fonts-dejavu-core); text is not drawn\n",
                 LETTERING_FONTS[0]);
}

void Lettering::Clear() {
    // The textures belong to the renderer, so this has to run while it still exists.
    for (auto& [text, line] : kept) SDL_DestroyTexture(line.texture);
    kept.clear();
    // The font is closed before TTF_Quit, as SDL_ttf requires.
    if (font) TTF_CloseFont(font);
    font = nullptr;
    if (started) TTF_Quit();
    started = false;
    renderer = nullptr;
}

Lettering::Line Lettering::Letter(const std::string& text) {
    if (!font || !renderer || text.empty()) return {};
    auto found = kept.find(text);
    if (found != kept.end()) return found->second;
    // Emptying the store destroys textures handed out earlier, so a Line should be drawn before
    // the next call of Letter and not held.
    if (kept.size() >= MOST_KEPT) {
        for (auto& [old, line] : kept) SDL_DestroyTexture(line.texture);
        kept.clear();
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = text.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    Line line;
    if (surface) {
        line.texture = SDL_CreateTextureFromSurface(renderer, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
    }
    // A line that got no texture is not kept, so the next call with the same text tries again.
    if (line.texture) kept.emplace(text, line);
    return line;
}
