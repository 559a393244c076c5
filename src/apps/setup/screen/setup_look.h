// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup screen's look, in the game's style: the meadow of the game's
// background, the title's ice selector behind the chosen row, a nut at each
// end of the title plaque and a squirrel beside it, all from the game's
// catalogue; the wooden plaque, panel, section plates and volume bars drawn
// in the colours of the game's own plates. Without the pictures the same
// plates stand on a plain green ground.
#pragma once

#include <string>

#include "apps/setup/screen/setup_layout.h"

class SetupLook {
public:
    // The pictures, from the data tree in dataFolder: "" is the working
    // folder, read as the game reads it (archive first); any other is a
    // folder holding the loose tree gameData/.
    void Load(const std::string& dataFolder);
    // The path the kit loads a file of the data tree by ("sound/chu.wav").
    std::string AssetPath(const char* relativePath) const;

    // The ground, the title plaque, the panel and the section plates.
    void DrawGround() const;
    // The wooden plate of a button row (Save, Quit) whose top is at top.
    void DrawButton(int top) const;
    // Behind the row whose top is at top.
    void DrawHighlight(int top) const;
    void DrawItem(const ScreenItem& item) const;
    // The colour of the chosen row's lettering (it stands on the highlight).
    unsigned ChosenColour() const;

private:
    void DrawBar(int x, int y, int percent) const;
    std::string dataFolder;
    int background = -1;
    int selector = -1;
    int nut = -1;
    int squirrel = -1;
};

// The colours of the game's wooden plates and their lettering.
namespace setup_colours {
constexpr unsigned WOOD_DARK = 0x462812;
constexpr unsigned WOOD = 0x784A24;
constexpr unsigned CREAM = 0xFAD696;
constexpr unsigned LETTERING = 0xFFF8E0;
constexpr unsigned GOLD = 0xFFD75A;
constexpr unsigned INK = 0x2C1A0A;
constexpr unsigned WARNING = 0xFF9C84;
}  // namespace setup_colours
