// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's recurring figures and scenery, drawn in local units through a
// View so that the same squirrel or tree serves a 46 x 40 sprite and a story
// page alike.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

// Palette shared by every picture.
namespace pal {
extern const Color fur, furDark, furLight, belly, ink, nutLight, nutMid, nutDark, nutBase, iceLight, iceMid,
    iceDeep, cream, wood, woodDark, leaf, leafDark, red, pink, greyFur, greyFurDark;
}

// Draws a shape with a dark outline of width ow (local units) around it.
void Outlined(Canvas& c, const View& v, float x0, float y0, float x1, float y1, const Sdf& shape, const Paint& fill,
              Color outline, float ow);

// A hazelnut centred on (0, 0), about 2 * r wide.
void Nut(Canvas& c, const View& v, float r);

// An ice block filling the 46 x 40 cell centred on the view's origin.
// content: 0 empty, 1 nut, 2 squirrel, 3 heart. frame 0..3 moves the shine.
void IceBlock(Canvas& c, const View& v, int frame, int content);

// The small squirrel of the board, in a 46 x 40 cell centred on the origin.
struct SquirrelPose {
    float bob = 0;        // body lift (negative is up)
    float stride = 0;     // -1..1 leg swing
    float tail = 0;       // tail sway in radians
    bool blink = false;
    bool sad = false;
};
void SquirrelSide(Canvas& c, const View& v, const SquirrelPose& pose);  // faces right; mirror the view for left
void SquirrelFront(Canvas& c, const View& v, const SquirrelPose& pose);

// The big standing characters: feet centred on the origin, about 250 units tall.
enum class Who { Risuko, Jiji, Kid };
enum class Face { Happy, Smile, Sad, Worried, Surprised, Sleepy, Determined };
struct FigurePose {
    Who who = Who::Risuko;
    Face face = Face::Smile;
    float bob = 0;
    float tail = 0;
    bool holdNut = false;
    bool armsUp = false;
    bool shiver = false;
    bool tear = false;
    bool blush = true;
};
void Figure(Canvas& c, const View& v, const FigurePose& pose);

// Hearts, stars, snowflakes, leaves.
void Heart(Canvas& c, const View& v, float r, Color col);
void Star(Canvas& c, const View& v, float r, Color col, int points = 5, float inner = 0.45f);
void Snowflake(Canvas& c, const View& v, float r, Color col);
void Petal(Canvas& c, const View& v, float r);
void Leaf(Canvas& c, const View& v, float r, Color col, Color vein);
void MapleLeaf(Canvas& c, const View& v, float r, Color col, Color vein);

// Scenery.
enum class Season { Spring, Summer, Autumn, Winter, DeepWinter, Night };
void Sky(Canvas& c, Season s, float horizon);
void Hills(Canvas& c, Season s, float y, int seed);
void Ground(Canvas& c, Season s, float y, int seed);
void Snowfall(Canvas& c, int count, int seed, float minR, float maxR, float alpha, float slant = 0);
// The great hazel tree: trunk base at the view's origin, `height` units tall.
struct TreeStyle {
    Season season = Season::Summer;
    float height = 400;
    float trunk = 40;    // trunk half width at the base
    float crown = 1.0f;  // crown spread factor
    int seed = 1;
    bool frozen = false;
    bool hollow = false;  // a warm doorway in the trunk
};
void GreatTree(Canvas& c, const View& v, const TreeStyle& st);

// A translucent text panel across the screen, at the top or the bottom.
// The box stands at the top (its top edge at topAt) or at the foot of the page.
void TextPanel(Canvas& c, const std::string& text, bool top, float size = 24, float topAt = 14);
// A rounded wooden plate with a light rim.
void Plate(Canvas& c, float x0, float y0, float x1, float y1, float r, Color fill, Color rim, float alpha = 1.0f);

// The goal of a play, as the pictures write it: the score that, at the end of
// the fourth winter, brings the spring back.
extern const char* const GOAL_SCORE;

}  // namespace gen
