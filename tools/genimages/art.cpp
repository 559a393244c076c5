// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "art.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gen {

namespace pal {
// The fur tones work as a set: body and head gradients run from furLight to fur, while furDark
// paints feet, the thigh's lower side and the ear tufts. Figure swaps in greyFur and greyFurDark
// for Jiji and writes his light tone out itself, so a change of coat here needs a look there too.
const Color fur = Rgb(200, 116, 54);
const Color furDark = Rgb(140, 72, 30);
const Color furLight = Rgb(232, 160, 92);
const Color belly = Rgb(252, 232, 192);
const Color ink = Rgb(64, 32, 14);
const Color nutLight = Rgb(226, 176, 108);  // a hazelnut's warm, matt hazel brown
const Color nutMid = Rgb(184, 124, 62);
const Color nutDark = Rgb(122, 74, 34);
const Color nutBase = Rgb(232, 214, 172);
const Color iceLight = Rgb(236, 250, 255);
const Color iceMid = Rgb(150, 214, 242);
const Color iceDeep = Rgb(70, 150, 210);
const Color cream = Rgb(255, 244, 214);
const Color wood = Rgb(150, 96, 52);
const Color woodDark = Rgb(92, 56, 28);
const Color leaf = Rgb(110, 170, 70);
const Color leafDark = Rgb(56, 110, 44);
const Color red = Rgb(214, 48, 48);
const Color pink = Rgb(246, 140, 150);
const Color greyFur = Rgb(156, 138, 120);
const Color greyFurDark = Rgb(100, 86, 74);
}  // namespace pal

namespace {
constexpr float PI = 3.14159265f;
}

// Paints the shape twice: first grown by ow in the outline colour, then at its true size with the
// fill, so a ring ow wide stays in sight. The box is the shape's own extent, without the outline,
// which is added here. Since the outline colour also lies under the fill, a see-through fill would
// be tinted by it; IceBlock builds its rim by hand for that reason.
void Outlined(Canvas& c, const View& v, float x0, float y0, float x1, float y1, const Sdf& shape, const Paint& fill,
              Color outline, float ow) {
    FillShape(c, v, x0 - ow, y0 - ow, x1 + ow, y1 + ow, Grow(shape, ow), Solid(outline));
    FillShape(c, v, x0, y0, x1, y1, shape, fill);
}

// ---------------------------------------------------------------- nut

void Nut(Canvas& c, const View& v, float r) {
    // A hazelnut: a round body a little taller than wide, drawn up to a short
    // soft point, striped from the tip, on a small pale rough base.
    Sdf body = Union(Ellipse(0, 0.1f * r, 0.86f * r, 0.88f * r),
                     Polygon({{-0.42f * r, -0.5f * r}, {0, -1.0f * r}, {0.42f * r, -0.5f * r}}));
    // The circle spans y from -1.0 r to -0.32 r, so its top meets the triangle's apex and it
    // swells the straight flanks into a soft shoulder.
    body = Union(body, Circle(0, -0.66f * r, 0.34f * r));
    Paint shade = [r](float x, float y) {
        // Distance from a light spot up and left at (-0.35 r, -0.35 r), over 1.6 r: d is 0 there,
        // 0.5 where nutLight has become nutMid, 1 at nutDark. With r = 10 the point (4.5, -3.5) is
        // 8 units away, so d = 8 / 16 = 0.5, full nutMid.
        float d = std::hypot(x + 0.35f * r, y + 0.35f * r) / (1.6f * r);
        Color col = d < 0.5f ? Mix(pal::nutLight, pal::nutMid, d * 2) : Mix(pal::nutMid, pal::nutDark, (d - 0.5f) * 2);
        // fine streaks running from the tip
        float streak = 0.5f + 0.5f * std::sin(std::atan2(x, y + r) * 14);
        // The streak depends on the angle around the tip at (0, -r) alone, so its bands fan out
        // down the body. It runs from 0 to 1, which keeps the shade factor between 0.88 and 1.
        return Shade(col, 0.88f + 0.12f * streak);
    };
    // v.s is pixels per unit, so 1 / v.s is one pixel: the outline grows with the nut but stays at
    // least a pixel wide. At scale 1 a nut of r = 5 would get 0.3 and is raised to 1, while r = 20
    // gets its own 1.2.
    Outlined(c, v, -r, -1.05f * r, r, r, body, shade, pal::ink, std::max(0.06f * r, 1.0f / v.s));
    // the pale base with speckles
    Sdf base = Intersect(Ellipse(0, 0.1f * r, 0.86f * r, 0.88f * r), Ellipse(0, 1.02f * r, 0.56f * r, 0.34f * r));
    // The base is cut from the same ellipse as the body, so it cannot stick out past the nut;
    // change one ellipse and the other must follow. The speckles take one Hash2 value per cell of
    // r / 16, so their pattern scales with the nut and is the same on each run.
    FillShape(c, v, -r, 0.5f * r, r, r, base, [r](float x, float y) {
        float n = Hash2(static_cast<int>(x * 8 / r * 2), static_cast<int>(y * 8 / r * 2), 7);
        return Shade(pal::nutBase, 0.85f + 0.15f * n);
    });
    Ellipse(c, v, -0.36f * r, -0.22f * r, 0.2f * r, 0.32f * r, Solid(Rgb(255, 236, 200, 0.7f)), -0.5f);
    Disc(c, v, -0.2f * r, -0.6f * r, 0.07f * r, Solid(Rgb(255, 240, 210, 0.8f)));
}

// ---------------------------------------------------------------- ice

void Heart(Canvas& c, const View& v, float r, Color col) {
    // Two circles make the lobes and the triangle closes them down to a point at 0.95 r. The
    // overlap of the three hides the seams.
    Sdf shape = Union(Union(Circle(-0.45f * r, -0.25f * r, 0.5f * r), Circle(0.45f * r, -0.25f * r, 0.5f * r)),
                      Polygon({{-0.92f * r, -0.05f * r}, {0.92f * r, -0.05f * r}, {0, 0.95f * r}}));
    // The shade runs diagonally: the mix is 0 where x + y = -r, about 0.42 at the centre and about
    // 0.81 at the bottom point.
    Paint fill = [r, col](float x, float y) { return Mix(Shade(col, 1.35f), Shade(col, 0.75f), (x + y + r) / (2.4f * r)); };
    Outlined(c, v, -r, -r, r, r, shape, fill, Shade(col, 0.45f), std::max(0.07f * r, 0.8f / v.s));
    Ellipse(c, v, -0.45f * r, -0.35f * r, 0.18f * r, 0.12f * r, Solid(Rgb(255, 255, 255, 0.75f)), -0.6f);
}

// Draws one 46 x 40 cell around its centre. Content 0 is plain ice, 1 a nut, 2 a squirrel, 3 a
// heart; another nonzero value draws nothing inside but still gets the thinner ice. The shine is
// laid out for frames 0 to 3.
void IceBlock(Canvas& c, const View& v, int frame, int content) {
    // Contents first, so the ice lies over them.
    if (content == 1) Nut(c, v.Sub(0, 1, 1), 14);
    // The frozen squirrel is the board's front-facing one with eyes shut and brows sad, shrunk to
    // 0.82 so that it fits within the block.
    if (content == 2) {
        SquirrelPose p;
        p.sad = true;
        p.blink = true;
        SquirrelFront(c, v.Sub(0, 1, 0.82f), p);
    }
    if (content == 3) Heart(c, v.Sub(0, 2, 1), 13, pal::red);
    Sdf block = Box(-21.5f, -18.5f, 21.5f, 18.5f, 6);
    // Ice with something in it is under half opaque, so the content painted before it shows
    // through; an empty block is nearly solid.
    float inner = content ? 0.45f : 0.85f;
    Paint body = [inner](float x, float y) {
        // t runs from 0 at the block's top left corner (-21.5, -18.5) to 1 at the bottom right
        // (21.5, 18.5). Past 0.6 the deep blue joins in, up to a share of 0.4 at that last corner.
        float t = (x + y + 40) / 80;
        Color col = Mix(pal::iceLight, pal::iceMid, t);
        col = Mix(col, pal::iceDeep, std::max(0.0f, t - 0.6f));
        // Set after the mixing, so the block has one even opacity whatever alpha the palette
        // colours carry.
        col.a = inner;
        return col;
    };
    // The rim is a ring with the block cut out of it. Outlined would lay the rim colour under the
    // whole block, where it would show through the ice and hide the content. Grown by 1.4 the
    // block reaches 22.9 by 19.9, just inside the 23 x 20 half cell.
    FillShape(c, v, -23, -20, 23, 20, Subtract(Grow(block, 1.4f), block), Solid(Rgb(40, 110, 170)));
    FillShape(c, v, -23, -20, 23, 20, block, body);
    // facets
    Poly(c, v, {{-19, -16}, {4, -16}, {-19, 6}}, Solid(Rgb(255, 255, 255, 0.28f)));
    Poly(c, v, {{19, 16}, {19, -2}, {2, 16}}, Solid(Rgb(30, 110, 180, 0.18f)));
    // rim light
    Stroke(c, v, {{-17, 15}, {-18.5f, -14}, {-15, -16.5f}, {16, -16.5f}}, 1.6f, Solid(Rgb(255, 255, 255, 0.85f)));
    // the moving shine: a diagonal band sweeping across over four frames
    float off = -30 + frame * 20.0f;
    // off is -30, -10, 10 and 30 for frames 0 to 3, and the band leans 20 to the right from bottom
    // to top. In frame 0 it touches the upper left corner; in frame 3 it starts at x = 26, past
    // the block's edge at 21.5, so the clip leaves nothing and the shine pauses before it comes
    // round again.
    Sdf band = Intersect(block, Polygon({{off - 4, 20}, {off + 2, 20}, {off + 22, -20}, {off + 16, -20}}));
    FillShape(c, v, -23, -20, 23, 20, band, Solid(Rgb(255, 255, 255, 0.55f)));
    // A thinner echo of the band, 2 wide against 6 and 3 behind its right edge, with the same
    // slant and the same clip.
    Sdf band2 = Intersect(block, Polygon({{off + 5, 20}, {off + 7, 20}, {off + 27, -20}, {off + 25, -20}}));
    FillShape(c, v, -23, -20, 23, 20, band2, Solid(Rgb(255, 255, 255, 0.45f)));
    // sparkle
    Star(c, v.Sub(-12 + frame * 7.0f, -10 + (frame % 2) * 4.0f, 1), 3.2f, Rgb(255, 255, 255, 0.95f), 4, 0.25f);
}

// ---------------------------------------------------------------- squirrels

namespace {
// Builds the tail as the union of discs along a Bezier curve, then paints it in three layers. Sway
// moves the last two control points, so the root stays put at (-4, 12) while the tip swings: a
// sway of 0.15 shifts the tip by 1.8. Callers size the tail through the view and pass scale 1.
void Tail(Canvas& c, const View& v, float sway, float scale, Color furC, Color darkC, Color lightC) {
    // A plump S-shaped tail built from discs along a curve, darker edge, lighter core.
    float s = scale;
    auto path = Bezier({-4 * s, 12 * s}, {-22 * s, 10 * s}, {-24 * s + sway * 10 * s, -14 * s},
                       {-8 * s + sway * 12 * s, -17 * s}, 14);
    std::vector<float> radius;
    for (size_t i = 0; i < path.size(); ++i) {
        // t runs from 0 at the root to 1 at the tip, so the path needs at least two points. The
        // radius begins near 5.5, swells to 11 at about t = 0.41 and falls to 4.5 from about t =
        // 0.86 on, where the min holds the sine at the end of its half wave.
        float t = static_cast<float>(i) / (path.size() - 1);
        radius.push_back(s * (4.5f + 6.5f * std::sin(PI * std::min(1.0f, t * 1.1f + 0.05f))));
    }
    // The distance to the nearest disc's edge, negative inside. The path and radii are copied into
    // the lambda because it is handed on as a shape of its own. It goes through the whole path for
    // each point asked, so more curve points cost time in all three fills.
    Sdf shape = [path, radius](float x, float y) {
        float best = 1e9f;
        for (size_t i = 0; i < path.size(); ++i) best = std::min(best, std::hypot(x - path[i].x, y - path[i].y) - radius[i]);
        return best;
    };
    // The box does not follow the sway, so it must hold the widest swing. At rest the control
    // points reach x = -24, and a radius of 11 with 1.1 of outline makes -36.1, which leaves about
    // 4 units. A much stronger sway needs a wider box or the tail may be cut off.
    float x0 = -40 * s, y0 = -32 * s, x1 = 10 * s, y1 = 26 * s;
    FillShape(c, v, x0, y0, x1, y1, Grow(shape, 1.1f * s), Solid(pal::ink));
    FillShape(c, v, x0, y0, x1, y1, shape, [s, darkC, furC](float x, float y) {
        float n = Fbm(x / s * 0.35f, y / s * 0.35f, 11, 2);
        return Mix(darkC, furC, 0.35f + 0.5f * n);
    });
    // Shrinking the shape by 3.2 leaves a border of the darker coat all round. Even the tip, 4.5
    // in radius, keeps 1.3 of this core. The partial alpha lets the coat's mottling show through.
    FillShape(c, v, x0, y0, x1, y1, Grow(shape, -3.2f * s), [s, lightC](float x, float y) {
        float n = Fbm(x / s * 0.5f, y / s * 0.5f, 12, 2);
        return WithAlpha(lightC, 0.45f + 0.3f * n);
    }, 2.5f * s);
}
}  // namespace

// Draws the squirrel facing right, back to front: tail, feet, body, head, paws. Later parts cover
// the joins of earlier ones, so the order of the calls matters. The pose's stride moves the feet
// and front paw, bob lifts the figure, and blink and sad change the face.
void SquirrelSide(Canvas& c, const View& cell, const SquirrelPose& p) {
    // Drawn a little smaller than the cell so the tail and nose stay inside it.
    View v = cell.Sub(1, 1.5f, 0.88f);
    View b = v.Sub(0, p.bob, 1);
    // The tail takes half the bob of the body, so it seems to lag behind as the squirrel bounces.
    // It hangs on v for this; on b it would get the full bob as well.
    Tail(c, v.Sub(3, p.bob * 0.5f + 2, 0.74f), p.tail, 1.0f, pal::fur, pal::furDark, pal::furLight);
    // hind leg and back feet
    float sw = p.stride;
    // The feet slide opposite ways with the stride. At 1 they stand at -6 and 12, at 0 at -3 and
    // 9, at -1 at 0 and 6. The slightly smaller brown ellipse on top of each ink one leaves a thin
    // dark edge.
    Ellipse(c, b, -3 - 3 * sw, 16.5f, 5.5f, 2.6f, Solid(pal::ink));
    Ellipse(c, b, -3 - 3 * sw, 16, 4.6f, 1.8f, Solid(pal::furDark));
    Ellipse(c, b, 9 + 3 * sw, 16.5f, 4.2f, 2.4f, Solid(pal::ink));
    Ellipse(c, b, 9 + 3 * sw, 16, 3.4f, 1.6f, Solid(pal::furDark));
    // body
    Sdf body = Ellipse(2, 6, 11.5f, 10, -0.35f);
    Outlined(c, b, -12, -6, 15, 18, body, Linear(0, -4, pal::furLight, 0, 16, pal::fur), pal::ink, 1.1f);
    Ellipse(c, b, 7, 9, 5.5f, 6.5f, Solid(pal::belly), -0.3f);
    // thigh
    Ellipse(c, b, -4, 10, 6.5f, 6, Linear(-4, 4, pal::fur, -4, 16, pal::furDark));
    // head
    Sdf head = Union(Circle(12, -5, 8.6f), Ellipse(17.5f, -2.5f, 5.2f, 4.2f, 0.2f));
    Sdf ear = Ellipse(8, -13.5f, 2.6f, 4.8f, -0.25f);
    // The ear goes down before the head, whose fill then hides the ear's lower end.
    Outlined(c, b, 4, -20, 18, -8, ear, Solid(pal::fur), pal::ink, 1.1f);
    Ellipse(c, b, 8.2f, -13, 1.2f, 2.8f, Solid(pal::pink), -0.25f);
    Outlined(c, b, 2, -14, 23.5f, 4, head, Radial(9, -9, 14, pal::furLight, pal::fur), pal::ink, 1.1f);
    Ellipse(c, b, 16.5f, -0.5f, 4.6f, 3.2f, Solid(pal::belly), 0.2f);
    // tuft on the ear tip
    Line(c, b, 7.2f, -17.5f, 6.2f, -21, 1.2f, 0.3f, Solid(pal::furDark));
    // eye
    if (p.blink) {
        // A blink replaces the whole eye, glint included, with a shallow curve whose middle sits
        // lower, as y grows downwards.
        Stroke(c, b, {{12.4f, -6}, {14.4f, -5}, {16.4f, -6}}, 1.1f, Solid(pal::ink));
    } else {
        Ellipse(c, b, 14.6f, -6, 2, 2.5f, Solid(pal::ink));
        Disc(c, b, 15.2f, -6.9f, 0.8f, Solid(Rgb(255, 255, 255)));
    }
    if (p.sad) Line(c, b, 12.5f, -10, 16.5f, -9, 0.6f, 0.6f, Solid(pal::ink));
    Disc(c, b, 22.3f, -3.5f, 1.4f, Solid(pal::ink));
    Ellipse(c, b, 13, -1.2f, 2, 1.2f, Solid(WithAlpha(pal::pink, 0.7f)));
    // front paws
    Ellipse(c, b, 14 + 2 * sw, 9 - std::fabs(sw), 2.6f, 2, Solid(pal::ink));
    // Taking fabs of the stride lifts the paw by the same amount whether it swings forward or
    // back. The position must match the ink ellipse just before it, or the edge becomes uneven.
    Ellipse(c, b, 14 + 2 * sw, 9 - std::fabs(sw), 1.9f, 1.4f, Solid(pal::furLight));
}

// Draws the squirrel facing out, mirroring its paired parts with s = -1 and 1. The picture is
// moved 2 to the left to balance the tail, which is flipped to rise on the right. Stride is
// ignored here; tail, bob, blink and sad are used.
void SquirrelFront(Canvas& c, const View& cell, const SquirrelPose& p) {
    View v = cell.Sub(-2, 1.5f, 0.9f);
    View b = v.Sub(0, p.bob, 1);
    // tail rising behind the right shoulder
    Tail(c, v.Sub(8, p.bob * 0.5f + 2, 0.72f, true), p.tail, 1.0f, pal::fur, pal::furDark, pal::furLight);
    // feet
    Ellipse(c, b, -5, 17, 4.2f, 2.3f, Solid(pal::ink));
    Ellipse(c, b, 5, 17, 4.2f, 2.3f, Solid(pal::ink));
    Ellipse(c, b, -5, 16.6f, 3.4f, 1.6f, Solid(pal::furDark));
    Ellipse(c, b, 5, 16.6f, 3.4f, 1.6f, Solid(pal::furDark));
    Sdf body = Ellipse(0, 8, 9.5f, 9.5f);
    Outlined(c, b, -10, -2, 10, 18, body, Linear(0, 0, pal::furLight, 0, 17, pal::fur), pal::ink, 1.1f);
    Ellipse(c, b, 0, 9.5f, 5.5f, 7, Solid(pal::belly));
    // ears
    for (float s : {-1.0f, 1.0f}) {
        Sdf ear = Ellipse(7.2f * s, -14, 2.7f, 4.8f, 0.3f * s);
        Outlined(c, b, 7.2f * s - 4, -20, 7.2f * s + 4, -8, ear, Solid(pal::fur), pal::ink, 1.1f);
        Ellipse(c, b, 7.2f * s, -13.6f, 1.2f, 2.8f, Solid(pal::pink), 0.3f * s);
        Line(c, b, 7.8f * s, -18, 8.8f * s, -21.5f, 1.2f, 0.3f, Solid(pal::furDark));
    }
    Sdf head = Ellipse(0, -6, 10.2f, 9);
    // Painted after the ears and before the face: the head hides the ears' lower ends, and the
    // muzzle, eyes and nose must land on top of it.
    Outlined(c, b, -11, -16, 11, 4, head, Radial(-3, -10, 15, pal::furLight, pal::fur), pal::ink, 1.1f);
    Ellipse(c, b, 0, -2, 5.8f, 4, Solid(pal::belly));
    for (float s : {-1.0f, 1.0f}) {
        if (p.blink) {
            Stroke(c, b, {{3.6f * s - 2, -6.4f}, {3.6f * s, -5.2f}, {3.6f * s + 2, -6.4f}}, 1.1f, Solid(pal::ink));
        } else {
            Ellipse(c, b, 3.8f * s, -6.5f, 1.9f, 2.4f, Solid(pal::ink));
            // The offset of 0.6 is not multiplied by s, so both glints sit on the same side of
            // their pupils, as if from one light.
            Disc(c, b, 3.8f * s + 0.6f, -7.4f, 0.75f, Solid(Rgb(255, 255, 255)));
        }
        if (p.sad) Line(c, b, 2 * s, -10.5f, 6 * s, -9.2f, 0.6f, 0.6f, Solid(pal::ink));
        Ellipse(c, b, 6.6f * s, -2.6f, 1.9f, 1.1f, Solid(WithAlpha(pal::pink, 0.7f)));
    }
    Ellipse(c, b, 0, -3.3f, 1.5f, 1.1f, Solid(pal::ink));
    // paws held to the chest
    Ellipse(c, b, -3.6f, 3.8f, 2.2f, 1.8f, Solid(pal::furLight));
    Ellipse(c, b, 3.6f, 3.8f, 2.2f, 1.8f, Solid(pal::furLight));
}

// ---------------------------------------------------------------- big figures

namespace {
// Draws both eyes at x = -22 and 22 around height cy. Happy and Sleepy get a single curve, arched
// up or sagging down; other faces get open eyes, taller when Surprised. The lid colour is used for
// the brows alone, so it has no effect on a face without them.
void Eyes(Canvas& c, const View& b, Face face, float cy, Color lid) {
    for (float s : {-1.0f, 1.0f}) {
        float ex = 22 * s;
        switch (face) {
            case Face::Happy:
            case Face::Sleepy: {
                auto arc = face == Face::Happy
                               ? Bezier({ex - 10, cy + 3}, {ex - 5, cy - 8}, {ex + 5, cy - 8}, {ex + 10, cy + 3}, 10)
                               : Bezier({ex - 10, cy}, {ex - 5, cy + 7}, {ex + 5, cy + 7}, {ex + 10, cy}, 10);
                Stroke(c, b, arc, 4, Solid(pal::ink));
                break;
            }
            default: {
                float ry = face == Face::Surprised ? 15 : 14;
                Ellipse(c, b, ex, cy, 10.5f, ry, Solid(pal::ink));
                Ellipse(c, b, ex, cy + 3, 7.5f, 9, Solid(Rgb(96, 54, 30)));
                Disc(c, b, ex + 3.5f, cy - 5.5f, 4, Solid(Rgb(255, 255, 255)));
                Disc(c, b, ex - 3, cy + 6, 2, Solid(Rgb(255, 255, 255, 0.8f)));
                // brows: raised at the middle when worried, lowered there when determined
                if (face == Face::Sad || face == Face::Worried)
                    Line(c, b, ex - 12 * s, cy - 26, ex + 8 * s, cy - 19, 2.4f, 2.4f, Solid(lid));
                // The brow's inner end is at ex - 12 s, which is 10 either side of the middle, and
                // its outer end at 30. Here the inner end sits 7 lower than the outer one, a
                // frown; the worried brow above has the same slope the other way.
                if (face == Face::Determined)
                    Line(c, b, ex - 12 * s, cy - 18, ex + 8 * s, cy - 25, 2.8f, 2.8f, Solid(lid));
                break;
            }
        }
    }
}
}  // namespace

// Draws a standing figure whose origin is on the ground between the feet: the feet lie near y =
// -8, the head is centred at -162 and the ear tufts end at -252. Parts go down back to front, and
// species and age differences are branches within that order, so a new garment belongs right after
// what it covers.
void Figure(Canvas& c, const View& v, const FigurePose& p) {
    bool jiji = p.who == Who::Jiji;
    bool kid = p.who == Who::Kid;
    Color furC = jiji ? pal::greyFur : pal::fur;
    Color darkC = jiji ? pal::greyFurDark : pal::furDark;
    Color lightC = jiji ? Rgb(200, 186, 168) : pal::furLight;
    // Shiver is a fixed shift of 2 to the right, the same on each call, so a tremble shows when
    // frames with and without it alternate. The tail hangs on v and does not shake.
    float shake = p.shiver ? 2.0f : 0.0f;
    View b = v.Sub(shake, p.bob, 1);
    // big tail behind, rising up the left side
    Tail(c, v.Sub(-8, -70 + p.bob * 0.5f, 3.0f), p.tail, 1.0f, furC, darkC, lightC);
    // feet
    for (float s : {-1.0f, 1.0f}) {
        Outlined(c, b, 18 * s - 20, -18, 18 * s + 20, 2, Ellipse(19 * s, -8, 19, 9), Solid(darkC), pal::ink, 3);
    }
    // body
    Sdf body = Ellipse(0, -62, 44, 56);
    if (p.who == Who::Risuko) {
        Outlined(c, b, -46, -120, 46, -6, body, Linear(0, -110, furC, 0, -10, darkC), pal::ink, 3);
        // green pinafore dress with a white apron
        Sdf dress = Intersect(Ellipse(0, -58, 46, 54), Polygon({{-30, -108}, {30, -108}, {54, -6}, {-54, -6}}));
        Outlined(c, b, -56, -110, 56, -4, dress, Linear(0, -108, Rgb(104, 168, 96), 0, -6, Rgb(58, 118, 66)), pal::ink,
                 3);
        // Intersecting with the dress keeps the apron within its outline, so a change to the
        // skirt's cut cannot leave the apron hanging out.
        Sdf apron = Intersect(dress, Box(-22, -92, 22, -10, 10));
        FillShape(c, b, -24, -94, 24, -8, apron, Solid(Rgb(255, 250, 236)));
        Stroke(c, b, {{-14, -30}, {-5, -27}, {5, -27}, {14, -30}}, 2, Solid(Rgb(230, 120, 120)));
        Disc(c, b, 0, -70, 6, Solid(pal::red));
    } else {
        // Jiji and the kid share this plain body with a pale belly. The colours already chosen
        // above give Jiji his grey coat.
        Outlined(c, b, -46, -120, 46, -6, body, Linear(0, -110, lightC, 0, -10, furC), pal::ink, 3);
        Ellipse(c, b, 0, -54, 26, 38, Solid(jiji ? Rgb(232, 226, 214) : pal::belly));
        if (jiji) {  // a knitted scarf
            Rect(c, b, -36, -116, 36, -98, 9, Solid(Rgb(170, 60, 50)));
            Rect(c, b, 14, -108, 30, -60, 6, Solid(Rgb(150, 50, 44)));
            // Four stripes at y = -96, -86, -76 and -66, across the hanging end of the scarf,
            // which runs from -108 to -60.
            for (int i = 0; i < 4; ++i) Line(c, b, 14, -96 + i * 10.0f, 30, -96 + i * 10.0f, 1, 1, Solid(Rgb(230, 190, 120)));
        }
    }
    // arms
    if (p.armsUp) {
        // Raised arms win over holdNut: with both set, the arms go up and no nut is drawn.
        for (float s : {-1.0f, 1.0f}) {
            Line(c, b, 34 * s, -96, 62 * s, -150, 12, 10, Solid(pal::ink));
            Line(c, b, 34 * s, -96, 62 * s, -150, 9.5f, 7.5f, Solid(furC));
            Disc(c, b, 62 * s, -152, 10, Solid(lightC));
        }
    } else if (p.holdNut) {
        for (float s : {-1.0f, 1.0f}) {
            Line(c, b, 36 * s, -96, 16 * s, -70, 12, 10, Solid(pal::ink));
            Line(c, b, 36 * s, -96, 16 * s, -70, 9.5f, 7.5f, Solid(furC));
        }
        // The nut goes between the arms and the paws, so that the paws painted next lie over it
        // and seem to grip it.
        Nut(c, b.Sub(0, -78, 1), 20);
        for (float s : {-1.0f, 1.0f}) Disc(c, b, 16 * s, -68, 9, Solid(lightC));
    } else {
        for (float s : {-1.0f, 1.0f}) {
            Line(c, b, 36 * s, -98, 46 * s, -52, 12, 10, Solid(pal::ink));
            Line(c, b, 36 * s, -98, 46 * s, -52, 9.5f, 7.5f, Solid(furC));
            Disc(c, b, 46 * s, -50, 9, Solid(lightC));
        }
        if (jiji) {  // walking stick in the right paw
            Line(c, b, 50, -62, 58, 0, 5, 4, Solid(pal::woodDark));
            Line(c, b, 50, -62, 58, 0, 3, 2.5f, Solid(pal::wood));
            Stroke(c, b, Bezier({50, -62}, {48, -82}, {66, -84}, {64, -68}, 10), 7, Solid(pal::woodDark));
            // The same right paw the loop above drew, painted again so that it closes over the
            // stick.
            Disc(c, b, 46, -50, 9, Solid(lightC));
        }
    }
    // ears
    for (float s : {-1.0f, 1.0f}) {
        Sdf ear = Ellipse(40 * s, -214, 13, 24, 0.32f * s);
        Outlined(c, b, 40 * s - 26, -244, 40 * s + 26, -186, ear, Solid(furC), pal::ink, 3);
        Ellipse(c, b, 40 * s, -210, 6, 14, Solid(pal::pink), 0.32f * s);
        Line(c, b, 46 * s, -234, 52 * s, -252, 5, 1, Solid(darkC));
    }
    // head
    Sdf head = Ellipse(0, -162, 60, 54);
    // The head covers the lower ends of the ears, and must come before the muzzle and the face.
    Outlined(c, b, -62, -218, 62, -106, head, Radial(-18, -190, 90, lightC, furC), pal::ink, 3);
    Ellipse(c, b, 0, -138, 34, 24, Solid(jiji ? Rgb(236, 230, 220) : pal::belly));
    // face
    Color lid = jiji ? Rgb(250, 250, 250) : pal::ink;
    // The height -164 is shared with the spectacles below, which also repeat the spacing of 22
    // from Eyes. Move the eyes and the rims must move with them.
    Eyes(c, b, p.face, -164, lid);
    if (jiji) {
        // bushy white brows and round spectacles
        for (float s : {-1.0f, 1.0f}) {
            Ellipse(c, b, 24 * s, -186, 15, 6, Solid(Rgb(250, 250, 246)), 0.2f * s);
            // Cutting a circle of 13 out of one of 16 leaves a rim 3 wide, with the eye visible
            // through the hole.
            FillShape(c, b, 22 * s - 18, -182, 22 * s + 18, -146, Subtract(Circle(22 * s, -164, 16), Circle(22 * s, -164, 13)),
                      Solid(Rgb(120, 100, 50)));
        }
        // The rims end 6 from the middle, so a bridge from -7 to 7 overlaps each by 1 and leaves
        // no gap.
        Line(c, b, -7, -166, 7, -166, 1.5f, 1.5f, Solid(Rgb(120, 100, 50)));
    }
    if (p.blush && !jiji)
        for (float s : {-1.0f, 1.0f}) Ellipse(c, b, 38 * s, -140, 9, 5.5f, Solid(WithAlpha(pal::pink, 0.75f)));
    Ellipse(c, b, 0, -146, 6, 4.5f, Solid(pal::ink));
    // mouth
    std::vector<Pt> mouth;
    // A smile's control points lie below its ends and a sad mouth's above, as y grows downwards.
    // Surprised leaves the list empty on purpose and gets an open oval instead.
    switch (p.face) {
        case Face::Happy: mouth = Bezier({-12, -136}, {-8, -122}, {8, -122}, {12, -136}, 10); break;
        case Face::Sad:
        case Face::Worried: mouth = Bezier({-9, -126}, {-5, -133}, {5, -133}, {9, -126}, 10); break;
        case Face::Surprised: break;
        default: mouth = Bezier({-10, -134}, {-4, -128}, {4, -128}, {10, -134}, 10); break;
    }
    if (p.face == Face::Surprised)
        Ellipse(c, b, 0, -128, 5, 7, Solid(pal::ink));
    else if (p.face == Face::Happy)
        Poly(c, b, mouth, Solid(Rgb(170, 60, 60)));
    // The empty list of the surprised face is skipped here. For Happy this line goes over the red
    // fill, so the lip stays crisp.
    if (!mouth.empty()) Stroke(c, b, mouth, 3, Solid(pal::ink));
    if (jiji) {
        // a long white moustache
        for (float s : {-1.0f, 1.0f})
            Stroke(c, b, Bezier({0, -140}, {14 * s, -150}, {34 * s, -136}, {44 * s, -120}, 12), 7, Solid(Rgb(248, 248, 244)));
    }
    if (p.tear) Ellipse(c, b, -26, -140, 4, 7, Solid(Rgb(150, 210, 255, 0.9f)));
    if (p.who == Who::Risuko) {
        // a red ribbon bow on the right ear
        View r = b.Sub(34, -196, 1);
        for (float s : {-1.0f, 1.0f})
            Outlined(c, r, -30, -20, 30, 20, Polygon({{0, 0}, {26 * s, -16}, {28 * s, 12}}), Solid(pal::red), pal::ink, 2.5f);
        Outlined(c, r, -8, -8, 8, 8, Circle(0, 0, 7), Solid(Rgb(240, 90, 90)), pal::ink, 2.5f);
    }
    if (kid) {
        // a leaf cap
        Leaf(c, b.Sub(-10, -214, 1.6f), 14, pal::leaf, pal::leafDark);
    }
}

// ---------------------------------------------------------------- small things

void Star(Canvas& c, const View& v, float r, Color col, int points, float inner) {
    // Lays out 2 * points corners from straight up, alternately at r and at r * inner. The ice
    // sparkle has points = 4, r = 3.2 and inner = 0.25, so its corners step by 45 degrees between
    // radii 3.2 and 0.8.
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = -PI / 2 + i * PI / points;
        float rr = (i % 2 == 0) ? r : r * inner;
        pts.push_back({std::cos(a) * rr, std::sin(a) * rr});
    }
    Poly(c, v, pts, Solid(col));
}

// Six arms 60 degrees apart, each with two pairs of twigs at 0.45 and 0.7 of its length, turned
// 0.7 radians (about 40 degrees) off it. The outer twigs reach 0.7 r + 0.28 r * cos 0.7, about
// 0.91 r along the arm, so the arm's tip remains the farthest point.
void Snowflake(Canvas& c, const View& v, float r, Color col) {
    for (int i = 0; i < 6; ++i) {
        float a = i * PI / 3;
        float ex = std::cos(a) * r, ey = std::sin(a) * r;
        Line(c, v, 0, 0, ex, ey, 0.09f * r, 0.06f * r, Solid(col));
        for (float t : {0.45f, 0.7f}) {
            float mx = ex * t, my = ey * t;
            for (float s : {-1.0f, 1.0f}) {
                float b = a + s * 0.7f;
                Line(c, v, mx, my, mx + std::cos(b) * r * 0.28f, my + std::sin(b) * r * 0.28f, 0.06f * r, 0.04f * r,
                     Solid(col));
            }
        }
    }
    Disc(c, v, 0, 0, 0.14f * r, Solid(col));
}

// The subtracted circle bites a notch into the top edge down to -0.77 r, which makes the
// heart-shaped end of a blossom petal.
void Petal(Canvas& c, const View& v, float r) {
    Sdf shape = Subtract(Ellipse(0, 0, 0.62f * r, r), Circle(0, -1.05f * r, 0.28f * r));
    Outlined(c, v, -r, -r, r, r, shape, Linear(0, -r, Rgb(255, 236, 242), 0, r, Rgb(246, 150, 180)), Rgb(200, 90, 120),
             0.06f * r);
    Line(c, v, 0, 0.8f * r, 0, 0.1f * r, 0.05f * r, 0.02f * r, Solid(Rgb(230, 120, 150, 0.7f)));
}

// Two circles of radius r, their centres 1.1 r apart, overlap in a pointed lens about 0.9 r wide
// and 1.67 r tall. The middle vein runs to 1.05 r, past the lens's lower point near 0.84 r, and
// that extra length is the stalk.
void Leaf(Canvas& c, const View& v, float r, Color col, Color vein) {
    Sdf shape = Intersect(Circle(-0.55f * r, 0, 1.0f * r), Circle(0.55f * r, 0, 1.0f * r));
    Outlined(c, v, -r, -r, r, r, shape, Linear(-r, -r, Shade(col, 1.3f), r, r, col), Shade(vein, 0.8f), 0.06f * r);
    Line(c, v, 0, -0.8f * r, 0, 1.05f * r, 0.05f * r, 0.05f * r, Solid(vein));
    for (float t : {-0.4f, 0.0f, 0.4f})
        for (float s : {-1.0f, 1.0f}) Line(c, v, 0, t * r, 0.3f * s * r, (t - 0.25f) * r, 0.035f * r, 0.02f * r, Solid(vein));
}

void MapleLeaf(Canvas& c, const View& v, float r, Color col, Color vein) {
    std::vector<Pt> pts;
    // five lobes with jagged tips: (angle in degrees, reach) around the centre
    std::vector<std::pair<float, float>> ring = {{-90, 1.0f},  {-72, 0.45f}, {-55, 0.72f}, {-40, 0.4f},  {-25, 0.95f},
                                                 {-5, 0.5f},   {10, 0.62f},  {30, 0.38f},  {55, 0.35f},  {90, 0.22f},
                                                 {125, 0.35f}, {150, 0.38f}, {170, 0.62f}, {185, 0.5f},  {205, 0.95f},
                                                 {220, 0.4f},  {235, 0.72f}, {252, 0.45f}};
    // Angles grow from -90, straight up, round to 252, so the outline does not cross itself. The
    // leaf is symmetric because an angle on the right has a partner at 180 minus it with the same
    // reach, such as -25 and 205 at 0.95; change a lobe in both places.
    for (auto& [deg, k] : ring) {
        float a = deg * PI / 180;
        pts.push_back({std::cos(a) * r * k, std::sin(a) * r * k - 0.05f * r});
    }
    Outlined(c, v, -r, -r, r, r, Polygon(pts), Radial(0, 0, r, Shade(col, 1.25f), col), Shade(col, 0.5f), 0.05f * r);
    Line(c, v, 0, 0.95f * r, 0, -0.85f * r, 0.05f * r, 0.03f * r, Solid(vein));
    for (float deg : {-25.0f, 205.0f, 30.0f, 150.0f}) {
        float a = deg * PI / 180;
        Line(c, v, 0, 0, std::cos(a) * 0.8f * r, std::sin(a) * 0.8f * r, 0.04f * r, 0.02f * r, Solid(vein));
    }
}

// ---------------------------------------------------------------- scenery

void Sky(Canvas& c, Season s, float horizon) {
    Color top, bottom;
    switch (s) {
        case Season::Spring: top = Rgb(120, 180, 236); bottom = Rgb(252, 226, 232); break;
        case Season::Summer: top = Rgb(60, 150, 236); bottom = Rgb(200, 236, 255); break;
        case Season::Autumn: top = Rgb(110, 140, 200); bottom = Rgb(255, 206, 150); break;
        case Season::Winter: top = Rgb(140, 160, 190); bottom = Rgb(226, 232, 240); break;
        case Season::DeepWinter: top = Rgb(34, 44, 72); bottom = Rgb(110, 124, 150); break;
        case Season::Night: top = Rgb(12, 16, 44); bottom = Rgb(52, 60, 110); break;
    }
    for (int y = 0; y < c.h; ++y) {
        float t = std::min(1.0f, y / std::max(1.0f, horizon));
        // The blend eases in, so the upper colour holds longer: halfway to the horizon t = 0.5
        // gives 0.1 + 0.3 = 0.4. Below the horizon t stays at 1. The max in the line above guards
        // the division when the horizon is 0 or less.
        Color col = Mix(top, bottom, t * t * 0.4f + t * 0.6f);
        for (int x = 0; x < c.w; ++x) c.Blend(x, y, col, 1);
    }
    // soft clouds
    if (s != Season::Night) {
        float alpha = (s == Season::DeepWinter) ? 0.25f : 0.5f;
        Color cloud = (s == Season::DeepWinter) ? Rgb(150, 160, 180) : Rgb(255, 255, 255);
        for (int y = 0; y < std::min(c.h, static_cast<int>(horizon)); ++y)
            for (int x = 0; x < c.w; ++x) {
                float n = Fbm(x / 180.0f, y / 70.0f, 31, 4);
                // Noise up to 0.55 leaves clear sky and about 0.88 gives the full cloud opacity,
                // with a soft edge between. The noise is stretched 180 across to 70 down, so the
                // clouds lie flat.
                float k = std::clamp((n - 0.55f) * 3.0f, 0.0f, 1.0f) * alpha;
                if (k > 0) c.Blend(x, y, cloud, k);
            }
    } else {
        // The fixed seed puts the stars in the same places on each run for a given size and
        // horizon. A 640 x 480 canvas gets 307200 / 900 = 341 of them.
        Rng rng(77);
        for (int i = 0; i < c.w * c.h / 900; ++i) {
            float x = rng.Range(0, c.w), y = rng.Range(0, horizon);
            float r = rng.Range(0.6f, 1.8f);
            Disc(c, View{}, x, y, r, Solid(Rgb(255, 250, 220, rng.Range(0.5f, 1.0f))));
        }
    }
}

// Paints the far range first and then the near one, based 40 lower, over it. The seed shapes both
// ridges, so the same seed and width give the same skyline in another season.
void Hills(Canvas& c, Season s, float y, int seed) {
    Color far, near;
    switch (s) {
        case Season::Spring: far = Rgb(150, 196, 150); near = Rgb(110, 176, 96); break;
        case Season::Summer: far = Rgb(100, 170, 120); near = Rgb(70, 150, 70); break;
        case Season::Autumn: far = Rgb(200, 150, 100); near = Rgb(190, 120, 60); break;
        case Season::Winter: far = Rgb(200, 212, 228); near = Rgb(232, 238, 246); break;
        case Season::DeepWinter: far = Rgb(90, 104, 132); near = Rgb(150, 164, 190); break;
        case Season::Night: far = Rgb(40, 50, 90); near = Rgb(60, 74, 110); break;
    }
    for (int layer = 0; layer < 2; ++layer) {
        Color col = layer == 0 ? far : near;
        float base = y + layer * 40;
        for (int x = 0; x < c.w; ++x) {
            float top = base - 50 * Fbm(x / 260.0f, layer * 3.0f, seed + layer, 3) - 20 * layer;
            for (int yy = std::max(0, static_cast<int>(top)); yy < c.h; ++yy) {
                // The top row is covered in part, which smooths the ridge: with top = 100.3, row
                // 100 gets 0.7 and row 101 gets 1.
                float cov = std::clamp(yy + 1 - top, 0.0f, 1.0f);
                c.Blend(x, yy, Mix(col, Shade(col, 0.85f), (yy - top) / 200), cov);
            }
        }
        // rows of little trees on the far hills
        if (layer == 0) {
            Rng rng(seed * 13 + 5);
            for (int i = 0; i < c.w / 18; ++i) {
                float x = rng.Range(0, c.w);
                // Repeats the ridge formula of layer 0, with its noise row 0 and plain seed, so
                // that the trees stand on the ridge. A change to the height formula above must be
                // made here too. The feet go 6 below the ridge to hide gaps on slopes, and the
                // near layer is painted over them later.
                float top = base - 50 * Fbm(x / 260.0f, 0, seed, 3);
                float hgt = rng.Range(14, 30);
                Color tc = Shade(col, 0.8f);
                if (s == Season::Winter || s == Season::DeepWinter) tc = Shade(col, 0.75f);
                Poly(c, View{}, {{x - hgt * 0.35f, top + 6}, {x, top - hgt}, {x + hgt * 0.35f, top + 6}}, Solid(tc));
            }
        }
    }
}

void Ground(Canvas& c, Season s, float y, int seed) {
    Color g0, g1;
    switch (s) {
        case Season::Spring: g0 = Rgb(120, 186, 90); g1 = Rgb(80, 150, 60); break;
        case Season::Summer: g0 = Rgb(96, 170, 70); g1 = Rgb(58, 130, 50); break;
        case Season::Autumn: g0 = Rgb(196, 150, 80); g1 = Rgb(150, 100, 50); break;
        case Season::Winter:
        case Season::DeepWinter: g0 = Rgb(246, 250, 255); g1 = Rgb(196, 210, 232); break;
        case Season::Night: g0 = Rgb(70, 86, 120); g1 = Rgb(40, 50, 80); break;
    }
    // Deep winter shares a case with winter above, then replaces both colours here with darker
    // ones.
    if (s == Season::DeepWinter) {
        g0 = Rgb(170, 184, 210);
        g1 = Rgb(110, 124, 156);
    }
    // The edge rises above y by 10 times the noise, so the loop begins 20 rows early to catch its
    // highest points. Rows above the edge come out with no coverage and are skipped.
    for (int yy = std::max(0, static_cast<int>(y) - 20); yy < c.h; ++yy)
        for (int x = 0; x < c.w; ++x) {
            float top = y - 10 * Noise(x / 60.0f, 0, seed);
            float cov = std::clamp(yy + 1 - top, 0.0f, 1.0f);
            if (cov <= 0) continue;
            float n = Fbm(x / 40.0f, yy / 14.0f, seed + 3, 3);
            // The colour deepens over 160 rows and the noise breaks up the bands: 80 rows below
            // the edge with n = 0.5 is exactly half way, and the noise shifts it from there.
            Color col = Mix(g0, g1, std::clamp((yy - top) / 160.0f + (n - 0.5f) * 0.5f, 0.0f, 1.0f));
            c.Blend(x, yy, col, cov);
        }
    if (s == Season::Spring || s == Season::Summer) {
        Rng rng(seed + 99);
        for (int i = 0; i < c.w / 3; ++i) {
            float x = rng.Range(0, c.w), yy = rng.Range(y, c.h);
            float hgt = rng.Range(4, 10);
            Line(c, View{}, x, yy, x + rng.Range(-3, 3), yy - hgt, 1.0f, 0.3f, Solid(Shade(g1, 0.8f)));
        }
        if (s == Season::Spring)
            for (int i = 0; i < c.w / 20; ++i) {
                // The flowers draw from the same generator after the grass, so a change in the
                // number of blades, or in the draws per blade, moves the flowers as well.
                float x = rng.Range(0, c.w), yy = rng.Range(y + 8, c.h);
                Color fc = i % 3 == 0 ? Rgb(255, 255, 255) : (i % 3 == 1 ? Rgb(255, 220, 90) : Rgb(250, 170, 200));
                for (int k = 0; k < 5; ++k) {
                    float a = k * 2 * PI / 5;
                    Disc(c, View{}, x + std::cos(a) * 2.5f, yy + std::sin(a) * 2.5f, 2, Solid(fc));
                }
                Disc(c, View{}, x, yy, 1.5f, Solid(Rgb(240, 170, 40)));
            }
    }
}

// Scatters count flakes, as round dots when slant is 0 and otherwise as streaks. Both kinds take
// the same four draws per flake, so a seed gives the same positions either way. A streak runs 3 r
// down and slant * r across: r = 2 with slant 1 falls 6 and drifts 2.
void Snowfall(Canvas& c, int count, int seed, float minR, float maxR, float alpha, float slant) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(0, c.w), y = rng.Range(0, c.h), r = rng.Range(minR, maxR);
        float a = alpha * rng.Range(0.6f, 1.0f);
        if (slant != 0)
            Line(c, View{}, x, y, x + slant * r, y + r * 3, r * 0.5f, r * 0.5f, Solid(Rgb(255, 255, 255, a)), 1.5f);
        else
            Disc(c, View{}, x, y, r, Solid(Rgb(255, 255, 255, a)), 1.5f);
    }
}

namespace {
// What the passes of GreatTree share. Branch fills clusters and snow, and Foliage and SnowCaps
// read them afterwards. The generator here serves the branches alone, so leaves or icicles can
// change without reshaping the tree. It holds references, so it must not outlive the GreatTree
// call that made it.
struct TreeCtx {
    Canvas& c;
    const View& v;
    const TreeStyle& st;
    Rng rng;
    std::vector<std::pair<Pt, float>> clusters;  // foliage positions and sizes
    std::vector<std::vector<float>> snow;        // branch segments to cap with snow
};

Paint Bark(const TreeStyle& st) {
    Color light = st.frozen ? Rgb(150, 150, 160) : Rgb(146, 104, 70);
    Color dark = st.frozen ? Rgb(90, 94, 108) : Rgb(86, 58, 38);
    return [light, dark](float x, float y) {
        // The noise changes far faster across than down (0.08 against 0.012), which draws it out
        // into upright grain.
        float n = Fbm(x * 0.08f, y * 0.012f, 5, 3);
        float side = 0.5f + 0.5f * std::sin(x * 0.05f);
        return Mix(light, dark, std::clamp(n * 0.9f + side * 0.2f, 0.0f, 1.0f));
    };
}

// Draws one limb as two straight halves with a bend, records it for leaves and snow, then grows
// smaller limbs from its end. The random draws go depth first, so one more or one fewer changes
// the shape of what grows after it.
void Branch(TreeCtx& t, float x, float y, float angle, float len, float width, int depth) {
    float ex = x + std::cos(angle) * len, ey = y + std::sin(angle) * len;
    // The midpoint moves sideways by at most 0.25 * 0.2 = 5 percent of the length, enough to take
    // the ruler-straight look off.
    float bend = t.rng.Range(-0.25f, 0.25f);
    float mx = (x + ex) / 2 + std::cos(angle + PI / 2) * len * bend * 0.2f;
    float my = (y + ey) / 2 + std::sin(angle + PI / 2) * len * bend * 0.2f;
    Paint bark = Bark(t.st);
    Color edge = t.st.frozen ? Rgb(60, 64, 80) : Rgb(58, 36, 22);
    // Both dark edges go down before either half's bark; otherwise the second edge would draw a
    // dark seam across the first half.
    Line(t.c, t.v, x, y, mx, my, width * 1.08f + 1.5f, width * 0.86f + 1.5f, Solid(edge));
    Line(t.c, t.v, mx, my, ex, ey, width * 0.86f + 1.5f, width * 0.62f + 1.5f, Solid(edge));
    Line(t.c, t.v, x, y, mx, my, width, width * 0.8f, bark);
    Line(t.c, t.v, mx, my, ex, ey, width * 0.8f, width * 0.58f, bark);
    // Three points and a width, seven numbers in all. SnowCaps reads them by index, so the order
    // here is fixed.
    t.snow.push_back({x, y, mx, my, ex, ey, width});
    // Ends at depth 0 or once the limb is too thin. Width falls by 0.62 a step: from 10 it goes
    // 6.2, 3.8, 2.4, so a limb begun at depth 4 stops at depth 1. The end gets a leaf cluster that
    // grows with the twig's length.
    if (depth <= 0 || width < 2.5f) {
        t.clusters.push_back({{ex, ey}, len * 0.9f + 18});
        return;
    }
    // Two limbs near the trunk and three farther out. From depth 4 that makes 1 + 2 + 4 + 12 + 36
    // = 55 pieces at most, so one more level costs a lot of drawing.
    int kids = depth > 2 ? 2 : 3;
    for (int i = 0; i < kids; ++i) {
        float spread = t.rng.Range(0.35f, 0.75f) * (i % 2 == 0 ? -1 : 1);
        float na = angle + spread;
        // keep branches from drooping below the horizontal too much
        if (std::sin(na) > 0.3f) na = angle;
        // An angle that would point too far down, past about 17 degrees below level, has been
        // replaced by the parent's own direction just above. Each limb is 0.62 to 0.8 of its
        // parent's length.
        Branch(t, ex, ey, na, len * t.rng.Range(0.62f, 0.8f), width * 0.62f, depth - 1);
    }
    if (depth >= 2) t.clusters.push_back({{mx, my}, len * 0.7f + 14});
}

void Foliage(TreeCtx& t) {
    Season s = t.st.season;
    // Bare trees need no leaves, and a frozen one stays bare in whatever season it is drawn.
    if (s == Season::Winter || s == Season::DeepWinter || t.st.frozen) return;
    Color dark, mid, light, accent;
    switch (s) {
        case Season::Spring:
            dark = Rgb(196, 120, 150); mid = Rgb(244, 176, 196); light = Rgb(255, 226, 234); accent = Rgb(140, 190, 100);
            break;
        case Season::Autumn:
            dark = Rgb(170, 70, 30); mid = Rgb(226, 120, 40); light = Rgb(250, 190, 80); accent = Rgb(200, 60, 40);
            break;
        default:
            dark = Rgb(40, 104, 50); mid = Rgb(76, 150, 64); light = Rgb(150, 204, 96); accent = Rgb(110, 70, 40);
            break;
    }
    // three passes: shadowed blobs, main blobs, sunlit highlights
    for (int pass = 0; pass < 3; ++pass) {
        // The pass is the outer loop so that the shadows of one cluster cannot fall over the lit
        // leaves of another. Each pass has a seed of its own, so its blobs land in different
        // places and the layers do not line up as copies.
        Rng rng(t.st.seed * 31 + pass);
        for (auto& [p, r] : t.clusters) {
            // Larger clusters get more blobs: r = 42 gives 3 + 3 = 6.
            int n = 3 + static_cast<int>(r / 14);
            for (int i = 0; i < n; ++i) {
                float a = rng.Range(0, 2 * PI), d = rng.Range(0, r * 0.8f);
                float bx = p.x + std::cos(a) * d, by = p.y + std::sin(a) * d * 0.8f;
                float br = r * rng.Range(0.28f, 0.46f);
                if (pass == 0) {
                    Disc(t.c, t.v, bx + br * 0.15f, by + br * 0.2f, br * 1.05f, Solid(dark));
                } else if (pass == 1) {
                    Disc(t.c, t.v, bx, by, br * 0.92f,
                         Radial(bx - br * 0.35f, by - br * 0.45f, br * 1.6f, light, mid));
                } else if (rng.Unit() < 0.5f) {
                    Disc(t.c, t.v, bx - br * 0.3f, by - br * 0.35f, br * 0.35f, Solid(WithAlpha(light, 0.7f)));
                }
            }
        }
    }
    // a sprinkle of nuts (summer and autumn) or little blossoms (spring)
    Rng rng(t.st.seed * 7 + 3);
    for (auto& [p, r] : t.clusters) {
        // Skips clusters at random, so on average 55 percent carry a blossom in spring and 22
        // percent a nut otherwise.
        if (rng.Unit() < (s == Season::Spring ? 0.45f : 0.78f)) continue;
        float a = rng.Range(0, 2 * PI), d = rng.Range(0, r * 0.6f);
        float x = p.x + std::cos(a) * d, y = p.y + std::sin(a) * d;
        if (s == Season::Spring) {
            for (int k = 0; k < 5; ++k) {
                float b = k * 2 * PI / 5;
                Disc(t.c, t.v, x + std::cos(b) * 3.5f, y + std::sin(b) * 3.5f, 3, Solid(Rgb(255, 250, 252)));
            }
            Disc(t.c, t.v, x, y, 2, Solid(Rgb(240, 180, 60)));
        } else {
            Nut(t.c, t.v.Sub(x, y, 1), 7);
            if (s == Season::Summer) Leaf(t.c, t.v.Sub(x + 6, y - 6, 1), 6, pal::leaf, pal::leafDark);
        }
    }
}

void SnowCaps(TreeCtx& t) {
    if (!(t.st.season == Season::Winter || t.st.season == Season::DeepWinter || t.st.frozen)) return;
    for (auto& seg : t.snow) {
        float w = seg[6];
        for (int k = 0; k < 2; ++k) {
            // k = 0 takes the limb's first half, numbers 0 to 3, and k = 1 the second, numbers 2
            // to 5; they share the midpoint.
            float ax = seg[k * 2], ay = seg[k * 2 + 1], bx = seg[k * 2 + 2], by = seg[k * 2 + 3];
            // A half is too steep when it runs less than half as far across as up: 10 across and
            // 30 up is skipped, 20 across and 30 up gets its cap.
            if (std::fabs(bx - ax) < std::fabs(by - ay) * 0.5f) continue;  // steep parts hold no snow
            float ww = w * (k == 0 ? 0.9f : 0.7f);
            Line(t.c, t.v, ax, ay - ww * 0.7f, bx, by - ww * 0.7f, ww * 0.55f + 1, ww * 0.45f + 1,
                 Linear(0, -10, Rgb(255, 255, 255), 0, 10, Rgb(214, 228, 248)));
        }
    }
    if (t.st.frozen) {
        // icicles under the branch ends
        Rng rng(t.st.seed + 400);
        for (auto& seg : t.snow) {
            if (rng.Unit() < 0.5f) continue;
            // Starts at the limb's end, half its width lower, so the icicle hangs from the
            // underside.
            float x = seg[4], y = seg[5] + seg[6] * 0.5f;
            float len = rng.Range(8, 22);
            Poly(t.c, t.v, {{x - 3, y}, {x + 3, y}, {x, y + len}}, Solid(Rgb(210, 236, 255, 0.9f)));
        }
    }
}
}  // namespace

// Draws the tree with its foot at the origin, growing up to negative y. The order is fixed: roots,
// trunk, bark, hollow, limbs, then leaves and snow, which need the lists the limbs have filled.
// The same seed and style give the same tree.
void GreatTree(Canvas& c, const View& v, const TreeStyle& st) {
    TreeCtx t{c, v, st, Rng(st.seed), {}, {}};
    float h = st.height, w = st.trunk;
    // roots
    for (float s : {-1.0f, 1.0f}) {
        Line(c, v, s * w * 0.4f, -w * 0.5f, s * w * 2.0f, 0, w * 0.45f + 1.5f, w * 0.12f + 1.5f, Solid(Rgb(58, 36, 22)));
        Line(c, v, s * w * 0.4f, -w * 0.5f, s * w * 2.0f, 0, w * 0.45f, w * 0.12f, Bark(st));
    }
    // the trunk: a tapered column leaning a little
    float topY = -h * 0.62f;
    Sdf trunk = Polygon({{-w, 0}, {-w * 0.45f, topY}, {w * 0.45f, topY}, {w, 0}, {w * 1.15f, 8}, {-w * 1.15f, 8}});
    Outlined(c, v, -w * 1.2f, topY, w * 1.2f, 8, trunk, Bark(st), st.frozen ? Rgb(60, 64, 80) : Rgb(58, 36, 22),
             std::max(1.5f, w * 0.05f));
    // bark lines
    Rng rng(st.seed + 17);
    for (int i = 0; i < 9; ++i) {
        float x = rng.Range(-0.7f, 0.7f) * w;
        float y0 = rng.Range(topY * 0.9f, -w * 0.5f);
        float len = rng.Range(h * 0.05f, h * 0.16f);
        // Pulls the bark lines inwards as the trunk narrows: k is 1 at the foot, 0.75 half way up
        // and 0.5 at the top. There the farthest line is at 0.35 w, inside the trunk's half width
        // of 0.45 w.
        float k = 1 - (-y0) / (-topY) * 0.5f;
        Line(c, v, x * k, y0, x * k * 0.9f, y0 - len, w * 0.04f + 0.6f, w * 0.02f + 0.4f,
             Solid(st.frozen ? Rgb(80, 84, 100, 0.7f) : Rgb(70, 44, 26, 0.7f)));
    }
    if (st.hollow) {
        // The opening runs from -1.7 w to -0.5 w, clear of the ground and inside the box passed
        // below.
        Sdf door = Ellipse(0, -w * 1.1f, w * 0.42f, w * 0.6f);
        Outlined(c, v, -w, -w * 2, w, 0, door, Radial(0, -w * 0.9f, w * 0.7f, Rgb(255, 214, 120), Rgb(170, 90, 30)),
                 Rgb(50, 30, 16), w * 0.08f);
    }
    // branches from the upper trunk
    float by = topY;
    // The limbs start a little below the trunk's top, so their ends are buried in it. Crown scales
    // both the lean and the length of the four side limbs, while this middle one ignores it. The
    // calls share one generator, so their order is part of the tree's shape.
    Branch(t, 0, by + 4, -PI / 2, h * 0.22f, w * 0.45f, 4);
    Branch(t, -w * 0.2f, by + h * 0.05f, -PI / 2 - 0.7f * st.crown, h * 0.26f * st.crown, w * 0.4f, 4);
    Branch(t, w * 0.2f, by + h * 0.06f, -PI / 2 + 0.7f * st.crown, h * 0.26f * st.crown, w * 0.4f, 4);
    Branch(t, -w * 0.35f, by + h * 0.16f, -PI / 2 - 1.15f * st.crown, h * 0.22f * st.crown, w * 0.3f, 3);
    Branch(t, w * 0.35f, by + h * 0.18f, -PI / 2 + 1.15f * st.crown, h * 0.22f * st.crown, w * 0.3f, 3);
    Foliage(t);
    SnowCaps(t);
}

// ---------------------------------------------------------------- panels

void Plate(Canvas& c, float x0, float y0, float x1, float y1, float r, Color fill, Color rim, float alpha) {
    View v;
    Rect(c, v, x0 + 2, y0 + 4, x1 + 2, y1 + 4, r, Solid(Rgb(0, 0, 0, 0.25f * alpha)), 4);
    Rect(c, v, x0, y0, x1, y1, r, Solid(WithAlpha(Shade(rim, 0.6f), alpha)));
    // The rectangles step inwards by 2 and then 3 more, and their corner radii shrink alike so
    // that the curves stay parallel. The innermost radius is kept at 2 or more for plates with
    // small corners.
    Rect(c, v, x0 + 2, y0 + 2, x1 - 2, y1 - 2, r - 2, Solid(WithAlpha(rim, alpha)));
    Rect(c, v, x0 + 5, y0 + 5, x1 - 5, y1 - 5, std::max(2.0f, r - 5),
         Linear(0, y0, WithAlpha(Shade(fill, 1.12f), alpha), 0, y1, WithAlpha(Shade(fill, 0.85f), alpha)));
}

// Draws a caption box across the canvas, its height set by the wrapped text. At the top it starts
// at topAt and grows down; otherwise its bottom edge is held at 446 and it grows up, so topAt has
// no effect then.
void TextPanel(Canvas& c, const std::string& text, bool top, float size, float topAt) {
    TextStyle st;
    st.font = Font::Serif;
    st.size = size;
    st.top = Rgb(255, 248, 228);
    st.bottom = Rgb(250, 226, 180);
    st.shadow = 2;
    st.shadowColor = Rgb(0, 0, 0, 0.6f);
    float width = c.w - 110.0f;
    std::vector<std::string> lines = Wrap(st, text, width);
    // Even lines: the narrowest measure that needs no more lines, so that no
    // single word is left alone on the last one.
    for (float narrower = width - 8; lines.size() > 1 && narrower > width / 2; narrower -= 8) {
        std::vector<std::string> tried = Wrap(st, text, narrower);
        // Stops at the first measure that needs another line and keeps the last good wrapping. On
        // a canvas 640 wide the search goes 522, 514 and so on, and does not go down to half of
        // 530. A single line is left as it is.
        if (tried.size() > lines.size()) break;
        lines = std::move(tried);
    }
    float lineH = size * 1.45f;
    // The extra 1.1 * size is the padding, half above and half below the lines. At size 20 two
    // lines need 2 * 29 + 22 = 80, so a bottom caption starts at 446 - 80 = 366.
    float boxH = lines.size() * lineH + size * 1.1f;
    float y0 = top ? topAt : 446 - boxH, y1 = y0 + boxH;
    View v;
    Rect(c, v, 28, y0 + 3, c.w - 24.0f, y1 + 5, 16, Solid(Rgb(0, 0, 0, 0.25f)), 6);
    Rect(c, v, 26, y0, c.w - 26.0f, y1, 16, Solid(Rgb(250, 230, 180, 0.9f)));
    Rect(c, v, 29, y0 + 3, c.w - 29.0f, y1 - 3, 13, Linear(0, y0, Rgb(66, 40, 22, 0.82f), 0, y1, Rgb(40, 22, 12, 0.86f)));
    // small acorn-like corner ornaments
    for (float x : {42.0f, c.w - 42.0f}) Nut(c, View{x, y0 + 12, 1}, 5);
    // The middle of the first line's slot: with the numbers above, 366 + 11 + 14.5 = 391.5, and
    // the next line is 29 lower.
    float y = y0 + size * 0.55f + lineH / 2;
    for (const std::string& line : lines) {
        Text(c, c.w / 2.0f, y, line, st);
        y += lineH;
    }
}

// Kept as text with its separators, ready to be drawn; it is not a number to compare a score with.
const char* const GOAL_SCORE = "5,000,000";

}  // namespace gen
