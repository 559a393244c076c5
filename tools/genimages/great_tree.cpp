// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "great_tree.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
// The tree is drawn at this size and scaled: the same branches from the same
// seed, so its silhouette never changes.
constexpr float DESIGN_HEIGHT = 400;
constexpr float DESIGN_TRUNK = 40;  // half the trunk's width at its foot
constexpr int DESIGN_SEED = 19;
constexpr float INK_WIDTH = 2.2f;  // the outline round the whole tree, in pixels

// Ink round everything painted on `tree`, then the tree over the picture.
// Only the pixels the tree leaves open near its edge need looking at.
void DrawOutlined(Canvas& c, const Canvas& tree, Color ink) {
    const int r = static_cast<int>(std::ceil(INK_WIDTH));
    auto alpha = [&tree](int x, int y) { return tree.px[(static_cast<size_t>(y) * tree.w + x) * 4 + 3]; };
    int x0 = tree.w, y0 = tree.h, x1 = -1, y1 = -1;
    for (int y = 0; y < tree.h; ++y)
        for (int x = 0; x < tree.w; ++x)
            if (alpha(x, y) > 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) return;
    for (int y = std::max(0, y0 - r); y <= std::min(tree.h - 1, y1 + r); ++y)
        for (int x = std::max(0, x0 - r); x <= std::min(tree.w - 1, x1 + r); ++x) {
            if (alpha(x, y) >= 1) continue;  // the tree covers its own ink here
            float cover = 0;
            for (int dy = -r; dy <= r && cover < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= tree.w || sy >= tree.h) continue;
                    float a = alpha(sx, sy);
                    if (a <= 0) continue;
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    cover = std::max(cover, a * std::clamp(INK_WIDTH + 0.5f - d, 0.0f, 1.0f));
                }
            if (cover > 0) c.Blend(x, y, ink, cover);
        }
    c.Draw(tree, 0, 0);
}
}  // namespace

Pt HazelnookHollow(float x, float groundY, float height) {
    float s = height / DESIGN_HEIGHT;
    return {x, groundY - DESIGN_TRUNK * 1.1f * s};
}

void Hazelnook(Canvas& c, float x, float groundY, float height, const HazelnookLook& look) {
    TreeStyle t;
    t.season = look.season;
    t.frozen = look.frozen;
    t.height = DESIGN_HEIGHT;
    t.trunk = DESIGN_TRUNK;
    t.seed = DESIGN_SEED;
    t.hollow = true;
    float s = height / DESIGN_HEIGHT;
    Canvas tree(c.w, c.h);
    GreatTree(tree, View{x, groundY, s}, t);
    DrawOutlined(c, tree, look.frozen ? Rgb(48, 56, 76) : Rgb(58, 36, 22));
    if (look.lit) {
        Pt door = HazelnookHollow(x, groundY, height);
        Glow(c, door.x, door.y, DESIGN_TRUNK * 2.4f * s, Rgb(255, 200, 100, 0.6f), true);
    }
}

}  // namespace gen
