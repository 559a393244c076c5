// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Title, game-over and clear pictures.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "drawings.h"
#include "great_tree.h"

namespace gen {

namespace {
TextStyle Logo(float size) {
    TextStyle st;
    st.font = Font::SerifBold;
    st.size = size;
    st.top = Rgb(255, 250, 220);
    st.bottom = Rgb(244, 170, 60);
    st.outline = size * 0.07f;
    st.outlineColor = Rgb(90, 44, 16);
    st.shadow = size * 0.06f;
    st.shadowColor = Rgb(40, 20, 8, 0.55f);
    return st;
}

void Landscape(Canvas& c, Season s, float groundY, int seed) {
    Sky(c, s, groundY);
    Hills(c, s, groundY - 30, seed);
    Ground(c, s, groundY, seed + 1);
}
}  // namespace

void DrawBackground01(Canvas& c) {
    Landscape(c, Season::Autumn, 360, 21);
    HazelnookLook tree;
    tree.season = Season::Autumn;
    Hazelnook(c, 470, 372, 330, tree);
    Rng rng(8);
    for (int i = 0; i < 20; ++i)
        MapleLeaf(c, View{rng.Range(0, 640), rng.Range(380, 470), 1}, rng.Range(6, 10), Rgb(230, 110, 40), Rgb(150, 50, 20));
}

void DrawTitle(Canvas& c) {
    Landscape(c, Season::Spring, 380, 3);
    // The great tree at the left; the title's shaking nut sits in its crown at about (128, 150).
    HazelnookLook tree;
    tree.season = Season::Summer;
    Hazelnook(c, 88, 400, 320, tree);
    // The name and the menu stand right of x 350: the nut fountain bursts from
    // the crown at (132, 146), and in its first second its fastest nuts get no
    // further right than about x 330 (five pixels a frame).
    Glow(c, 492, 96, 200, Rgb(255, 250, 220, 0.7f));
    TextStyle name = Logo(54);
    name.maxWidth = 268;
    Text(c, 492, 78, "Hazelnook", name);
    TextStyle sub = Logo(19);
    sub.font = Font::SerifItalic;
    sub.outline = 1.5f;
    sub.shadow = 1.5f;
    sub.maxWidth = 268;
    Text(c, 492, 128, "a squirrel's tale", sub);
    Text(c, 492, 152, "of four winters", sub);
    // The goal, between the name and the menu.
    TextStyle goal = Logo(27);
    goal.font = Font::SansBold;
    goal.outline = 2.4f;
    goal.shadow = 1.6f;
    Text(c, 465, 204, std::string("GOAL  ") + GOAL_SCORE, goal);
    TextStyle by = Logo(15);
    by.font = Font::SerifItalic;
    by.outline = 1.3f;
    by.shadow = 1.2f;
    Text(c, 465, 232, "by the end of the fourth winter", by);
    // a soft path where the menu stands
    Ellipse(c, View{}, 460, 336, 180, 80, Solid(Rgb(255, 250, 230, 0.35f)), 0, 30);
    // squirrels playing in the grass
    SquirrelPose p;
    SquirrelSide(c, View{250, 396, 1.4f}, p);
    p.tail = 0.2f;
    View l{596, 404, 1.3f};
    l.flip = true;
    SquirrelSide(c, l, p);
    Nut(c, View{290, 416, 1}, 10);
    Nut(c, View{556, 420, 1}, 9);
}

void DrawCircleName(Canvas& c) {
    View v;
    Rect(c, v, 2, 3, c.w - 2.0f, c.h - 3.0f, 17, Solid(Rgb(70, 40, 18, 0.8f)));
    Rect(c, v, 5, 6, c.w - 5.0f, c.h - 6.0f, 14, Solid(Rgb(120, 74, 36, 0.75f)));
    TextStyle st;
    st.font = Font::SerifBold;
    st.size = 18;
    st.top = Rgb(255, 248, 224);
    st.bottom = Rgb(250, 214, 150);
    st.maxWidth = c.w - 80.0f;
    Text(c, c.w / 2.0f, c.h / 2.0f, "Hazelnook  -  a game by The Hazelnook team", st);
    for (float x : {22.0f, c.w - 22.0f}) Nut(c, View{x, c.h / 2.0f, 1}, 10);
}

void DrawTitleStart(Canvas& c) {
    // The two menu items, each centred in its highlight (drawn at x 350, y 270 / 340, 230 x 52).
    TextStyle st = Logo(38);
    st.font = Font::SansBold;
    st.outline = 3;
    Text(c, 465, 296, "START", st);
    Text(c, 465, 366, "STORY", st);
}

void DrawIceSelecter(Canvas& c) {
    View v;
    Rect(c, v, 1, 1, c.w - 1.0f, c.h - 1.0f, 14, Solid(Rgb(60, 130, 190, 0.9f)));
    Rect(c, v, 3, 3, c.w - 3.0f, c.h - 3.0f, 12, Linear(0, 0, Rgb(226, 248, 255, 0.85f), 0, c.h, Rgb(120, 190, 235, 0.75f)));
    Poly(c, v, {{20, 4}, {90, 4}, {60, 48}, {-10, 48}}, Solid(Rgb(255, 255, 255, 0.3f)));
    Poly(c, v, {{100, 4}, {112, 4}, {82, 48}, {70, 48}}, Solid(Rgb(255, 255, 255, 0.3f)));
    Rect(c, v, 8, 5, c.w - 8.0f, 9, 2, Solid(Rgb(255, 255, 255, 0.8f)));
    for (float x : {18.0f, c.w - 18.0f}) Star(c, View{x, c.h / 2.0f, 1}, 6, Rgb(255, 255, 255), 4, 0.3f);
}

void DrawGameOverBackground(Canvas& c) {
    Landscape(c, Season::DeepWinter, 340, 41);
    HazelnookLook tree;
    tree.season = Season::DeepWinter;
    tree.frozen = true;
    Hazelnook(c, 160, 380, 380, tree);
    Snowfall(c, 420, 42, 1.2f, 3.5f, 0.75f, 1.5f);
    // darken towards the edges
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float dx = (x - 320) / 400.0f, dy = (y - 240) / 320.0f;
            c.Blend(x, y, Rgb(10, 14, 30), std::min(0.6f, (dx * dx + dy * dy) * 0.8f));
        }
}

void DrawGameOverRis(Canvas& c) {
    // Risuko sitting alone in the snow, her tail wrapped round her.
    FigurePose p;
    p.face = Face::Sad;
    p.tear = true;
    p.blush = false;
    p.tail = 0.3f;
    Ellipse(c, View{}, 470, 452, 110, 16, Solid(Rgb(20, 30, 60, 0.35f)), 0, 6);
    Figure(c, View{470, 452, 0.95f}, p);
    Snowfall(c, 0, 1, 1, 1, 0);
    Rng rng(43);
    for (int i = 0; i < 24; ++i)
        Disc(c, View{}, 470 + rng.Range(-70, 70), 452 - rng.Range(60, 240), rng.Range(1.5f, 3), Solid(Rgb(255, 255, 255, 0.9f)));
}

void DrawGameOverFont(Canvas& c) {
    TextStyle st;
    st.font = Font::SerifBold;
    st.size = 72;
    st.top = Rgb(240, 250, 255);
    st.bottom = Rgb(120, 180, 240);
    st.outline = 5;
    st.outlineColor = Rgb(20, 40, 90);
    st.shadow = 5;
    st.shadowColor = Rgb(0, 0, 20, 0.6f);
    // a soft dark band under the words, so no branch of the frozen tree runs through them
    for (int y = 50; y < 222; ++y)
        for (int x = 0; x < c.w; ++x) {
            float edge = std::min({(y - 50) / 30.0f, (222 - y) / 30.0f, 1.0f});
            c.Blend(x, y, Rgb(8, 14, 36), 0.62f * std::max(0.0f, edge));
        }
    Text(c, 320, 120, "GAME OVER", st);
    TextStyle sub;
    sub.font = Font::SerifItalic;
    sub.size = 24;
    sub.top = sub.bottom = Rgb(230, 240, 255);
    sub.shadow = 2;
    Text(c, 320, 190, "The winter came too soon...", sub);
    for (float x : {42.0f, 598.0f}) Snowflake(c, View{x, 120, 1}, 20, Rgb(230, 246, 255));
    // The goal, on the snow at the foot of the tree, beside Risuko.
    Rect(c, View{}, 22, 396, 330, 462, 14, Solid(Rgb(8, 14, 36, 0.6f)), 6);
    TextStyle goal = st;
    goal.font = Font::SansBold;
    goal.size = 28;
    goal.outline = 2.4f;
    goal.shadow = 2;
    Text(c, 176, 416, std::string("GOAL  ") + GOAL_SCORE, goal);
    TextStyle by = sub;
    by.size = 16;
    Text(c, 176, 444, "by the end of the fourth winter", by);
}

void DrawClearBackground(Canvas& c) {
    Landscape(c, Season::Spring, 350, 51);
    Glow(c, 320, 80, 260, Rgb(255, 250, 220, 0.8f));
}

void DrawClearTree(Canvas& c) {
    HazelnookLook tree;
    tree.season = Season::Spring;
    Hazelnook(c, 320, 400, 420, tree);
}

void DrawClearRis(Canvas& c) {
    FigurePose p;
    p.face = Face::Happy;
    p.armsUp = true;
    Figure(c, View{150, 470, 0.8f}, p);
    FigurePose j;
    j.who = Who::Jiji;
    j.face = Face::Happy;
    Figure(c, View{500, 470, 0.75f}, j);
    for (int i = 0; i < 6; ++i) Heart(c, View{150.0f + i * 70, 120.0f + (i % 2) * 30, 1}, 12, Rgb(236, 70, 96));
}

void DrawClearFont(Canvas& c) {
    TextStyle st = Logo(96);
    Text(c, 320, 90, "CLEAR!", st);
    TextStyle sub = Logo(26);
    sub.outline = 2;
    sub.shadow = 2;
    Text(c, 320, 160, "Spring has come to Hazelnook", sub);
}

}  // namespace gen
