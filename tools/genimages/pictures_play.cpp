// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sprites, effects and the play screen's frame and read-outs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art.h"
#include "drawings.h"

namespace gen {

namespace {
constexpr float PI = 3.14159265f;

TextStyle Label(float size) {
    TextStyle st;
    st.font = Font::SansBold;
    st.size = size;
    st.top = Rgb(255, 246, 210);
    st.bottom = Rgb(250, 206, 120);
    st.outline = 2;
    st.outlineColor = Rgb(74, 40, 18);
    return st;
}

// The look of the game's numbers: gold, outlined in brown.
TextStyle Digits(float size) {
    TextStyle st;
    st.font = Font::SansBold;
    st.size = size;
    st.top = Rgb(255, 252, 226);
    st.bottom = Rgb(255, 196, 70);
    st.outline = 2.2f;
    st.outlineColor = Rgb(80, 40, 12);
    return st;
}
}  // namespace

void Frames(Canvas& c, int across, int down, int fw, int fh, const std::function<void(Canvas&, int)>& frame) {
    for (int k = 0; k < across * down; ++k) {
        Canvas cell(fw, fh);
        frame(cell, k);
        c.Draw(cell, (k % across) * fw, (k / across) * fh);
    }
}

void DrawNuts(Canvas& c) { Nut(c, View{23, 21, 1}, 15); }

void DrawIceSheet(Canvas& c, int content) {
    Frames(c, 4, 1, 46, 40, [content](Canvas& cell, int k) { IceBlock(cell, View{23, 20, 1}, k, content); });
}

void DrawNutsLight(Canvas& c) {
    // A warm halo around a steered nut: soft gold with a brighter ring.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float dx = (x + 0.5f - 34) / 33, dy = (y + 0.5f - 27) / 26;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) continue;
            float ring = std::exp(-((d - 0.72f) * (d - 0.72f)) / 0.012f);
            float a = 0.55f * (1 - d) + 0.55f * ring * (1 - d * 0.5f);
            c.Blend(x, y, Mix(Rgb(255, 250, 200), Rgb(255, 190, 60), d), std::min(1.0f, a));
        }
}

void DrawRisSide(Canvas& c, bool left) {
    Frames(c, 4, 2, 46, 40, [left](Canvas& cell, int k) {
        SquirrelPose p;
        if (k < 4) {  // walking: legs swing, body bobs twice a cycle
            p.stride = 1.3f * std::sin(k * PI / 2 + 0.6f);
            p.bob = -1.2f * std::fabs(std::sin(k * PI / 2 + 0.6f));
            p.tail = 0.12f * std::sin(k * PI / 2);
        } else {  // standing: breathing and a slow tail wag
            p.tail = 0.14f * std::sin((k - 4) * PI / 2);
            p.bob = (k == 5 || k == 6) ? -0.6f : 0.0f;
        }
        View v{23, 20, 1};
        v.flip = left;
        SquirrelSide(cell, v, p);
    });
}

void DrawRisFront(Canvas& c) {
    Frames(c, 1, 4, 46, 40, [](Canvas& cell, int k) {
        SquirrelPose p;
        p.tail = 0.15f * std::sin(k * PI / 2);
        p.bob = k == 2 ? -1.0f : (k == 1 || k == 3 ? -0.5f : 0.0f);
        SquirrelFront(cell, View{23, 20, 1}, p);
    });
}

// Drawn at (145, 200), last of the play screen: a dark veil over the board
// below the plate (the posts at x 176 and 487, the planks and the earth down to
// the screen's foot), and the plate over it, centred on the screen's middle.
// The board above y 200 stays as it is: a picture cannot reach above its own
// top-left corner.
void DrawPause(Canvas& c) {
    constexpr float LEFT = 176 - 145, RIGHT = 487 - 145, SOFT = 10;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float outside = std::max(LEFT - (x + 0.5f), (x + 0.5f) - RIGHT);
            float a = 0.55f * std::clamp(1 - outside / SOFT, 0.0f, 1.0f);
            if (a > 0) c.Blend(x, y, Rgb(12, 14, 34), a);
        }
    constexpr float PLATE_W = 350, PLATE_H = 80;
    Plate(c, 4, 4, PLATE_W - 6, PLATE_H - 8, 18, Rgb(96, 62, 34), Rgb(238, 214, 160));
    TextStyle st = Label(40);
    st.outline = 3;
    Text(c, PLATE_W / 2, 32, "PAUSE", st);
    TextStyle small = Label(14);
    small.outline = 0;
    small.top = small.bottom = Rgb(250, 236, 200);
    Text(c, PLATE_W / 2, 58, "press P to play on", small);
    for (float x : {36.0f, PLATE_W - 38}) Nut(c, View{x, 36, 1}, 13);
}

void DrawSpark(Canvas& c) {
    // A star of light for additive drawing: a small bright core, four thin
    // long rays and a faint halo. A clear throws ninety of these over a row;
    // their light is kept low, so that where they pile up they glitter over
    // the pieces rather than wash them out.
    float cx = c.w / 2.0f, cy = c.h / 2.0f;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            float d = std::sqrt(dx * dx + dy * dy);
            float glow = std::max(0.0f, 1 - d);
            float core = std::pow(glow, 6.0f);
            float halo = 0.12f * glow * glow;
            float rays = std::exp(-std::fabs(dx) * 30) * std::max(0.0f, 1 - std::fabs(dy)) +
                         std::exp(-std::fabs(dy) * 30) * std::max(0.0f, 1 - std::fabs(dx));
            float diag = std::exp(-std::fabs(dx - dy) * 22) * std::max(0.0f, 1 - d * 2.2f) +
                         std::exp(-std::fabs(dx + dy) * 22) * std::max(0.0f, 1 - d * 2.2f);
            float a = std::min(1.0f, core + halo + rays * 0.7f + diag * 0.3f);
            if (a <= 0.002f) continue;
            c.Blend(x, y, Mix(Rgb(255, 255, 240), Rgb(255, 196, 90), d * 1.6f), a);
        }
}

void DrawHeartPicture(Canvas& c) { Heart(c, View{c.w / 2.0f, c.h / 2.0f + 2, 1}, c.w * 0.44f, Rgb(236, 70, 96)); }

void DrawSeasonBit(Canvas& c, int which) {
    View v{c.w / 2.0f, c.h / 2.0f, 1};
    float r = c.w * 0.44f;
    switch (which) {
        case 0: Petal(c, v, r); break;
        case 1: Leaf(c, View{v.ox, v.oy, 1}, r, Rgb(110, 184, 70), Rgb(50, 110, 40)); break;
        case 2: MapleLeaf(c, v, r, Rgb(226, 84, 36), Rgb(150, 40, 20)); break;
        case 3: MapleLeaf(c, v, r, Rgb(240, 184, 50), Rgb(170, 110, 30)); break;
        case 4: Leaf(c, v, r * 0.95f, Rgb(180, 110, 50), Rgb(110, 60, 24)); break;
        default:
            Snowflake(c, v, r + 1.5f, Rgb(120, 170, 220, 0.8f));
            Snowflake(c, v, r, Rgb(255, 255, 255));
            break;
    }
}

void DrawRisuko(Canvas& c) {
    Frames(c, 4, 1, 200, 260, [](Canvas& cell, int k) {
        FigurePose p;
        p.who = Who::Risuko;
        p.face = k == 2 ? Face::Happy : Face::Smile;
        p.holdNut = true;
        p.bob = -3 * std::sin(k * PI / 2) - 2;
        p.tail = 0.12f * std::sin(k * PI / 2 + 1);
        Figure(cell, View{100, 256, 0.84f}, p);
    });
}

void DrawIkari(Canvas& c, int which) {
    // The cross of bulging veins that marks a cross squirrel.
    float s = which == 0 ? 1.0f : 1.15f;
    float rot = which == 0 ? 0.0f : 0.25f;
    for (int i = 0; i < 4; ++i) {
        float a = rot + i * PI / 2 + PI / 4;
        float cx = 24 + std::cos(a) * 9 * s, cy = 24 + std::sin(a) * 9 * s;
        // each quarter is an arc bowing away from the centre
        std::vector<Pt> arc;
        for (int k = 0; k <= 10; ++k) {
            float t = -0.9f + 1.8f * k / 10;
            float b = a + PI + t;
            arc.push_back({cx + std::cos(b) * 8 * s, cy + std::sin(b) * 8 * s});
        }
        Stroke(c, View{}, arc, 6.5f * s, Solid(Rgb(110, 10, 10)));
        Stroke(c, View{}, arc, 4.0f * s, Solid(which == 0 ? Rgb(236, 40, 40) : Rgb(255, 80, 60)));
    }
}

void DrawNumFont(Canvas& c) {
    TextStyle st = Digits(29);
    st.maxWidth = 31;
    for (int k = 0; k < 11; ++k) {
        std::string s = k < 10 ? std::string(1, static_cast<char>('0' + k)) : ":";
        Text(c, 16, 16.0f + 32 * k, s, st);
    }
}

void DrawFukidashi(Canvas& c, int which) {
    View v{63, 37, 1};
    if (which == 0) {
        // A plain round speech balloon, its tail at the lower left.
        Sdf shape = Union(Ellipse(0, -2, 56, 28), Polygon({{-30, 14}, {-14, 20}, {-46, 38}}));
        Outlined(c, v, -60, -34, 60, 40, shape, Linear(0, -30, Rgb(255, 255, 255), 0, 26, Rgb(255, 238, 214)),
                 Rgb(120, 70, 30), 2.2f);
        Ellipse(c, v, -28, -18, 14, 5, Solid(Rgb(255, 255, 255, 0.9f)), -0.2f);
    } else {
        // A bursting shout balloon, its tail at the lower right.
        std::vector<Pt> pts;
        for (int i = 0; i < 28; ++i) {
            float a = i * 2 * PI / 28;
            float r = (i % 2 == 0) ? 1.0f : 0.8f;
            pts.push_back({std::cos(a) * 58 * r, -3 + std::sin(a) * 30 * r});
        }
        Sdf shape = Union(Polygon(pts), Polygon({{16, 16}, {34, 10}, {52, 38}}));
        Outlined(c, v, -60, -36, 60, 40, shape, Radial(0, -4, 60, Rgb(255, 250, 190), Rgb(255, 170, 60)),
                 Rgb(150, 50, 20), 2.2f);
        Ellipse(c, v, 0, -3, 44, 20, Solid(Rgb(255, 255, 230, 0.45f)));
    }
}

void DrawCombo(Canvas& c) {
    TextStyle st = Label(19);
    st.top = Rgb(255, 240, 120);
    st.bottom = Rgb(255, 120, 40);
    st.outlineColor = Rgb(110, 30, 10);
    Text(c, 63, 39, "COMBO", st);
}

void DrawGameStart(Canvas& c) {
    // A ribbon banner across the whole picture with "READY? GO!".
    View v;
    float cy = c.h / 2.0f;
    for (float s : {-1.0f, 1.0f}) {
        float x = s < 0 ? 40.0f : c.w - 40.0f;
        float tip = s < 0 ? 0.0f : static_cast<float>(c.w);
        Poly(c, v, {{x, cy - 40}, {tip, cy - 40}, {x - s * 22, cy + 4}, {tip, cy + 48}, {x, cy + 48}},
             Solid(Rgb(150, 36, 30)));
    }
    Rect(c, v, 60, cy - 56, c.w - 60.0f, cy + 56, 10, Solid(Rgb(120, 30, 24)));
    Rect(c, v, 64, cy - 52, c.w - 64.0f, cy + 52, 8, Linear(0, cy - 52, Rgb(236, 80, 60), 0, cy + 52, Rgb(180, 40, 34)));
    Rect(c, v, 72, cy - 44, c.w - 72.0f, cy - 40, 2, Solid(Rgb(255, 210, 150, 0.8f)));
    Rect(c, v, 72, cy + 40, c.w - 72.0f, cy + 44, 2, Solid(Rgb(255, 210, 150, 0.8f)));
    TextStyle st = Label(84);
    st.outline = 5;
    st.shadow = 5;
    st.top = Rgb(255, 255, 236);
    st.bottom = Rgb(255, 206, 90);
    st.outlineColor = Rgb(90, 20, 10);
    Text(c, c.w / 2.0f, cy, "READY?  GO!", st);
    for (float x : {130.0f, c.w - 130.0f}) Nut(c, View{x, cy, 1}, 30);
}

void DrawYear(Canvas& c) {
    for (int k = 0; k < 4; ++k) {
        float y0 = 70.0f * k;
        Plate(c, 4, y0 + 4, 156, y0 + 64, 16, Rgb(110, 70, 36), Rgb(240, 216, 160));
        TextStyle st = Label(40);
        st.outline = 2.5f;
        st.maxWidth = 136;  // the lettering stays inside the plate
        Text(c, 80, y0 + 34, "YEAR " + std::to_string(k + 1), st);
    }
}

void DrawMonth(Canvas& c) {
    const char* names[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                             "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    // plate tint by season: winter blue, spring pink, summer green, autumn orange
    const Color tint[4] = {Rgb(70, 110, 160), Rgb(180, 90, 120), Rgb(60, 130, 70), Rgb(180, 100, 40)};
    // One letter size and width for every month, chosen so that the longest
    // name fits the plate: no name is squeezed more than another.
    TextStyle st = Label(29);
    st.font = Font::Condensed;
    st.outline = 1.9f;
    float widest = 0;
    for (const char* name : names) widest = std::max(widest, TextWidth(st, name));
    st.squeeze = std::min(1.0f, 82 / widest);
    for (int k = 0; k < 12; ++k) {
        int m = k + 1;
        int s = (m == 12 || m <= 2) ? 0 : (m <= 5 ? 1 : (m <= 8 ? 2 : 3));
        float y0 = 64.0f * k;
        Plate(c, 3, y0 + 6, 97, y0 + 58, 12, tint[s], Rgb(250, 236, 200));
        Text(c, 50, y0 + 32, names[k], st);
    }
}

void DrawSeasonPlates(Canvas& c) {
    const char* names[4] = {"SPRING", "SUMMER", "AUTUMN", "WINTER"};
    const Color tint[4] = {Rgb(190, 96, 130), Rgb(60, 140, 70), Rgb(190, 104, 40), Rgb(70, 116, 170)};
    for (int k = 0; k < 4; ++k) {
        float y0 = 64.0f * k;
        Plate(c, 2, y0 + 2, 78, y0 + 62, 12, tint[k], Rgb(250, 236, 200));
        View icon{40, y0 + 22, 1};
        switch (k) {
            case 0:
                for (int i = 0; i < 5; ++i) Petal(c, icon.Sub(std::cos(i * 2 * PI / 5 - PI / 2) * 7, std::sin(i * 2 * PI / 5 - PI / 2) * 7, 1), 6.5f);
                Disc(c, icon, 0, 0, 3, Solid(Rgb(250, 200, 60)));
                break;
            case 1:
                for (int i = 0; i < 8; ++i) {
                    float a = i * PI / 4;
                    Line(c, icon, std::cos(a) * 10, std::sin(a) * 10, std::cos(a) * 15, std::sin(a) * 15, 1.8f, 1.2f,
                         Solid(Rgb(255, 220, 80)));
                }
                Disc(c, icon, 0, 0, 8.5f, Radial(-3, -3, 11, Rgb(255, 250, 190), Rgb(255, 180, 40)));
                break;
            case 2: MapleLeaf(c, icon.Sub(0, 1, 1), 15, Rgb(240, 110, 40), Rgb(150, 50, 20)); break;
            default: Snowflake(c, icon, 14, Rgb(255, 255, 255)); break;
        }
        TextStyle st = Label(16);
        st.outline = 1.6f;
        st.maxWidth = 72;
        Text(c, 40, y0 + 48, names[k], st);
    }
}

// ---------------------------------------------------------------- season trees

namespace {
// How a season's tree is knocked back behind the board: its lights and shades
// are pressed between two dim colours of the season, keeping a little of each
// colour's own hue, so that the pieces are always the brightest, clearest
// things on the board while the season still shows. Beside the board, behind
// the panels, the tree keeps more of its own light and colour; the change
// happens under the posts.
struct TreeGrade {
    Color shadow, light;
    float hue;  // how much of each colour's own hue stays (0 none, 1 all)
};
const TreeGrade TREE_GRADES[4] = {
    {Rgb(18, 12, 26), Rgb(70, 58, 78), 0.25f},  // spring: dusky rose
    {Rgb(8, 18, 16), Rgb(52, 68, 64), 0.25f},   // summer: deep green shade
    {Rgb(22, 14, 10), Rgb(74, 60, 52), 0.25f},  // autumn: umber
    {Rgb(14, 18, 28), Rgb(54, 62, 80), 0.25f},  // winter: slate blue-grey
};
constexpr float SIDE_KEEPS = 0.45f;  // how much of its own look the tree keeps beside the board
// The tree's columns under the posts beside the well (screen x 176-194 and
// 469-487): the tree is drawn at 0.7 with its middle, x 572, on screen x 400.
constexpr float WELL_LEFT[2] = {252, 277}, WELL_RIGHT[2] = {672, 697};

void GradeTree(Canvas& c, const TreeGrade& grade) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float* p = &c.px[(static_cast<size_t>(y) * c.w + x) * 4];
            float a = p[3];
            if (a <= 0) continue;
            Color col{p[0] / a, p[1] / a, p[2] / a, 1};
            float luma = 0.299f * col.r + 0.587f * col.g + 0.114f * col.b;
            Color out = Mix(grade.shadow, grade.light, luma);
            out.r += (col.r - luma) * grade.hue;
            out.g += (col.g - luma) * grade.hue;
            out.b += (col.b - luma) * grade.hue;
            float inWell = std::min((x + 0.5f - WELL_LEFT[0]) / (WELL_LEFT[1] - WELL_LEFT[0]),
                                    (WELL_RIGHT[1] - x - 0.5f) / (WELL_RIGHT[1] - WELL_RIGHT[0]));
            out = Mix(out, col, SIDE_KEEPS * (1 - std::clamp(inWell, 0.0f, 1.0f)));
            p[0] = std::clamp(out.r, 0.0f, 1.0f) * a;
            p[1] = std::clamp(out.g, 0.0f, 1.0f) * a;
            p[2] = std::clamp(out.b, 0.0f, 1.0f) * a;
        }
}

// Softens a picture: a box blur of the given radius, twice each way (close
// to a gaussian), the edges held at their own colour.
void Soften(Canvas& c, int radius) {
    auto pass = [&c, radius](int count, int length, size_t along, size_t across) {
        std::vector<float> line(static_cast<size_t>(length) * 4);
        for (int k = 0; k < count; ++k) {
            float* base = &c.px[k * across];
            for (int i = 0; i < length; ++i)
                for (int ch = 0; ch < 4; ++ch) line[i * 4 + ch] = base[i * along + ch];
            for (int ch = 0; ch < 4; ++ch) {
                auto at = [&](int i) { return line[std::clamp(i, 0, length - 1) * 4 + ch]; };
                float sum = 0;
                for (int i = -radius; i <= radius; ++i) sum += at(i);
                for (int i = 0; i < length; ++i) {
                    base[i * along + ch] = sum / (2 * radius + 1);
                    sum += at(i + radius + 1) - at(i - radius);
                }
            }
        }
    };
    for (int twice = 0; twice < 2; ++twice) {
        pass(c.h, c.w, 4, static_cast<size_t>(c.w) * 4);  // along the rows
        pass(c.w, c.h, static_cast<size_t>(c.w) * 4, 4);  // along the columns
    }
}
}  // namespace

void DrawSeasonTree(Canvas& c, int season) {
    // A tall view of the great hazel tree: the ground and roots at the bottom,
    // the trunk climbing the whole picture and branches with leaves all along
    // it, the crown and open sky at the top.
    Season s = static_cast<Season>(season);
    Sky(c, s, static_cast<float>(c.h));
    float groundY = c.h - 180.0f;
    Hills(c, s, groundY - 40, 5 + season);
    Ground(c, s, groundY, 9 + season);
    float trunkX = 472;  // shows behind the middle of the well
    float w = 95;
    View v{trunkX, groundY + 30, 1};
    Paint bark = [s](float x, float y) {
        float n = Fbm(x * 0.06f, y * 0.01f, 5, 3);
        Color light = s == Season::Winter ? Rgb(150, 134, 120) : Rgb(150, 106, 70);
        Color dark = s == Season::Winter ? Rgb(96, 84, 76) : Rgb(84, 56, 36);
        return Mix(light, dark, std::clamp(n * 1.1f - 0.05f + std::fabs(x) * 0.002f, 0.0f, 1.0f));
    };
    Rng rng(40 + season);
    // side branches all along the trunk, drawn before the trunk so they grow out of it
    TreeStyle small;
    small.season = s;
    small.seed = 100 + season;
    for (int i = 0; i < 12; ++i) {
        float y = -220 - i * 150.0f - rng.Range(0, 60);
        float side = (i % 2 == 0) ? -1.0f : 1.0f;
        float len = rng.Range(260, 380);
        View b = v.Sub(side * w * 0.3f, y, 1);
        // a bough: a long tapering limb with a few twigs and leaf clumps
        float ang = side < 0 ? PI + 0.35f + rng.Range(-0.15f, 0.15f) : -0.35f + rng.Range(-0.15f, 0.15f);
        float ex = std::cos(ang) * len, ey = std::sin(ang) * len;
        Line(c, b, 0, 0, ex, ey, 24, 7, Solid(Rgb(58, 36, 22)));
        Line(c, b, 0, 0, ex, ey, 21, 5, bark);
        for (int k = 0; k < 3; ++k) {
            float t = 0.45f + k * 0.22f;
            float tx = ex * t, ty = ey * t;
            float ta = ang + side * (k % 2 == 0 ? -0.7f : 0.5f);
            Line(c, b, tx, ty, tx + std::cos(ta) * 90, ty + std::sin(ta) * 90, 7, 2.5f, Solid(Rgb(70, 44, 26)));
        }
        // leaf clumps
        if (s != Season::Winter) {
            Color dark, mid, light;
            if (s == Season::Spring) { dark = Rgb(200, 120, 150); mid = Rgb(244, 178, 198); light = Rgb(255, 230, 238); }
            else if (s == Season::Summer) { dark = Rgb(40, 100, 48); mid = Rgb(78, 150, 62); light = Rgb(156, 208, 100); }
            else { dark = Rgb(170, 70, 30); mid = Rgb(228, 122, 42); light = Rgb(252, 196, 90); }
            for (int pass = 0; pass < 3; ++pass) {
                Rng lr(500 + i * 7 + season);
                for (int k = 0; k < 16; ++k) {
                    float t = lr.Range(0.35f, 1.1f);
                    float bx = ex * t + lr.Range(-60, 60), by = ey * t + lr.Range(-70, 30);
                    float br = lr.Range(26, 48) * (1.2f - 0.3f * t);
                    if (pass == 0) Disc(c, b, bx + 5, by + 8, br, Solid(dark));
                    if (pass == 1) Disc(c, b, bx, by, br * 0.9f, Radial(bx - br * 0.4f, by - br * 0.5f, br * 1.7f, light, mid));
                    if (pass == 2 && k % 3 == 0) {
                        // blossoms in spring; no nuts in the leaves: the board's nuts are the only nuts
                        if (s != Season::Spring) continue;
                        for (int q = 0; q < 5; ++q) {
                            float a = q * 2 * PI / 5;
                            Disc(c, b, bx + std::cos(a) * 5, by + std::sin(a) * 5, 4.5f, Solid(Rgb(255, 250, 252)));
                        }
                        Disc(c, b, bx, by, 3, Solid(Rgb(240, 180, 60)));
                    }
                }
            }
        } else {
            Line(c, b, 0, -14, ex, ey - 7, 9, 3, Linear(0, -20, Rgb(255, 255, 255), 0, 0, Rgb(214, 226, 246)));
        }
    }
    // trunk from below the ground to above the top
    float top = -(c.h + 100.0f);
    Sdf trunk = Polygon({{-w * 1.25f, 40}, {-w, -120}, {-w * 0.8f, top}, {w * 0.8f, top}, {w, -120}, {w * 1.25f, 40}});
    Outlined(c, v, -w * 1.3f, top, w * 1.3f, 40, trunk, bark, Rgb(56, 34, 20), 4);
    // bark furrows and knots
    for (int i = 0; i < 60; ++i) {
        float x = rng.Range(-0.75f, 0.75f) * w;
        float y = rng.Range(top, -40.0f);
        float len = rng.Range(40, 160);
        Line(c, v, x, y, x + rng.Range(-6, 6), y - len, 3.5f, 1.2f, Solid(Rgb(60, 38, 22, 0.55f)));
    }
    for (int i = 0; i < 5; ++i) {
        float x = rng.Range(-0.4f, 0.4f) * w, y = rng.Range(top + 200, -300.0f);
        Ellipse(c, v, x, y, 14, 20, Solid(Rgb(60, 38, 22, 0.8f)));
        Ellipse(c, v, x, y, 9, 14, Solid(Rgb(110, 76, 50)));
    }
    // a squirrel hole
    Ellipse(c, v, -20, -700, 34, 44, Solid(Rgb(50, 30, 16)));
    Ellipse(c, v, -20, -696, 28, 38, Radial(-20, -680, 40, Rgb(120, 70, 30), Rgb(40, 24, 12)));
    // roots
    for (float sd : {-1.0f, 1.0f}) {
        Line(c, v, sd * w * 0.7f, -10, sd * w * 2.2f, 40, 36, 12, Solid(Rgb(56, 34, 20)));
        Line(c, v, sd * w * 0.7f, -10, sd * w * 2.2f, 40, 32, 9, bark);
    }
    // The crown at the very top, seen at the far end of the drift.
    {
        Rng cr(60 + season);
        View top{trunkX, 0, 1};
        if (s == Season::Winter) {
            for (int i = 0; i < 14; ++i) {
                float a = -PI / 2 + cr.Range(-1.3f, 1.3f);
                float y0 = cr.Range(60, 300), len = cr.Range(180, 360);
                float ex = std::cos(a) * len * 1.4f, ey = y0 + std::sin(a) * len * 0.5f;
                Line(c, top, 0, y0, ex, ey, 14, 4, Solid(Rgb(58, 36, 22)));
                Line(c, top, 0, y0, ex, ey, 12, 3, bark);
                Line(c, top, 0, y0 - 10, ex, ey - 6, 6, 2, Solid(Rgb(250, 252, 255)));
            }
        } else {
            Color dark, mid, light;
            if (s == Season::Spring) { dark = Rgb(200, 120, 150); mid = Rgb(244, 178, 198); light = Rgb(255, 230, 238); }
            else if (s == Season::Summer) { dark = Rgb(40, 100, 48); mid = Rgb(78, 150, 62); light = Rgb(156, 208, 100); }
            else { dark = Rgb(170, 70, 30); mid = Rgb(228, 122, 42); light = Rgb(252, 196, 90); }
            for (int pass = 0; pass < 2; ++pass) {
                Rng lr(700 + season);
                for (int k = 0; k < 90; ++k) {
                    float bx = lr.Range(-560, 560), by = lr.Range(-40, 260 - std::fabs(bx) * 0.25f);
                    float br = lr.Range(40, 80);
                    if (pass == 0) Disc(c, top, bx + 8, by + 12, br, Solid(dark));
                    else Disc(c, top, bx, by, br * 0.9f, Radial(bx - br * 0.4f, by - br * 0.5f, br * 1.7f, light, mid));
                }
            }
        }
    }
    if (s == Season::Winter) {
        Snowfall(c, 900, 71, 1.5f, 4.0f, 0.8f);
        // snow caps along the ground
    } else if (s == Season::Autumn) {
        Rng lr(90);
        for (int i = 0; i < 60; ++i) {
            float x = lr.Range(0, c.w), y = lr.Range(groundY, c.h);
            MapleLeaf(c, View{x, y, 1}, lr.Range(6, 12), i % 2 ? Rgb(230, 100, 40) : Rgb(240, 180, 50), Rgb(140, 60, 20));
        }
    }
    GradeTree(c, TREE_GRADES[season]);
    Soften(c, 2);
}

// ---------------------------------------------------------------- the board

void DrawPlayBoard(Canvas& c) {
    View v;
    // Translucent warm columns behind the side panels, so the tree shows faintly.
    Rect(c, v, -20, -20, 178, 500, 0, Solid(Rgb(70, 44, 24, 0.35f)));
    Rect(c, v, 484, -20, 660, 500, 0, Solid(Rgb(70, 44, 24, 0.35f)));
    // The well: posts at both sides, a plank floor, earth below.
    Paint post = [](float x, float y) {
        float n = Fbm(x * 0.2f, y * 0.02f, 3, 3);
        return Mix(Rgb(170, 112, 60), Rgb(110, 66, 32), n);
    };
    for (float x0 : {176.0f, 469.0f}) {
        Rect(c, v, x0 - 1, -10, x0 + 18, 444, 3, Solid(Rgb(60, 34, 16)));
        Rect(c, v, x0 + 1, -10, x0 + 16, 442, 2, post);
        Rect(c, v, x0 + 3, -10, x0 + 6, 440, 1, Solid(Rgb(230, 180, 120, 0.5f)));
        for (int i = 0; i < 6; ++i) Rect(c, v, x0 + 1, 30.0f + i * 76, x0 + 16, 34.0f + i * 76, 1, Solid(Rgb(80, 46, 20, 0.7f)));
    }
    Rect(c, v, 176, 428, 487, 446, 4, Solid(Rgb(60, 34, 16)));
    Rect(c, v, 178, 430, 485, 444, 3, post);
    Rect(c, v, 180, 431, 483, 434, 1, Solid(Rgb(240, 190, 130, 0.55f)));
    Rect(c, v, 176, 446, 487, 490, 0, Linear(0, 446, Rgb(110, 72, 40), 0, 480, Rgb(70, 44, 24)));
    Rng rng(3);
    for (int i = 0; i < 60; ++i)
        Disc(c, v, rng.Range(180, 484), rng.Range(450, 478), rng.Range(1, 3), Solid(Rgb(140, 100, 60, 0.8f)));
    for (int i = 0; i < 90; ++i) {
        float x = rng.Range(176, 487);
        Line(c, v, x, 447, x + rng.Range(-3, 3), 447 - rng.Range(3, 8), 1, 0.3f, Solid(Rgb(90, 150, 60)));
    }
    // faint column guides inside the well
    for (int k = 1; k < 6; ++k) {
        float x = 193 + 46.0f * k;
        Rect(c, v, x - 0.5f, 0, x + 0.5f, 428, 0, Solid(Rgb(255, 255, 255, 0.07f)));
    }

    Color paper = Rgb(252, 238, 204), rim = Rgb(150, 96, 50);
    auto card = [&](float x0, float y0, float x1, float y1) { Plate(c, x0, y0, x1, y1, 12, paper, rim); };
    TextStyle label;
    label.font = Font::SansBold;
    label.size = 15;
    label.top = Rgb(130, 70, 30);
    label.bottom = Rgb(100, 50, 20);
    // Calendar: year plate at (50, 70), month at (50, 100), season at (125, 85).
    card(6, 30, 172, 136);
    // Left middle: the game's name and, on a card of its own, the goal.
    TextStyle name;
    name.font = Font::SerifBold;
    name.size = 23;
    name.top = Rgb(255, 246, 210);
    name.bottom = Rgb(250, 190, 90);
    name.outline = 2.2f;
    name.outlineColor = Rgb(80, 44, 18);
    Text(c, 89, 156, "Hazelnook", name);
    card(6, 174, 174, 288);
    label.size = 15;
    Text(c, 18, 188, "GOAL", label, Align::Left);
    for (int i = 0; i < 3; ++i) Nut(c, View{126.0f + 15 * i, 188, 1}, 6.5f);
    TextStyle goal = Digits(27);
    goal.maxWidth = 150;
    Text(c, 90, 222, GOAL_SCORE, goal);
    TextStyle by = label;
    by.font = Font::Sans;
    by.size = 12;
    Text(c, 90, 252, "by the end of", by);
    Text(c, 90, 268, "the fourth winter", by);
    // Score: digits end at x 160, centred at y 340; best at y 405; time at y 448.
    card(6, 294, 174, 362);
    Text(c, 18, 308, "SCORE", label, Align::Left);
    card(6, 366, 174, 422);
    label.size = 13;
    Text(c, 18, 378, "BEST", label, Align::Left);
    card(6, 426, 174, 472);
    Text(c, 12, 448, "TIME", label, Align::Left);
    // Next pair centred at (534, 90) and (580, 90).
    card(498, 34, 616, 120);
    label.size = 14;
    Text(c, 557, 50, "NEXT", label);
    Rect(c, v, 509, 66, 605, 114, 8, Solid(Rgb(120, 80, 40, 0.18f)));
    // Combo gauge: the game fills bars at x 530-540, 550-560, 570-580 up from
    // y 232 (20, 40 and 60 high) and lets them drain. They stand in one glass
    // case with a scale, beside an hourglass and an arrow running down, so the
    // three read as one gauge that empties with time.
    card(498, 130, 616, 244);
    Text(c, 557, 148, "COMBO", label);
    Rect(c, v, 523, 164, 587, 239, 6, Solid(Rgb(90, 56, 26)));
    Rect(c, v, 525, 166, 585, 237, 5, Linear(0, 166, Rgb(70, 46, 26), 0, 237, Rgb(46, 28, 14)));
    const float tops[3] = {212, 192, 172};
    for (int i = 0; i < 3; ++i) {
        float x = 530 + 20.0f * i;
        Rect(c, v, x - 1, tops[i] - 1, x + 11, 233, 2, Solid(Rgb(120, 84, 50)));
        Rect(c, v, x, tops[i], x + 10, 232, 1.5f, Solid(Rgb(30, 18, 8)));
    }
    for (float y : {212.0f, 192.0f, 172.0f})  // the scale: where each bar is full
        Rect(c, v, 525, y - 0.5f, 529, y + 0.5f, 0, Solid(Rgb(240, 200, 130)));
    Rect(c, v, 526, 168, 529, 235, 1.5f, Solid(Rgb(255, 240, 210, 0.25f)));  // the glass's shine
    // the hourglass, its sand mostly run down
    View glass{511, 214, 1};
    Rect(c, glass, -8, -19, 8, -16, 1, Solid(Rgb(110, 66, 30)));
    Rect(c, glass, -8, 16, 8, 19, 1, Solid(Rgb(110, 66, 30)));
    Sdf bulbs = Union(Polygon({{-6, -16}, {6, -16}, {1.2f, 0}, {-1.2f, 0}}), Polygon({{-1.2f, 0}, {1.2f, 0}, {6, 16}, {-6, 16}}));
    Outlined(c, glass, -7, -17, 7, 17, bulbs, Solid(Rgb(226, 240, 246)), Rgb(110, 66, 30), 1.2f);
    Poly(c, glass, {{-2.6f, -8}, {2.6f, -8}, {0.6f, -1}, {-0.6f, -1}}, Solid(Rgb(226, 170, 70)));
    Line(c, glass, 0, -1, 0, 15, 0.5f, 0.5f, Solid(Rgb(226, 170, 70)));
    Poly(c, glass, {{-5.6f, 16}, {-2, 8}, {2, 8}, {5.6f, 16}}, Solid(Rgb(226, 170, 70)));
    // an arrow running down beside the case
    Rect(c, v, 597, 172, 601, 222, 2, Linear(0, 172, Rgb(150, 90, 40, 0.15f), 0, 222, Rgb(150, 90, 40, 0.8f)));
    Poly(c, v, {{591, 220}, {607, 220}, {599, 233}}, Solid(Rgb(150, 90, 40, 0.85f)));
    // A little stage under the character, centred (565, 360).
    Ellipse(c, v, 562, 466, 70, 10, Solid(Rgb(40, 24, 12, 0.35f)));
}

}  // namespace gen
