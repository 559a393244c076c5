// The fixed-width font DrawText draws with (see bitmap_font.cpp).
#pragma once

constexpr int FONT_FIRST_CHAR = 32;
constexpr int FONT_GLYPH_COUNT = 95;
constexpr int FONT_CELL_WIDTH = 8;   // advance per character
constexpr int FONT_CELL_HEIGHT = 8;  // glyph rows 0..6 in use
constexpr int FONT_LINE_HEIGHT = 16; // advance per '\n'

extern const unsigned char FONT_GLYPHS[FONT_GLYPH_COUNT][7];
