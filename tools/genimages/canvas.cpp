// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace gen {

namespace {
// Shapes, paints and text all end up as coverage values that Canvas composites into one
// premultiplied float buffer. A drawing helper such as Disc or Stroke builds a distance function
// and a bounding box, FillShape samples both per pixel, and Blend, Add or Erase writes the result.
// Text takes another route: FreeType glyphs become a Mask, which is squeezed, optionally thickened
// for an outline, and blended pixel by pixel. The font faces are shared by all text calls, so
// InitFonts must succeed before any text is measured or drawn, and DoneFonts comes last. WritePng
// turns the buffer back into straight 8-bit colour.
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

Color Rgb(int r, int g, int b, float a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a}; }
// Clamping t here is what lets the gradient paints and the text fill pass positions beyond their
// ends: they get the flat end colour. Alpha is interpolated along with the colour channels.
Color Mix(Color x, Color y, float t) {
    t = Clamp01(t);
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }
Color Shade(Color c, float k) {
    if (k <= 1) return Color{c.r * k, c.g * k, c.b * k, c.a};
    float t = Clamp01(k - 1);
    return Color{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// ---------------------------------------------------------------- canvas

Canvas::Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Replaces the old pixels instead of compositing over them, and premultiplies because the buffer
// holds colour already multiplied by alpha.
void Canvas::Fill(Color c) {
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r * c.a;
        px[i + 1] = c.g * c.a;
        px[i + 2] = c.b * c.a;
        px[i + 3] = c.a;
    }
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

// Nothing underneath is dimmed; each channel, alpha included, saturates at 1 by itself, so
// overlapping lights build up towards white.
void Canvas::Add(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = std::min(1.0f, p[0] + c.r * a);
    p[1] = std::min(1.0f, p[1] + c.g * a);
    p[2] = std::min(1.0f, p[2] + c.b * a);
    p[3] = std::min(1.0f, p[3] + a);
}

void Canvas::Erase(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float k = 1 - Clamp01(coverage);
    float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    // All four channels must shrink together. Scaling alpha alone would break the premultiplied
    // form and make the remaining colour brighter when Get or WritePng divides by alpha.
    for (int i = 0; i < 4; ++i) p[i] *= k;
}

// There is no bounds test here, unlike in the writing methods: x and y must lie inside the canvas.
// A fully transparent pixel returns all zeros, which avoids dividing by zero.
Color Canvas::Get(int x, int y) const {
    const float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    if (p[3] <= 0) return Color{0, 0, 0, 0};
    return Color{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Draw(const Canvas& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= h) continue;
        for (int sx = 0; sx < src.w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= w) continue;
            const float* s = &src.px[(static_cast<size_t>(sy) * src.w + sx) * 4];
            float* d = &px[(static_cast<size_t>(dy) * w + dx) * 4];
            float a = s[3] * opacity;
            // The source is already premultiplied, so its colour is scaled by opacity only;
            // multiplying by its alpha again would darken soft edges. Opacity is not clamped and
            // is expected to be within 0 to 1.
            for (int i = 0; i < 3; ++i) d[i] = s[i] * opacity + d[i] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

void Canvas::DrawScaled(const Canvas& src, float x, float y, float width, float height) {
    // Source pixels per destination pixel. A source 100 wide drawn at width 50 gives 2, so each
    // destination pixel averages two source columns. Width and height must not be zero.
    float fx = src.w / width, fy = src.h / height;
    int dx0 = static_cast<int>(std::floor(x)), dy0 = static_cast<int>(std::floor(y));
    int dx1 = static_cast<int>(std::ceil(x + width)), dy1 = static_cast<int>(std::ceil(y + height));
    for (int dy = dy0; dy < dy1; ++dy) {
        if (dy < 0 || dy >= h) continue;
        float sy0 = (dy - y) * fy, sy1 = sy0 + fy;
        for (int dx = dx0; dx < dx1; ++dx) {
            if (dx < 0 || dx >= w) continue;
            float sx0 = (dx - x) * fx, sx1 = sx0 + fx;
            float acc[4] = {0, 0, 0, 0};
            float wsum = 0;
            for (int sy = std::max(0, static_cast<int>(sy0)); sy < std::min(src.h, static_cast<int>(std::ceil(sy1)));
                 ++sy) {
                // Height of the overlap between this source row and the destination pixel's span.
                // A span from 1.5 to 3.5 weighs rows 1, 2 and 3 by 0.5, 1 and 0.5.
                float wy = std::min(sy1, sy + 1.0f) - std::max(sy0, static_cast<float>(sy));
                if (wy <= 0) continue;
                for (int sx = std::max(0, static_cast<int>(sx0));
                     sx < std::min(src.w, static_cast<int>(std::ceil(sx1))); ++sx) {
                    float wx = std::min(sx1, sx + 1.0f) - std::max(sx0, static_cast<float>(sx));
                    if (wx <= 0) continue;
                    const float* s = &src.px[(static_cast<size_t>(sy) * src.w + sx) * 4];
                    for (int i = 0; i < 4; ++i) acc[i] += s[i] * wx * wy;
                    wsum += wx * wy;
                }
            }
            // Dividing by the weight actually gathered, not by the full span, keeps border pixels
            // that reach past the source from fading out. A pixel that touches no source is
            // skipped.
            if (wsum <= 0) continue;
            float* d = &px[(static_cast<size_t>(dy) * w + dx) * 4];
            float a = acc[3] / wsum;
            for (int i = 0; i < 3; ++i) d[i] = acc[i] / wsum + d[i] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

// The rectangle may reach beyond this canvas. The result always has the requested size, and the
// parts with no source stay transparent because a new canvas starts at zero.
Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) {
            int sx = x + xx, sy = y + yy;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            for (int i = 0; i < 4; ++i)
                out.px[(static_cast<size_t>(yy) * width + xx) * 4 + i] = px[(static_cast<size_t>(sy) * w + sx) * 4 + i];
        }
    return out;
}

// Builds a nested coordinate system whose origin is the parent's local point (x, y). With ox 100,
// s 2 and flip set, x 10 lands at pixel 80.
View View::Sub(float x, float y, float scale, bool mirror) const {
    View v;
    v.ox = ox + (flip ? -x : x) * s;
    v.oy = oy + y * s;
    v.s = s * scale;
    // Two mirrorings cancel out, so a mirrored part inside a flipped figure faces the usual way
    // again.
    v.flip = flip != mirror;
    return v;
}

// Works in two coordinate systems: the box is taken to pixels to find the range to visit, then
// each pixel centre is taken back to local coordinates for sdf and paint. The box must enclose the
// shape, as anything beyond its small margin is cut off. The view's scale must be positive.
void FillShape(Canvas& c, const View& v, float x0, float y0, float x1, float y1, const Sdf& sdf, const Paint& paint,
               float soft, Mode mode) {
    float width = std::max(1.0f, soft);
    // Room for the part of the soft edge that lies outside the outline, plus one pixel for
    // rounding.
    float pad = width + 1;
    // With a flipped view the left and right ends swap places, hence the min and max when the
    // range is computed below.
    float ax = v.ox + (v.flip ? -x0 : x0) * v.s, bx = v.ox + (v.flip ? -x1 : x1) * v.s;
    int px0 = static_cast<int>(std::floor(std::min(ax, bx) - pad));
    int px1 = static_cast<int>(std::ceil(std::max(ax, bx) + pad));
    int py0 = static_cast<int>(std::floor(v.oy + y0 * v.s - pad));
    int py1 = static_cast<int>(std::ceil(v.oy + y1 * v.s + pad));
    px0 = std::max(px0, 0);
    py0 = std::max(py0, 0);
    px1 = std::min(px1, c.w - 1);
    py1 = std::min(py1, c.h - 1);
    for (int py = py0; py <= py1; ++py) {
        float ly = (py + 0.5f - v.oy) / v.s;
        for (int px = px0; px <= px1; ++px) {
            float lx = (px + 0.5f - v.ox) / v.s;
            if (v.flip) lx = -lx;
            // Distances are scaled to pixels so that the edge has the same width whatever the
            // view's scale.
            float d = sdf(lx, ly) * v.s;
            // The outline itself gets half coverage and the ramp extends width / 2 to either side.
            // With soft 4, a pixel 1 outside gets 0.25, one 2 outside gets nothing and one 2
            // inside is full.
            float cov = Clamp01(0.5f - d / width);
            if (cov <= 0) continue;
            if (mode == Mode::Erase) {
                c.Erase(px, py, cov);
                continue;
            }
            Color col = paint(lx, ly);
            if (mode == Mode::Add)
                c.Add(px, py, col, cov);
            else
                c.Blend(px, py, col, cov);
        }
    }
}

// ---------------------------------------------------------------- shapes

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// The point is turned by the opposite of angle into the ellipse's own axes, then the distance is
// estimated from two scaled lengths. It is zero on the outline but in general only approximate
// elsewhere. With radii 4 and 2, the point (6, 0) gives k0 1.5 and k1 0.375, hence 2.
Sdf Ellipse(float cx, float cy, float rx, float ry, float angle) {
    float ca = std::cos(angle), sa = std::sin(angle);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float px = dx * ca + dy * sa, py = -dx * sa + dy * ca;
        float k0 = std::hypot(px / rx, py / ry);
        float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
        // Near the centre k1 tends to zero and the quotient below would be undefined, so the depth
        // to the nearest side is returned.
        if (k1 <= 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf Box(float x0, float y0, float x1, float y1, float radius) {
    // The half sizes are reduced by the radius, and the radius is subtracted again from the
    // distance, which rounds the corners without enlarging the box. For a 10 by 10 box with radius
    // 2 the inner half size is 3, and the outer corner point ends up about 0.83 outside.
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// The nearest point on the segment is found first, then the radius is interpolated at that point:
// halfway between radii 2 and 4 it is 3. When both ends coincide, t stays 0 and the shape is a
// circle of radius ra.
Sdf Capsule(float ax, float ay, float bx, float by, float ra, float rb) {
    return [=](float x, float y) {
        float ex = bx - ax, ey = by - ay;
        float wx = x - ax, wy = y - ay;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float dx = wx - ex * t, dy = wy - ey * t;
        return std::hypot(dx, dy) - (ra + (rb - ra) * t);
    };
}

// Combines the distance to the nearest edge with an even-odd inside test, so doubly enclosed areas
// of a self-crossing outline count as outside. The last point is joined to the first, and v must
// not be empty.
Sdf Polygon(std::vector<Pt> v) {
    return [v](float x, float y) {
        size_t n = v.size();
        float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
        float s = 1;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = x - v[i].x, wy = y - v[i].y;
            float len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // One end of the edge is tested with >= and the other with <, so a corner shared by
            // two edges is not counted twice. Every edge crossed flips the sign, leaving it
            // negative inside.
            bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Negating b swaps its inside and outside, so the maximum is negative only where a point is in a
// and not in b.
Sdf Subtract(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
// A positive amount moves the outline outwards and a negative one inwards. A caller that grows a
// shape must enlarge the box given to FillShape as well.
Sdf Grow(Sdf a, float by) {
    return [=](float x, float y) { return a(x, y) - by; };
}

Paint Solid(Color c) {
    return [=](float, float) { return c; };
}
// The position is projected onto the line from start to end, so colour changes only along that
// direction. From x 0 to x 10, a point at 2.5 takes a quarter of c1. The two points must differ,
// since their squared distance is the divisor.
Paint Linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
    float ex = x1 - x0, ey = y1 - y0, len2 = ex * ex + ey * ey;
    return [=](float x, float y) { return Mix(c0, c1, ((x - x0) * ex + (y - y0) * ey) / len2); };
}
Paint Radial(float cx, float cy, float r, Color inner, Color outer) {
    return [=](float x, float y) { return Mix(inner, outer, std::hypot(x - cx, y - cy) / r); };
}

void Ellipse(Canvas& c, const View& v, float cx, float cy, float rx, float ry, const Paint& p, float angle, float soft) {
    // The larger radius on both axes bounds the ellipse at any angle, at the cost of testing some
    // empty pixels.
    float m = std::max(rx, ry);
    FillShape(c, v, cx - m, cy - m, cx + m, cy + m, Ellipse(cx, cy, rx, ry, angle), p, soft);
}
void Disc(Canvas& c, const View& v, float cx, float cy, float r, const Paint& p, float soft) {
    FillShape(c, v, cx - r, cy - r, cx + r, cy + r, Circle(cx, cy, r), p, soft);
}
void Rect(Canvas& c, const View& v, float x0, float y0, float x1, float y1, float radius, const Paint& p, float soft) {
    FillShape(c, v, x0, y0, x1, y1, Box(x0, y0, x1, y1, radius), p, soft);
}
void Line(Canvas& c, const View& v, float ax, float ay, float bx, float by, float ra, float rb, const Paint& p,
          float soft) {
    float m = std::max(ra, rb);
    FillShape(c, v, std::min(ax, bx) - m, std::min(ay, by) - m, std::max(ax, bx) + m, std::max(ay, by) + m,
              Capsule(ax, ay, bx, by, ra, rb), p, soft);
}
void Poly(Canvas& c, const View& v, const std::vector<Pt>& pts, const Paint& p, float soft) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    FillShape(c, v, x0, y0, x1, y1, Polygon(pts), p, soft);
}
void Stroke(Canvas& c, const View& v, const std::vector<Pt>& pts, float width, const Paint& p, float soft) {
    if (pts.size() < 2) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    float r = width / 2;
    std::vector<Pt> copy = pts;
    // The distance to the nearest segment minus half the width gives round ends and round joins.
    // Taking the minimum over all segments also means a translucent paint is not applied twice
    // where the line crosses itself.
    Sdf sdf = [copy, r](float x, float y) {
        float best = 1e9f;
        for (size_t i = 1; i < copy.size(); ++i) {
            float ex = copy[i].x - copy[i - 1].x, ey = copy[i].y - copy[i - 1].y;
            float wx = x - copy[i - 1].x, wy = y - copy[i - 1].y;
            float len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
        }
        return best - r;
    };
    FillShape(c, v, x0 - r, y0 - r, x1 + r, y1 + r, sdf, p, soft);
}

// Returns steps + 1 points with both end points included, so steps must be at least 1. The weights
// always add up to 1; at t 0.5 they are 0.125, 0.375, 0.375 and 0.125.
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int steps) {
    std::vector<Pt> out;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, u = 1 - t;
        float k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        out.push_back(Pt{a.x * k0 + b.x * k1 + c.x * k2 + d.x * k3, a.y * k0 + b.y * k1 + c.y * k2 + d.y * k3});
    }
    return out;
}

// Takes canvas pixels directly, without a View. The strength falls with the square of the
// remaining distance: full at the centre, a quarter at half the radius and nothing at r.
void Glow(Canvas& c, float cx, float cy, float r, Color col, bool add) {
    int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(c.w - 1, static_cast<int>(cx + r) + 1);
    int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(c.h - 1, static_cast<int>(cy + r) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1) continue;
            float k = (1 - d) * (1 - d);
            if (add)
                c.Add(x, y, col, k);
            else
                c.Blend(x, y, col, k);
        }
}

// ---------------------------------------------------------------- random

float Hash2(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition, and negative coordinates convert
    // predictably, so results match on every platform. Changing a constant changes every texture
    // built on this.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds them exactly, so the result stays below 1.
    return (h & 0xFFFFFF) / 16777216.0f;
}
float Noise(float x, float y, int seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // Smoothing flattens the slope at the cell borders so the grid does not show as creases; 0.25
    // becomes about 0.156. The four corner values are then mixed bilinearly.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash2(ix, iy, seed), b = Hash2(ix + 1, iy, seed), c = Hash2(ix, iy + 1, seed),
          d = Hash2(ix + 1, iy + 1, seed);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}
// Adds octaves at about twice the frequency and half the strength, each with its own seed.
// Dividing by the summed strengths, 0.9375 for four octaves, brings the result back to the range
// of Noise. At least one octave is needed.
float Fbm(float x, float y, int seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + i * 101) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---------------------------------------------------------------- text

namespace {
FT_Library library = nullptr;
std::map<Font, FT_Face> faces;
// A face holds a single current size and glyph slot, so RenderMask keeps this locked throughout.
// It is not recursive, so callers must not hold it, and InitFonts and DoneFonts do not take it:
// run them while no text is being drawn.
std::mutex fontMutex;

struct Mask {
    int w = 0, h = 0;
    float baseline = 0;  // row of the baseline
    std::vector<float> a;
    // Reading outside the mask gives zero, which lets Squeeze and Dilate sample past the edges
    // without checks of their own.
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return a[static_cast<size_t>(y) * w + x];
    }
};

// Renders a line of text into a coverage mask at its natural width.
Mask RenderMask(Font font, float size, const std::string& text) {
    std::lock_guard<std::mutex> lock(fontMutex);
    Mask m;
    FT_Face face = faces.at(font);
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is one pixel: size 24 is
    // passed as 1536.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    float asc = face->size->metrics.ascender / 64.0f, desc = -face->size->metrics.descender / 64.0f;
    int pad = 2;
    // First pass: width.
    float pen = 0;
    FT_UInt prev = 0;
    std::vector<std::pair<FT_UInt, float>> glyphs;
    // Each byte is looked up as a character code of its own, so multi-byte UTF-8 sequences would
    // come out as several glyphs.
    for (unsigned char ch : text) {
        FT_UInt gi = FT_Get_Char_Index(face, ch);
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
            pen += k.x / 64.0f;
        }
        // Pen positions are remembered because the mask can only be allocated once the full width
        // is known; the second pass then draws at these positions.
        glyphs.push_back({gi, pen});
        FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT);
        pen += face->glyph->advance.x / 64.0f;
        prev = gi;
    }
    m.w = static_cast<int>(std::ceil(pen)) + pad * 2;
    m.h = static_cast<int>(std::ceil(asc + desc)) + pad * 2;
    m.baseline = pad + asc;
    m.a.assign(static_cast<size_t>(m.w) * m.h, 0.0f);
    for (auto& [gi, gx] : glyphs) {
        FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        FT_Bitmap& bm = face->glyph->bitmap;
        int ox = pad + static_cast<int>(std::lround(gx)) + face->glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline while mask rows count downwards, hence the
        // subtraction.
        int oy = static_cast<int>(std::lround(m.baseline)) - face->glyph->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned col = 0; col < bm.width; ++col) {
                int x = ox + static_cast<int>(col), y = oy + static_cast<int>(r);
                if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
                float v = bm.buffer[r * bm.pitch + col] / 255.0f;
                float& d = m.a[static_cast<size_t>(y) * m.w + x];
                // Keeping the larger value stops a glyph's empty margin from wiping out a
                // neighbour it overlaps, and keeps coverage within 1.
                d = std::max(d, v);
            }
    }
    return m;
}

Mask Squeeze(const Mask& m, float sx) {
    if (std::fabs(sx - 1.0f) < 1e-4f) return m;
    Mask out;
    out.w = std::max(1, static_cast<int>(std::ceil(m.w * sx)));
    out.h = m.h;
    out.baseline = m.baseline;
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0.0f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            // area average over the source span of this pixel
            float s0 = x / sx, s1 = (x + 1) / sx, acc = 0;
            for (int s = static_cast<int>(s0); s < static_cast<int>(std::ceil(s1)); ++s) {
                float wgt = std::min(s1, s + 1.0f) - std::max(s0, static_cast<float>(s));
                if (wgt > 0) acc += m.At(s, y) * wgt;
            }
            out.a[static_cast<size_t>(y) * out.w + x] = acc / (s1 - s0);
        }
    return out;
}

// Every pixel takes the strongest coverage within radius r, which thickens the glyphs evenly. The
// mask grows by pad on all sides and the baseline moves with it; Text relies on this even margin
// to line the outline up with the fill.
Mask Dilate(const Mask& m, float r) {
    Mask out = m;
    int ir = static_cast<int>(std::ceil(r));
    int pad = ir + 1;
    out.w = m.w + pad * 2;
    out.h = m.h + pad * 2;
    out.baseline = m.baseline + pad;
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0.0f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float best = 0;
            for (int dy = -ir; dy <= ir; ++dy)
                for (int dx = -ir; dx <= ir; ++dx) {
                    // Softens the rim of the round brush by half a pixel each way: with r 2, an
                    // offset of 1 counts fully, 2 counts half and 2.5 or more not at all.
                    float k = Clamp01(r + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
                    if (k <= 0) continue;
                    best = std::max(best, m.At(x - pad + dx, y - pad + dy) * k);
                }
            out.a[static_cast<size_t>(y) * out.w + x] = best;
        }
    return out;
}
}  // namespace

bool InitFonts(const std::string& folder) {
    if (FT_Init_FreeType(&library)) return false;
    // Every style opens a face of its own even where the file is shared, so the slant set on
    // SerifItalic does not affect Serif. Condensed is the bold face, narrowed later by SqueezeFor.
    const std::pair<Font, const char*> files[] = {
        {Font::Sans, "DejaVuSans.ttf"},           {Font::SansBold, "DejaVuSans-Bold.ttf"},
        {Font::Serif, "DejaVuSerif.ttf"},         {Font::SerifBold, "DejaVuSerif-Bold.ttf"},
        {Font::SerifItalic, "DejaVuSerif.ttf"},   {Font::Condensed, "DejaVuSans-Bold.ttf"},
    };
    for (auto& [font, file] : files) {
        FT_Face face;
        std::string path = folder + "/" + file;
        if (FT_New_Face(library, path.c_str(), 0, &face)) {
            std::fprintf(stderr, "hazelnook-genimages: cannot open font %s\n", path.c_str());
            // The library and the faces opened so far stay in place on this path; DoneFonts
            // releases them.
            return false;
        }
        if (font == Font::SerifItalic) {
            // The values are 16.16 fixed point, so 0x3000 is 0.1875: a point 16 pixels above the
            // baseline moves 3 pixels to the right.
            FT_Matrix shear{0x10000, 0x3000, 0, 0x10000};  // a gentle slant of the upright face
            FT_Set_Transform(face, &shear, nullptr);
        }
        faces[font] = face;
    }
    return true;
}

void DoneFonts() {
    // Faces belong to the library and must go before it. Clearing the map and the pointer makes a
    // second call do nothing.
    for (auto& [font, face] : faces) FT_Done_Face(face);
    faces.clear();
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

namespace {
float InkWidth(const TextStyle& st, const std::string& text) {
    Mask m = RenderMask(st.font, st.size, text);
    // The 4 is the padding RenderMask adds, 2 on each side, and must change together with it. The
    // result is the advance width before any squeeze.
    return static_cast<float>(m.w - 4);
}
float SqueezeFor(const TextStyle& st, const std::string& text) {
    float sx = st.squeeze * (st.font == Font::Condensed ? 0.82f : 1.0f);
    if (st.maxWidth > 0) {
        float ink = InkWidth(st, text);
        // The outline is added after squeezing and keeps its full width, so it is taken off the
        // available room first. With maxWidth 100, outline 4 and text 184 wide, the room is 92 and
        // the scale 0.5.
        float room = st.maxWidth - st.outline * 2;
        if (ink * sx > room) sx = room / ink;
    }
    return sx;
}
}  // namespace

float TextWidth(const TextStyle& st, const std::string& text) {
    return InkWidth(st, text) * SqueezeFor(st, text) + st.outline * 2;
}

void Text(Canvas& c, float x, float cy, const std::string& text, const TextStyle& st, Align align) {
    if (text.empty()) return;
    float sx = SqueezeFor(st, text);
    Mask fill = Squeeze(RenderMask(st.font, st.size, text), sx);
    float inkWidth = (fill.w - 4 * sx);
    // Alignment refers to the fill alone; an outline or shadow extends beyond x.
    float left = align == Align::Left ? x : (align == Align::Centre ? x - inkWidth / 2 : x - inkWidth);
    // Caps sit centred on cy.
    float baselineY = cy + st.size * 0.36f;
    // The mask's left padding was squeezed too, so stepping back by 2 * sx puts the text itself at
    // left.
    int ox = static_cast<int>(std::lround(left - 2 * sx));
    int oy = static_cast<int>(std::lround(baselineY - fill.baseline));
    Mask outer = st.outline > 0 ? Dilate(fill, st.outline) : fill;
    int pad = (outer.w - fill.w) / 2;
    // The gradient runs over these rows rather than the whole mask, so differing padding or
    // descenders do not shift it. For size 100 at cy 200 the baseline is 236 and the gradient
    // spans 162 to 241.
    float capTop = baselineY - st.size * 0.74f, capBottom = baselineY + st.size * 0.05f;
    // Shadow, outline and fill must be painted in this order, each covering the last. The shadow
    // uses the outlined mask so that it matches the full silhouette.
    if (st.shadow > 0) {
        int s = static_cast<int>(std::lround(st.shadow));
        for (int y = 0; y < outer.h; ++y)
            for (int xx = 0; xx < outer.w; ++xx)
                c.Blend(ox - pad + xx + s, oy - pad + y + s, st.shadowColor, outer.a[static_cast<size_t>(y) * outer.w + xx]);
    }
    if (st.outline > 0)
        for (int y = 0; y < outer.h; ++y)
            for (int xx = 0; xx < outer.w; ++xx)
                c.Blend(ox - pad + xx, oy - pad + y, st.outlineColor, outer.a[static_cast<size_t>(y) * outer.w + xx]);
    for (int y = 0; y < fill.h; ++y) {
        float t = (oy + y + 0.5f - capTop) / (capBottom - capTop);
        Color col = Mix(st.top, st.bottom, t);
        for (int xx = 0; xx < fill.w; ++xx) c.Blend(ox + xx, oy + y, col, fill.a[static_cast<size_t>(y) * fill.w + xx]);
    }
}

// Fills lines greedily, measuring the whole line again for each new word. A word wider than width
// is not split and gets a line to itself. TextWidth never exceeds a positive st.maxWidth, so a
// maxWidth no larger than width would prevent breaking at spaces.
std::vector<std::string> Wrap(const TextStyle& st, const std::string& text, float width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flushWord = [&]() {
        // Repeated spaces arrive here with no word collected, so they collapse into one.
        if (word.empty()) return;
        std::string attempt = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidth(st, attempt) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = attempt;
        }
        word.clear();
    };
    for (char ch : text) {
        if (ch == ' ') {
            flushWord();
        } else if (ch == '\n') {
            flushWord();
            // Pushed even when empty, so blank lines in the text are kept; a newline at the very
            // end adds no extra line.
            lines.push_back(line);
            line.clear();
        } else {
            word += ch;
        }
    }
    flushWord();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// ---------------------------------------------------------------- PNG

bool WritePng(const Canvas& c, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so every failure during writing ends in
    // this cleanup and returns false. The partly written file is left on disk.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    // No row filters: the pictures are drawn art with flat stretches, which
    // deflate well as they are; filtered rows (libpng's own choice, mostly
    // Paeth) came out larger and took the game over twice as long to decode.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, c.w, c.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<size_t>(c.w) * 4);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const float* p = &c.px[(static_cast<size_t>(y) * c.w + x) * 4];
            int a = static_cast<int>(std::lround(Clamp01(p[3]) * 255));
            unsigned char* o = &row[static_cast<size_t>(x) * 4];
            // Tested after rounding, so alpha below half a step counts as transparent too. This
            // also guarantees a non-zero divisor for the colour below.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            for (int i = 0; i < 3; ++i) o[i] = static_cast<unsigned char>(std::lround(Clamp01(p[i] / p[3]) * 255));
            o[3] = static_cast<unsigned char>(a);
            if (o[0] == 0 && o[1] == 255 && o[2] == 0) o[1] = 254;  // never the key green
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered data may only reach the disk on closing, so a full disk can first show up here.
    return std::fclose(f) == 0;
}

}  // namespace gen
