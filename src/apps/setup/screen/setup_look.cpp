// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/setup/screen/setup_look.h"

#include <algorithm>

#include "game/present/assets.h"
#include "game/present/catalogue.h"
#include "kit/kit.h"

using namespace setup_layout;
using namespace setup_colours;

namespace {

// The game's pictures the setup shows, by their slots in the catalogue.
const auto BACKGROUND_PICTURE = catalogue::Image<&ImageAssets::background01>;
const auto SELECTOR_PICTURE = catalogue::Image<&ImageAssets::iceSelecterBig>;
const auto NUT_PICTURE = catalogue::Image<&ImageAssets::nuts>;
const auto SQUIRREL_PICTURE = catalogue::ImageAt<&ImageAssets::risFront, 0>;

constexpr unsigned GROUND = 0x3C6428;      // the meadow's green, when it is not there
constexpr unsigned BAR_EMPTY = 0x2A180A;
constexpr unsigned BAR_FULL = 0xE8A040;    // the colour of a ripe nut
constexpr int PANEL_OPACITY = 228;
constexpr int BAR_STEPS = 10;

// A plate of the game's: filled, with a cream rim and a wooden line inside it.
void Plate(int left, int top, int right, int bottom, unsigned fill, int opacity) {
    // The blend mode holds for whatever is drawn next, so it is put back before the two outlines;
    // they stay solid even when the fill lets the ground show through.
    SetDrawBlend(BLEND_ALPHA, opacity);
    DrawRect(left, top, right, bottom, fill, 1);
    SetDrawBlend(BLEND_NONE, 0);
    DrawRect(left, top, right, bottom, CREAM, 0);
    DrawRect(left + 2, top + 2, right - 2, bottom - 2, WOOD, 0);
}

}  // namespace

void SetupLook::Load(const std::string& folder) {
    dataFolder = folder;
    // Loads one catalogue picture and gives a single handle, or -1 when it has no entry or fails
    // to load, which the drawing methods test for. A count of 0 marks a picture that is not
    // divided; of a divided one just the first frame is kept.
    auto first = [this](int* (*picture)(ImageAssets&)) {
        const PictureLoad* load = FindPictureLoad(picture);
        // The frames array below has 16 places, and a divided load fills one for each frame.
        if (load == nullptr || load->count > 16) return -1;
        const std::string path = AssetPath(load->path);
        if (load->count == 0) return LoadImage(path.c_str());
        int frames[16];
        return LoadDividedImage(path.c_str(), load->count, load->across, load->down, load->width, load->height,
                                frames) == KIT_ERROR
                   ? -1
                   : frames[0];
    };
    SetTransparentColor(0, 255, 0);
    background = first(BACKGROUND_PICTURE);
    selector = first(SELECTOR_PICTURE);
    nut = first(NUT_PICTURE);
    squirrel = first(SQUIRREL_PICTURE);
}

std::string SetupLook::AssetPath(const char* relativePath) const {
    return dataFolder.empty() ? MakeAssetPath(relativePath) : dataFolder + "/gameData/" + relativePath;
}

// Painted from back to front: the ground, then the plaque with its ornaments, then the panel, then
// the plates that lie on the panel.
void SetupLook::DrawGround() const {
    if (background >= 0) DrawImage(0, 0, background, 1);
    else DrawRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, GROUND, 1);

    Plate(PLAQUE_LEFT, PLAQUE_TOP, PLAQUE_RIGHT, PLAQUE_BOTTOM, WOOD_DARK, 240);
    // Halfway between 10 and 50, so the pictures are placed at height 30, with the nuts at 176 and
    // 464 across.
    const int middle = (PLAQUE_TOP + PLAQUE_BOTTOM) / 2;
    if (nut >= 0)
        for (int x : {PLAQUE_LEFT + 26, PLAQUE_RIGHT - 26}) DrawImageRotated(x, middle, 0.6, 0.0, nut, 1);
    if (squirrel >= 0) DrawImageRotated(PLAQUE_RIGHT + 56, middle, 1.0, 0.0, squirrel, 1);

    Plate(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, WOOD_DARK, PANEL_OPACITY);
    for (int top : {KEYS_HEADING_TOP, SETTINGS_HEADING_TOP})
        Plate(ROW_LEFT, top, ROW_RIGHT, top + HEADING_HEIGHT, WOOD, 255);
    Plate(PAD_LEFT, KEYS_HEADING_TOP, PAD_RIGHT, KEYS_HEADING_TOP + HEADING_HEIGHT, WOOD, 255);
    // Between the rows and the pad's column.
    DrawRect(PAD_LEFT - 6, KEYS_HEADING_TOP, PAD_LEFT - 5, FIRST_ACTION_TOP + 2 * ROW_HEIGHT, WOOD, 1);
}

void SetupLook::DrawButton(int top) const {
    // Reaches from top - 1 to top + 19, two less than a full row below, so the plates of two
    // neighbouring rows do not overlap.
    Plate(ROW_LEFT + 4, top - 1, BUTTON_RIGHT, top + ROW_HEIGHT - 2, WOOD, 255);
}

void SetupLook::DrawHighlight(int top) const {
    if (selector >= 0) {
        DrawImageStretched(ROW_LEFT, top - 1, ROW_RIGHT, top + ROW_HEIGHT, selector, 1);
        return;
    }
    SetDrawBlend(BLEND_ALPHA, 90);
    DrawRect(ROW_LEFT, top - 1, ROW_RIGHT, top + ROW_HEIGHT, CREAM, 1);
    SetDrawBlend(BLEND_NONE, 0);
    DrawRect(ROW_LEFT, top - 1, ROW_RIGHT, top + ROW_HEIGHT, GOLD, 0);
}

// Has to follow the same test as DrawHighlight: dark ink on the selector picture, gold on the
// translucent cream band that replaces it.
unsigned SetupLook::ChosenColour() const { return selector >= 0 ? INK : GOLD; }

// The text goes through "%s" because values such as "50 %" would otherwise be read as a format.
void SetupLook::DrawItem(const ScreenItem& item) const {
    if (item.kind == ScreenItem::Bar) DrawBar(item.x, item.y, item.percent);
    else DrawText(item.x, item.y, item.colour, "%s", item.text.c_str());
}

void SetupLook::DrawBar(int x, int y, int percent) const {
    // Ten steps, each a nut-coloured cell, the last one filled as far as the percent goes.
    DrawRect(x - 2, y - 2, x + BAR_WIDTH + 1, y + BAR_HEIGHT + 2, CREAM, 0);
    // 110 / 10 gives cells 11 wide; each is painted 10 wide, which leaves a gap of one between
    // steps.
    const int cell = BAR_WIDTH / BAR_STEPS;
    for (int step = 0; step < BAR_STEPS; ++step) {
        const int left = x + step * cell;
        DrawRect(left, y, left + cell - 1, y + BAR_HEIGHT, BAR_EMPTY, 1);
        // At 45 percent, step 4 gets 450 - 400 = 50, so 5 of its 10 pixels are filled; the steps
        // before it clamp to 100 and fill up, those after it clamp to 0 and stay empty.
        const int filled = std::clamp(percent * BAR_STEPS - step * 100, 0, 100) * (cell - 1) / 100;
        if (filled > 0) DrawRect(left, y, left + filled, y + BAR_HEIGHT, BAR_FULL, 1);
    }
}
