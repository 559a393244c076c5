// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small software painter for the picture generator: a floating-point RGBA
// canvas, shapes given as signed distance functions (so every edge comes out
// anti-aliased at any size), paints for flat colours and gradients, text from
// a TrueType font and PNG output. Everything is deterministic: the same calls
// give the same bytes on every run.
#pragma once

#include "../common/rng.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0..1
};

Color Rgb(int r, int g, int b, float a = 1.0f);
Color Mix(Color x, Color y, float t);
Color WithAlpha(Color c, float a);
Color Shade(Color c, float k);  // k < 1 darker, k > 1 lighter (towards white)

struct Pt {
    float x = 0, y = 0;
};

// Premultiplied RGBA floats, row by row.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);
    int w = 0, h = 0;
    std::vector<float> px;

    void Fill(Color c);
    void Blend(int x, int y, Color c, float coverage);  // source over
    void Add(int x, int y, Color c, float coverage);    // additive light
    void Erase(int x, int y, float coverage);            // destination out
    Color Get(int x, int y) const;                       // straight colour
    // Draws another canvas with its top-left at (x, y) (source over).
    void Draw(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Bilinear, area-averaged copy of src scaled into the rectangle.
    void DrawScaled(const Canvas& src, float x, float y, float width, float height);
    Canvas Crop(int x, int y, int width, int height) const;
};

// Local drawing coordinates: pixel = (ox + x * s or ox - x * s when flipped, oy + y * s).
struct View {
    float ox = 0, oy = 0, s = 1;
    bool flip = false;
    View Sub(float x, float y, float scale, bool mirror = false) const;
};

using Sdf = std::function<float(float, float)>;
using Paint = std::function<Color(float, float)>;
enum class Mode { Over, Add, Erase };

// Fills every pixel whose centre lies within the shape (distance < 0) over the
// local bounding box, with an anti-aliased edge `soft` pixels wide (at least 1).
void FillShape(Canvas& c, const View& v, float x0, float y0, float x1, float y1, const Sdf& sdf,
               const Paint& paint, float soft = 1.0f, Mode mode = Mode::Over);

// Shapes (local coordinates).
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry, float angle = 0.0f);
Sdf Box(float x0, float y0, float x1, float y1, float radius = 0.0f);
Sdf Capsule(float ax, float ay, float bx, float by, float ra, float rb);
Sdf Polygon(std::vector<Pt> pts);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float by);

// Paints (local coordinates).
Paint Solid(Color c);
Paint Linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
Paint Radial(float cx, float cy, float r, Color inner, Color outer);

// Convenience: the shape's own bounding box is given by the caller.
void Ellipse(Canvas& c, const View& v, float cx, float cy, float rx, float ry, const Paint& p, float angle = 0.0f,
             float soft = 1.0f);
void Disc(Canvas& c, const View& v, float cx, float cy, float r, const Paint& p, float soft = 1.0f);
void Rect(Canvas& c, const View& v, float x0, float y0, float x1, float y1, float radius, const Paint& p,
          float soft = 1.0f);
void Line(Canvas& c, const View& v, float ax, float ay, float bx, float by, float ra, float rb, const Paint& p,
          float soft = 1.0f);
void Poly(Canvas& c, const View& v, const std::vector<Pt>& pts, const Paint& p, float soft = 1.0f);
// A stroked polyline of constant width.
void Stroke(Canvas& c, const View& v, const std::vector<Pt>& pts, float width, const Paint& p, float soft = 1.0f);
// Points along a cubic Bezier curve.
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int steps);
// A soft round glow (additive when add is set).
void Glow(Canvas& c, float cx, float cy, float r, Color col, bool add = false);

// Deterministic pseudo-random numbers (the generators' own) and value noise.
using tools::Rng;
float Hash2(int x, int y, int seed);
float Noise(float x, float y, int seed);  // smooth value noise 0..1
float Fbm(float x, float y, int seed, int octaves = 4);

// Text from the DejaVu fonts.
enum class Font { Sans, SansBold, Serif, SerifBold, SerifItalic, Condensed };
bool InitFonts(const std::string& folder);  // false when a font file is missing
void DoneFonts();

struct TextStyle {
    Font font = Font::SansBold;
    float size = 24;         // pixel size of the em
    Color top = Rgb(255, 255, 255), bottom = Rgb(255, 255, 255);  // fill gradient over the glyph height
    float outline = 0;       // outline width in pixels
    Color outlineColor = Rgb(60, 30, 10);
    float shadow = 0;        // drop shadow offset in pixels (down right)
    Color shadowColor = Rgb(0, 0, 0, 0.5f);
    float squeeze = 1.0f;    // horizontal scale of the glyphs
    float maxWidth = 0;      // if > 0, squeeze further so the text fits this width
};

enum class Align { Left, Centre, Right };
float TextWidth(const TextStyle& st, const std::string& text);
// Draws one line with its baseline-independent box vertically centred on cy.
void Text(Canvas& c, float x, float cy, const std::string& text, const TextStyle& st, Align align = Align::Centre);
// Breaks text into lines no wider than width.
std::vector<std::string> Wrap(const TextStyle& st, const std::string& text, float width);

// Writes an 8-bit RGBA PNG; transparent pixels get colour 0 and the pure key
// green (0, 255, 0) is never written as a visible colour.
bool WritePng(const Canvas& c, const std::string& path);

}  // namespace gen
