// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/shapes_and_text.h"

#include <algorithm>
#include <cstdlib>

void ShapesAndText::Open(SDL_Renderer* newRenderer) {
    Clear();
    renderer = newRenderer;
    lettering.Open(renderer);
}

void ShapesAndText::Clear() {
    lettering.Clear();
    renderer = nullptr;
}

int ShapesAndText::DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    if (!renderer) return -1;
    SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (rect.w == 0 || rect.h == 0) return 0;
    DrawState::ShapeColour shape = state.ColourFor(color);
    // Blending at no opacity leaves every pixel as it was; at full opacity it
    // is the same as a plain fill, which is far cheaper.
    if (shape.blend != SDL_BLENDMODE_NONE && shape.alpha == 0) return 0;
    if (shape.blend == SDL_BLENDMODE_BLEND && shape.alpha == 255) shape.blend = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawBlendMode(renderer, shape.blend);
    SDL_SetRenderDrawColor(renderer, shape.red, shape.green, shape.blue, shape.alpha);
    if (filled) SDL_RenderFillRect(renderer, &rect);
    else SDL_RenderDrawRect(renderer, &rect);
    return 0;
}

// The text's top left corner at (x, y), its lines one font height apart.
int ShapesAndText::DrawText(int x, int y, unsigned color, const std::string& text) {
    if (!renderer) return -1;
    Lettering::Line line = lettering.Letter(text);
    if (!line.texture) return text.empty() ? 0 : -1;
    DrawState::ShapeColour shape = state.ColourFor(color);
    SDL_SetTextureBlendMode(line.texture, shape.blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : shape.blend);
    SDL_SetTextureColorMod(line.texture, shape.red, shape.green, shape.blue);
    SDL_SetTextureAlphaMod(line.texture, shape.alpha);
    SDL_Rect destination{x, y, line.width, line.height};
    SDL_RenderCopy(renderer, line.texture, nullptr, &destination);
    return 0;
}
