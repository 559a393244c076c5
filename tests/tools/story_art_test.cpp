// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The story and ending pages as the game stacks them from the generated
// pictures: the light grey "PRESS Z KEY" stays readable on every page and all
// through the staff roll, and no caption covers a face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "page_layout.h"
#include "support/png_picture.h"

namespace {

namespace layout = gen::layout;
using layout::Box;

using Image = PngPicture;

const Image& Picture(const std::string& path) {
    static std::map<std::string, Image> loaded;
    auto found = loaded.find(path);
    if (found == loaded.end()) found = loaded.emplace(path, ReadPng(std::string(HAZELNOOK_DATA_DIR) + "/" + path)).first;
    return found->second;
}

// One picture as the game draws it: a frame of it (640 wide) at (x, y), at
// an opacity, maybe with its colours inverted, maybe scaled about its centre
// to a given screen centre (the bad ending's zoom-out).
struct Layer {
    std::string path;
    int x = 0, y = 0;
    int frame = 0;
    bool inverted = false;
    float opacity = 1;
    float scale = 1;
    int cx = 0, cy = 0;  // screen centre when scaled
};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The screen's colour at (x, y) with the layers drawn back to front over black.
Rgb ScreenAt(const std::vector<Layer>& layers, int x, int y) {
    Rgb out;
    for (const Layer& l : layers) {
        const Image& im = Picture(l.path);
        int fw = std::min(im.w, 640);
        int px, py;
        if (l.scale != 1) {
            px = static_cast<int>(std::floor((x - l.cx) / l.scale + 320));
            py = static_cast<int>(std::floor((y - l.cy) / l.scale + 240));
        } else {
            px = x - l.x;
            py = y - l.y;
        }
        if (px < 0 || py < 0 || px >= fw || py >= im.h) continue;
        const unsigned char* p = im.At(l.frame * fw + px, py);
        float a = p[3] / 255.0f * l.opacity;
        float r = p[0], g = p[1], b = p[2];
        if (l.inverted) r = 255 - r, g = 255 - g, b = 255 - b;
        out.r += (r - out.r) * a;
        out.g += (g - out.g) * a;
        out.b += (b - out.b) * a;
    }
    return out;
}

float Luminance(Rgb c) {
    auto lin = [](float v) {
        v /= 255;
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The prompt's contrast with the brightest pixel under its letters.
float PromptContrast(const std::vector<Layer>& layers) {
    const float prompt = Luminance({196, 196, 196});
    float under = 0;
    for (int y = static_cast<int>(layout::PROMPT.y0); y < layout::PROMPT.y1; ++y)
        for (int x = static_cast<int>(layout::PROMPT.x0); x < layout::PROMPT.x1; ++x)
            under = std::max(under, Luminance(ScreenAt(layers, x, y)));
    return (std::max(prompt, under) + 0.05f) / (std::min(prompt, under) + 0.05f);
}

// The pages, each with the pictures it stacks. -------------------------------

struct Page {
    std::string name;
    std::vector<Layer> layers;
};

std::string Story(const std::string& name) { return "image/story/" + name + ".png"; }
std::string Ending(const std::string& name) { return "image/ending/" + name + ".png"; }

// The story's ten layers page by page: what each press sets ("" empties).
std::vector<Page> StoryPages() {
    const std::vector<std::map<int, std::string>> presses = {
        {{1, "0103tree"}}, {{3, "0104font"}}, {{3, ""}, {2, "0201jijiris"}}, {{3, "0202font"}},
        {{3, "0203risuko"}, {4, "0204font"}}, {{4, ""}, {5, "0205ris"}, {6, "0206font"}}, {{6, "0207ris"}},
        {{7, "0208ris"}, {8, "0209font"}}, {{8, ""}}, {{2, ""}, {3, ""}, {5, ""}, {6, ""}, {7, ""}},
        {{2, "0301font"}}, {{4, "0302font"}}, {{4, "0303ris"}}, {{5, "0304font"}}, {{5, "0305font"}},
        {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {0, "0401ris"}}, {{1, "0402font"}}, {{1, "0403font"}},
        {{1, ""}, {3, "0404ris"}}, {{4, "0501jiji"}}, {{5, "0502font"}}, {{5, "0504font"}}, {{5, "0503font"}},
        {{4, ""}, {5, ""}}};
    std::map<int, std::string> layers = {{0, "0101bg"}, {2, "0102font"}};
    std::vector<Page> pages;
    for (int page = 1; page <= 25; ++page) {
        if (page > 1)
            for (const auto& [layer, name] : presses[page - 2]) {
                if (name.empty()) layers.erase(layer);
                else layers[layer] = name;
            }
        Page p{"story page " + std::to_string(page), {}};
        for (const auto& [layer, name] : layers) {
            Layer l{Story(name)};
            l.inverted = (page == 13 || page == 14) && layer <= 1;  // Jiji's vision of the Deep Winter
            p.layers.push_back(l);
        }
        pages.push_back(p);
    }
    return pages;
}

// The bad ending, with every pairing of its two animations' frames.
std::vector<Page> BadPages() {
    std::vector<Page> pages;
    auto blizzard = [](int k) { return Layer{Ending("101"), -1, -10, k}; };
    auto risuko = [](int k) { return Layer{Ending("110"), 3, 29, k}; };
    pages.push_back({"bad page 1", {{Ending("103")}}});
    for (int k = 0; k < 4; ++k) {
        std::string f = " (frame " + std::to_string(k) + ")";
        pages.push_back({"bad page 2" + f, {blizzard(k), {Ending("104")}}});
        pages.push_back({"bad page 3" + f, {blizzard(k), {Ending("102")}, {Ending("105")}}});
        pages.push_back({"bad page 5" + f, {blizzard(k), {Ending("106")}, {Ending("107")}}});
        for (int j = 0; j < 4; ++j)
            pages.push_back({"bad page 6" + f, {blizzard(k), risuko(j), {Ending("108")}}});
        pages.push_back({"bad page 7" + f, {risuko(k), {Ending("109")}}});
        // Page 8 zooms out of Risuko and her frost as it fades to black.
        for (int fade = 5; fade <= 255; fade += 5) {
            float s = 1 + 0.03f * fade, a = (255 - fade) / 255.0f;
            Layer her = risuko(k), frost{Ending("108")};
            her.scale = frost.scale = s;
            her.opacity = frost.opacity = a;
            her.cx = static_cast<int>(320 + 3 * s + 0.5f * fade);
            her.cy = static_cast<int>(240 + 29 * s + 2 * fade);
            frost.cx = static_cast<int>(320 + 0.5f * fade);
            frost.cy = static_cast<int>(240 + 2 * fade);
            pages.push_back({"bad page 8 at fade " + std::to_string(fade) + f, {her, frost}});
        }
    }
    pages.push_back({"bad page 13", {{Ending("112")}}});
    return pages;
}

// True-ending pages 1 to 24: background (0 for none), main picture, overlay (0 for none).
constexpr int TRUE_PAGES[24][3] = {{0, 1, 1},    {1, 2, 2},    {2, 3, 3},    {3, 4, 4},    {4, 5, 5},    {5, 6, 6},
                                   {6, 7, 7},    {7, 8, 11},   {8, 8, 8},    {10, 10, 9},  {10, 10, 10}, {10, 11, 11},
                                   {11, 12, 0},  {12, 13, 0},  {13, 14, 12}, {14, 15, 13}, {15, 16, 14}, {16, 16, 15},
                                   {16, 16, 16}, {16, 17, 17}, {17, 18, 18}, {18, 19, 19}, {19, 19, 20}, {19, 20, 0}};

std::string Number(const char* format, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

std::vector<Page> TruePages() {
    std::vector<Page> pages;
    for (int p = 0; p < 24; ++p) {
        Page page{"true page " + std::to_string(p + 1), {}};
        if (TRUE_PAGES[p][0]) page.layers.push_back({Ending(Number("%03d", TRUE_PAGES[p][0]))});
        page.layers.push_back({Ending(Number("%03d", TRUE_PAGES[p][1]))});
        if (TRUE_PAGES[p][2]) page.layers.push_back({Ending(Number("f%03d", TRUE_PAGES[p][2]))});
        pages.push_back(page);
    }
    // The closing picture over the stopped roll and its black veil: the
    // screen is a mix of the roll (below) and this picture, both dark there.
    pages.push_back({"the closing picture", {{Ending("webend")}}});
    return pages;
}

TEST(StoryArt, PromptReadsOnEveryPage) {
    std::vector<Page> pages = StoryPages();
    for (auto more : {BadPages(), TruePages()}) pages.insert(pages.end(), more.begin(), more.end());
    for (const Page& page : pages) {
        for (const Layer& l : page.layers) ASSERT_GT(Picture(l.path).w, 0) << l.path << " did not load";
        EXPECT_GE(PromptContrast(page.layers), 4.5f) << page.name;
    }
}

// Page 25 of the true ending: the roll rises over picture 020, fading in
// (t / 2) while its fade t grows by 5 a frame; the tree stops at t = 9000 and
// the credits rise on until they have left the prompt.
TEST(StoryArt, PromptReadsAllThroughTheStaffRoll) {
    const Image& font = Picture("image/staffRoll/font.png");
    ASSERT_GT(font.h, 0);
    ASSERT_GT(Picture("image/staffRoll/bg_tree.png").h, 0);
    int worstFrame = 0;
    float worst = 100;
    for (int frame = 1;; ++frame) {
        int t = 5 * frame;
        int fontY = static_cast<int>(480 - 0.2 * t);
        if (t > 9000 && fontY + font.h < layout::PROMPT.y0) break;
        float a = std::min(255, t / 2) / 255.0f;
        Layer tree{"image/staffRoll/bg_tree.png", 0, static_cast<int>(-0.07 * std::min(t, 9000))};
        Layer credits{"image/staffRoll/font.png", 0, fontY};
        tree.opacity = credits.opacity = a;
        float contrast = PromptContrast({{Ending("020")}, tree, credits});
        if (contrast < worst) worst = contrast, worstFrame = frame;
    }
    EXPECT_GE(worst, 4.5f) << "frame " << worstFrame << " of the roll";
}

// Boxes ------------------------------------------------------------------------

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

const layout::PictureBoxes* BoxesOf(const std::string& path) {
    for (const layout::PictureBoxes& p : layout::PICTURES)
        if (path == p.path) return &p;
    return nullptr;
}

Box Moved(Box b, const Layer& l) { return {b.x0 + l.x, b.y0 + l.y, b.x1 + l.x, b.y1 + l.y}; }

// Where a words-only picture (a story caption, a true-ending overlay) is
// drawn, but for the shade it may lay on the prompt's corner.
Box DrawnBox(const std::string& path) {
    const Image& im = Picture(path);
    const Box shade = {0, layout::PROMPT_CORNER.y0 - 60, layout::PROMPT_CORNER.x1 + 100, 480};
    Box b{1e9f, 1e9f, -1, -1};
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x)
            if (im.At(x, y)[3] > 64 && !(x >= shade.x0 && x < shade.x1 && y >= shade.y0 && y < shade.y1))
                b = {std::min(b.x0, float(x)), std::min(b.y0, float(y)), std::max(b.x1, x + 1.0f), std::max(b.y1, y + 1.0f)};
    return b;
}

bool WordsOnly(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.find("font") != std::string::npos || name[0] == 'f';
}

TEST(StoryArt, NoCaptionCoversAFace) {
    std::vector<Page> pages = StoryPages();
    for (auto more : {BadPages(), TruePages()}) pages.insert(pages.end(), more.begin(), more.end());
    for (const Page& page : pages) {
        if (page.layers.empty() || page.layers[0].scale != 1) continue;  // the zoom-out has no words
        std::vector<Box> faces, captions;
        // A true-ending page's background lies under its (opaque) main picture.
        size_t first = page.name.rfind("true", 0) == 0 && page.layers.size() == 3 ? 1 : 0;
        for (size_t i = first; i < page.layers.size(); ++i) {
            const Layer& l = page.layers[i];
            if (WordsOnly(l.path)) captions.push_back(Moved(DrawnBox(l.path), l));
            if (const layout::PictureBoxes* boxes = BoxesOf(l.path)) {
                for (int k = 0; k < boxes->faces; ++k) faces.push_back(Moved(boxes->face[k], l));
                for (int k = 0; k < boxes->captions; ++k) captions.push_back(Moved(boxes->caption[k], l));
            }
        }
        for (const Box& c : captions)
            for (const Box& f : faces)
                EXPECT_FALSE(Overlap(c, f)) << page.name << ": caption " << c.x0 << "," << c.y0 << "-" << c.x1 << ","
                                            << c.y1 << " over a face at " << f.x0 << "," << f.y0;
    }
}

}  // namespace
