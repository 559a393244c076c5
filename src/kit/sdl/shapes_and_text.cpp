/*
 * Draws rectangles and fixed-width text through an SDL renderer that it uses but does not destroy.
 * Opening turns the glyph bit patterns into one texture strip, and text is then copied from it
 * cell by cell, tinted on the way. Both drawing calls get their blend mode and channels from the
 * shared draw state.
 */
#include "kit/sdl/shapes_and_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kit/sdl/bitmap_font.h"

void ShapesAndText::Open(SDL_Renderer* newRenderer) {
    Clear();
    renderer = newRenderer;
    const int width = FONT_GLYPH_COUNT * FONT_CELL_WIDTH;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * FONT_CELL_HEIGHT, 0);
    // Bit 0x10 is a glyph's leftmost pixel. The + 1 keeps the first column of each cell
    // transparent as a gap, so glyph 2 starts at x = 2 * FONT_CELL_WIDTH + 1.
    for (int glyph = 0; glyph < FONT_GLYPH_COUNT; ++glyph)
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (FONT_GLYPHS[glyph][row] & (0x10 >> column))
                    pixels[static_cast<size_t>(row * width + glyph * FONT_CELL_WIDTH + column + 1)] = 0xFFFFFFFF;
    font = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, FONT_CELL_HEIGHT);
    if (!font) return;
    SDL_UpdateTexture(font, nullptr, pixels.data(), width * 4);
    SDL_SetTextureScaleMode(font, SDL_ScaleModeNearest);
}

// Must run while the renderer that made the texture still exists, since SDL frees a renderer's
// textures along with it.
void ShapesAndText::Clear() {
    if (font) SDL_DestroyTexture(font);
    font = nullptr;
    renderer = nullptr;
}

int ShapesAndText::DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    if (!renderer) return -1;
    // Corners may come in either order and the far edge is left out: (10, 20) to (4, 25) gives x
    // 4, y 20, width 6, height 5.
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

int ShapesAndText::DrawText(int x, int y, unsigned color, const std::string& text) {
    if (!renderer || !font) return -1;
    DrawState::ShapeColour shape = state.ColourFor(color);
    // Unlit pixels are transparent only when blending; a plain copy would paint each cell as a
    // box.
    SDL_SetTextureBlendMode(font, shape.blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : shape.blend);
    SDL_SetTextureColorMod(font, shape.red, shape.green, shape.blue);
    SDL_SetTextureAlphaMod(font, shape.alpha);
    int penX = x, penY = y;
    for (unsigned char c : text) {
        if (c == '\n') {
            penX = x;
            penY += FONT_LINE_HEIGHT;
            continue;
        }
        if (c >= 0x80 && c < 0xC0) continue;  // inside a multi-byte character: one '?' stands for it
        // A two-byte character such as C3 A9 draws its '?' here for C3, and A9 was skipped above.
        int glyph = (c >= FONT_FIRST_CHAR && c < FONT_FIRST_CHAR + FONT_GLYPH_COUNT) ? c - FONT_FIRST_CHAR
                                                                                   : '?' - FONT_FIRST_CHAR;
        SDL_Rect source{glyph * FONT_CELL_WIDTH, 0, FONT_CELL_WIDTH, FONT_CELL_HEIGHT};
        SDL_Rect destination{penX, penY, FONT_CELL_WIDTH, FONT_CELL_HEIGHT};
        SDL_RenderCopy(renderer, font, &source, &destination);
        penX += FONT_CELL_WIDTH;
    }
    return 0;
}
