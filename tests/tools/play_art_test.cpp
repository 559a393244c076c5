// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen's pictures as a player sees them: every piece stands out
// from the season tree behind the well, whatever the season and wherever the
// tree has drifted, and the goal is written on the play screen, the title and
// the game-over screen. Reads the pictures the build drew into the data tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/png_picture.h"
namespace {

using Image = PngPicture;

Image Picture(const std::string& path) { return ReadPng(std::string(HAZELNOOK_PICTURES) + "/" + path); }

// Colours in linear light, so that averages and contrasts mean what the eye sees.
struct Linear {
    double r = 0, g = 0, b = 0;
};
double ToLinear(unsigned char v) {
    static const std::vector<double> table = [] {
        std::vector<double> t(256);
        for (int i = 0; i < 256; ++i) {
            double c = i / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[v];
}
double Luminance(const Linear& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }
// The usual contrast ratio of two luminances: 1 for the same, 21 for black on white.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The mean colour of a rectangle of an opaque picture.
Linear MeanColour(const Image& im, int x0, int y0, int x1, int y1) {
    Linear sum;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(im.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(im.w, x1); ++x, ++n) {
            const unsigned char* p = im.At(x, y);
            sum.r += ToLinear(p[0]);
            sum.g += ToLinear(p[1]);
            sum.b += ToLinear(p[2]);
        }
    return Linear{sum.r / n, sum.g / n, sum.b / n};
}

// A board piece: the first 46 x 40 frame of its sheet.
struct Piece {
    const char* name;
    const char* path;
};
const Piece PIECES[] = {
    {"nut", "image/gamemain/nuts/nuts.png"},
    {"ice", "image/gamemain/nuts/ice.png"},
    {"ice with a nut", "image/gamemain/nuts/iceNuts.png"},
    {"squirrel facing left", "image/gamemain/ris/ris_L.png"},
    {"squirrel facing right", "image/gamemain/ris/ris_R.png"},
    {"squirrel facing out", "image/gamemain/ris/ris_Front.png"},
};
constexpr int CELL_W = 46, CELL_H = 40;

// The mean luminance of a piece's silhouette laid over a background colour
// (the ice is see-through, so what lies behind it counts).
double PieceLuminance(const Image& sheet, const Linear& behind) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < CELL_H; ++y)
        for (int x = 0; x < CELL_W; ++x) {
            const unsigned char* p = sheet.At(x, y);
            double a = p[3] / 255.0;
            if (a < 0.1) continue;
            Linear c{ToLinear(p[0]) * a + behind.r * (1 - a), ToLinear(p[1]) * a + behind.g * (1 - a),
                     ToLinear(p[2]) * a + behind.b * (1 - a)};
            sum += Luminance(c);
            ++n;
        }
    return sum / n;
}

// The season tree is drawn at 0.7 centred on x 400 (its picture is 1144 wide)
// and drifts up and down behind the whole board, so every row of it passes
// behind every column of the well (screen x 194 + 46 k).
constexpr double TREE_SCALE = 0.7;
int TreeX(double screenX) { return static_cast<int>((screenX - 400) / TREE_SCALE + 1144 / 2.0); }
const char* const TREES[] = {"Spring", "Summer", "Autumn", "Winter"};

TEST(PlayArt, EveryPieceStandsOutFromTheTreeBehindEveryColumn) {
    constexpr double LEAST = 3.0;  // contrast ratio a shape needs to be made out at a glance
    std::vector<Image> pieces;
    for (const Piece& piece : PIECES) {
        pieces.push_back(Picture(piece.path));
        ASSERT_TRUE(pieces.back().ok) << piece.path;
    }
    for (const char* season : TREES) {
        Image tree = Picture(std::string("image/background/backgroundTree") + season + ".png");
        ASSERT_TRUE(tree.ok) << season;
        const int tileH = static_cast<int>(CELL_H / TREE_SCALE);
        struct Worst {
            double ratio = 1e9;
            int column = 0, row = 0;
        };
        std::vector<Worst> worst(std::size(PIECES));
        for (int column = 0; column < 6; ++column) {
            int x0 = TreeX(194 + CELL_W * column), x1 = TreeX(194 + CELL_W * (column + 1));
            for (int y0 = 0; y0 + tileH <= tree.h; y0 += tileH / 2) {
                Linear behind = MeanColour(tree, x0, y0, x1, y0 + tileH);
                for (size_t k = 0; k < std::size(PIECES); ++k) {
                    double ratio = Contrast(PieceLuminance(pieces[k], behind), Luminance(behind));
                    if (ratio < worst[k].ratio) worst[k] = Worst{ratio, column, y0};
                }
            }
        }
        for (size_t k = 0; k < std::size(PIECES); ++k)
            EXPECT_GE(worst[k].ratio, LEAST) << PIECES[k].name << " in " << season << ": column " << worst[k].column
                                             << ", tree row " << worst[k].row;
    }
}

// Pixels of a rectangle that stand out from its ground (the rectangle's median
// brightness) as lettering does: by a third of the whole range at least. A
// see-through picture counts as seen over black.
int LetteringPixels(const Image& im, int x0, int y0, int x1, int y1) {
    std::vector<double> luma;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = im.At(x, y);
            luma.push_back((0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * p[3] / (255.0 * 255.0));
        }
    std::vector<double> sorted = luma;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    double ground = sorted[sorted.size() / 2];
    return static_cast<int>(
        std::count_if(luma.begin(), luma.end(), [ground](double l) { return std::fabs(l - ground) > 0.33; }));
}

TEST(PlayArt, TheGoalIsWrittenOnThePlayScreenTheTitleAndTheGameOverScreen) {
    struct Place {
        const char* path;
        int x0, y0, x1, y1;  // the line that holds the goal's figure
    };
    const Place places[] = {
        {"image/background/backgroundPlayBoard.png", 12, 206, 168, 238},  // the left column, under the name
        {"image/background/tittle.png", 330, 190, 600, 220},               // between the name and the menu
        {"image/gamemain/gameover/backgroundFont.png", 30, 400, 322, 432}, // under the lettering, beside Risuko
    };
    for (const Place& place : places) {
        Image im = Picture(place.path);
        ASSERT_TRUE(im.ok) << place.path;
        int lettering = LetteringPixels(im, place.x0, place.y0, place.x1, place.y1);
        int area = (place.x1 - place.x0) * (place.y1 - place.y0);
        EXPECT_GT(lettering, area / 10) << place.path << ": no words where the goal should be";
        EXPECT_LT(lettering, area * 2 / 3) << place.path << ": a block, not words";
    }
    // On the play screen the goal has a card of its own, not the see-through
    // column the tree shows through.
    Image board = Picture("image/background/backgroundPlayBoard.png");
    ASSERT_TRUE(board.ok);
    for (const auto& p : {std::pair{16, 200}, std::pair{164, 200}, std::pair{16, 270}, std::pair{164, 270}})
        EXPECT_EQ(static_cast<int>(board.At(p.first, p.second)[3]), 255) << p.first << "," << p.second;
}

}  // namespace
