// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the pages of the story and the endings are laid out, for the painters
// and for the tests that check them.
//
// One rule for every page: the words stand in a band at the top of the
// screen (a caption, or two stacked when one page shows two), every face
// stands below that band, and the bottom-left corner, where the game letters
// its light grey "PRESS Z KEY", stays dark and empty.
//
// Where each character stands is written here once: the painters draw them
// there and the face boxes below follow from it.
#pragma once

namespace gen::layout {

struct Box {
    float x0, y0, x1, y1;
};

// The game's prompt: 16-pixel letters from (10, 460); the dark corner round it.
constexpr Box PROMPT = {8, 458, 134, 480};
constexpr Box PROMPT_CORNER = {0, 446, 150, 480};

// The caption slots: the first caption of a page hangs from FIRST_CAPTION,
// a second one (shown together with a two-line first) from SECOND_CAPTION.
constexpr float FIRST_CAPTION = 12;
constexpr float SECOND_CAPTION = 116;
// How high a caption of n lines stands at the painters' text size.
constexpr float CaptionHeight(int lines) { return lines * 24 * 1.45f + 24 * 1.1f; }

// A character's place: feet (a big figure) or cell centre (a little one) and scale.
struct Placed {
    float x, y, s;
    bool front = false, left = false;  // little ones only: facing us, or facing left
};

// The head of a big figure (Risuko, Jiji) and of a little one.
constexpr Box FigureFace(Placed p) { return {p.x - 62 * p.s, p.y - 222 * p.s, p.x + 62 * p.s, p.y - 104 * p.s}; }
constexpr Box KidFace(Placed p) {
    return p.front  ? Box{p.x - 13 * p.s, p.y - 17 * p.s, p.x + 9 * p.s, p.y + 5 * p.s}
           : p.left ? Box{p.x - 24 * p.s, p.y - 15 * p.s, p.x - 1 * p.s, p.y + 5 * p.s}
                    : Box{p.x + 1 * p.s, p.y - 15 * p.s, p.x + 24 * p.s, p.y + 5 * p.s};
}

namespace cast {
// The story (pages 4 to 10: Jiji with the little ones, then Risuko).
constexpr Placed STORY_JIJI = {104, 436, 0.76f};
constexpr Placed STORY_KIDS_1[2] = {{252, 430, 1.6f, false, true}, {300, 424, 1.4f, true}};
constexpr Placed STORY_RISUKO = {520, 440, 0.8f};
// clear of Jiji's cane on the left and of Risuko's tail on the right
constexpr Placed STORY_KIDS_2[3] = {{348, 432, 1.5f, true}, {398, 438, 1.4f, false, true}, {206, 444, 1.3f}};
constexpr Placed STORY_RISUKO_WORRIED = {500, 444, 0.8f};  // pages 14 to 16
// Pages 20 to 25: Risuko's resolve, then Jiji.
constexpr Placed STORY_RISUKO_RESOLVED = {486, 444, 0.86f};
constexpr Placed STORY_JIJI_2 = {196, 444, 0.8f};
// The true ending.
constexpr Placed TRUE_KIDS_004[3] = {{200, 444, 2.0f, true}, {262, 452, 1.8f}, {470, 450, 1.9f, false, true}};
constexpr Placed TRUE_RISUKO_004 = {370, 474, 0.8f};
constexpr Placed TRUE_JIJI_005 = {330, 480, 1.0f};
constexpr Placed TRUE_RISUKO_006 = {330, 480, 1.05f};
constexpr Placed TRUE_KIDS_007[4] = {{112, 304, 2.1f, true}, {268, 300, 2.0f, false, false}, {372, 300, 2.0f, false, true},
                                     {528, 304, 2.1f, true}};
constexpr Placed TRUE_RISUKO_008 = {112, 372, 0.6f};
constexpr Placed TRUE_JIJI_008 = {540, 372, 0.6f};
constexpr Placed TRUE_KID_008 = {320, 300, 1.5f, true};
constexpr Placed TRUE_RISUKO_010 = {300, 470, 0.7f};
constexpr Placed TRUE_JIJI_010 = {470, 470, 0.62f};
constexpr Placed TRUE_KID_010 = {200, 446, 1.6f, true};
constexpr Placed TRUE_RISUKO_015 = {330, 480, 1.0f};
constexpr Placed TRUE_KIDS_016[6] = {{420, 372, 1.5f, false, true}, {352, 384, 1.4f, true}, {290, 378, 1.6f, false, true},
                                     {228, 392, 1.3f, false, false}, {176, 380, 1.5f, true}, {470, 392, 1.2f, false, true}};
constexpr Placed TRUE_JIJI_018 = {200, 444, 0.7f};
constexpr Placed TRUE_RISUKO_018 = {440, 444, 0.7f};
constexpr Placed TRUE_RISUKO_019 = {340, 472, 0.72f};
constexpr Placed TRUE_KIDS_019[2] = {{226, 440, 1.8f, true}, {520, 446, 1.8f, false, true}};
constexpr Placed TRUE_JIJI_019 = {580, 446, 0.5f};
// The bad ending: the little ones in the cold (106), Risuko in the snow (110).
constexpr Placed BAD_KIDS_106[3] = {{360, 420, 2.0f, true}, {420, 426, 1.8f, true}, {300, 428, 1.7f}};
// Right of the middle: page 8's zoom-out sweeps the picture's lower left
// under the prompt, which must not pass over her.
constexpr Placed BAD_RISUKO_110 = {376, 400, 0.9f};
}  // namespace cast

// What Risuko and Jiji say when they step in on story pages 20 and 21: in
// bubbles between the captions' band and their heads, side by side.
constexpr Box RISUKO_SAYS = {330, 124, 622, 204};
constexpr Box JIJI_SAYS = {18, 124, 318, 232};

// Faces and painted-in captions of a picture, in its own pixels.
constexpr int MOST = 6;
struct PictureBoxes {
    const char* path;
    int faces;
    Box face[MOST];
    int captions = 0;
    Box caption[2] = {};
};

constexpr Box Caption(float top, int lines) { return {26, top, 614, top + CaptionHeight(lines)}; }

using namespace cast;
constexpr PictureBoxes PICTURES[] = {
    {"image/story/0201jijiris.png", 3, {FigureFace(STORY_JIJI), KidFace(STORY_KIDS_1[0]), KidFace(STORY_KIDS_1[1])}},
    {"image/story/0203risuko.png", 1, {FigureFace(STORY_RISUKO)}},
    {"image/story/0205ris.png", 3, {KidFace(STORY_KIDS_2[0]), KidFace(STORY_KIDS_2[1]), KidFace(STORY_KIDS_2[2])}},
    {"image/story/0303ris.png", 1, {FigureFace(STORY_RISUKO_WORRIED)}},
    {"image/story/0404ris.png", 1, {FigureFace(STORY_RISUKO_RESOLVED)}, 1, {RISUKO_SAYS}},
    {"image/story/0501jiji.png", 1, {FigureFace(STORY_JIJI_2)}, 1, {JIJI_SAYS}},
    {"image/ending/004.png", 4,
     {KidFace(TRUE_KIDS_004[0]), KidFace(TRUE_KIDS_004[1]), KidFace(TRUE_KIDS_004[2]), FigureFace(TRUE_RISUKO_004)}},
    {"image/ending/005.png", 1, {FigureFace(TRUE_JIJI_005)}},
    {"image/ending/006.png", 1, {FigureFace(TRUE_RISUKO_006)}},
    {"image/ending/007.png", 4,
     {KidFace(TRUE_KIDS_007[0]), KidFace(TRUE_KIDS_007[1]), KidFace(TRUE_KIDS_007[2]), KidFace(TRUE_KIDS_007[3])}},
    {"image/ending/008.png", 3, {FigureFace(TRUE_RISUKO_008), FigureFace(TRUE_JIJI_008), KidFace(TRUE_KID_008)}},
    {"image/ending/010.png", 3, {FigureFace(TRUE_RISUKO_010), FigureFace(TRUE_JIJI_010), KidFace(TRUE_KID_010)}},
    {"image/ending/012.png", 0, {}, 1, {Caption(FIRST_CAPTION, 1)}},
    {"image/ending/013.png", 0, {}, 1, {Caption(FIRST_CAPTION, 1)}},
    {"image/ending/015.png", 1, {FigureFace(TRUE_RISUKO_015)}},
    {"image/ending/016.png", 6,
     {KidFace(TRUE_KIDS_016[0]), KidFace(TRUE_KIDS_016[1]), KidFace(TRUE_KIDS_016[2]), KidFace(TRUE_KIDS_016[3]),
      KidFace(TRUE_KIDS_016[4]), KidFace(TRUE_KIDS_016[5])}},
    {"image/ending/018.png", 2, {FigureFace(TRUE_JIJI_018), FigureFace(TRUE_RISUKO_018)}},
    {"image/ending/019.png", 4,
     {FigureFace(TRUE_RISUKO_019), KidFace(TRUE_KIDS_019[0]), KidFace(TRUE_KIDS_019[1]), FigureFace(TRUE_JIJI_019)}},
    {"image/ending/103.png", 0, {}, 1, {Caption(FIRST_CAPTION, 1)}},
    {"image/ending/104.png", 0, {}, 1, {Caption(FIRST_CAPTION, 1)}},
    {"image/ending/105.png", 0, {}, 1, {Caption(FIRST_CAPTION, 1)}},
    {"image/ending/106.png", 3, {KidFace(BAD_KIDS_106[0]), KidFace(BAD_KIDS_106[1]), KidFace(BAD_KIDS_106[2])}},
    {"image/ending/107.png", 0, {}, 1, {Caption(FIRST_CAPTION, 1)}},
    {"image/ending/109.png", 0, {}, 1, {Caption(FIRST_CAPTION, 1)}},
    {"image/ending/110.png", 1, {FigureFace(BAD_RISUKO_110)}},
    {"image/ending/112.png", 0, {}, 1, {Caption(FIRST_CAPTION, 2)}},
};

}  // namespace gen::layout
