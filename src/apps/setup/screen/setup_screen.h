// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup program's one screen, 640 x 480 in the game's look (setup_look.h;
// where things stand: setup_layout.h): the six play keys by name, the pad's
// buttons, the volumes as bars, the window scale (only the scales the desktop
// holds), the start mode and the pause on focus loss, with Save and Quit. It
// takes the kit's events of the keyboard and mouse and the first pad's
// buttons, and hands the player's choices to the model. What it says goes to
// the line at its foot and to the window's caption (read even where the kit
// has no lettering).
#pragma once

#include <string>
#include <vector>

#include "apps/setup/model/setup_model.h"
#include "apps/setup/screen/setup_layout.h"
#include "apps/setup/screen/setup_look.h"
#include "kit/kit.h"

class SetupScreen {
public:
    explicit SetupScreen(SetupModel& model) : model(model) {}

    // After KitInit: the pictures and sounds from the data tree in dataFolder
    // (SetupLook::Load; a missing one is left out), the desktop's size, and
    // what reading the settings found.
    void Load(const std::string& dataFolder = "");
    // One keyboard or mouse event of the window.
    void HandleEvent(const KitEvent& event);
    // Once per frame: the first pad's buttons held now (PadButton bits).
    void Step(int padButtons);
    // Draws the frame through the kit.
    void Draw() const;
    // The player asked to leave.
    bool Finished() const { return finished; }
    // What just happened (the screen's foot shows it wrapped).
    const std::string& Message() const { return message; }
    // Everything on the screen's face where it stands now.
    std::vector<ScreenItem> Items() const;
    // The largest window scale offered (what the desktop holds).
    int MostScale() const { return mostScale; }

private:
    enum Row {
        ROW_FIRST_KEY = 0,
        ROW_MUSIC = PLAY_ACTION_COUNT,
        ROW_EFFECTS,
        ROW_SCALE,
        ROW_START,
        ROW_FOCUS_PAUSE,
        ROW_SAVE,
        ROW_QUIT,
        ROW_COUNT
    };
    void Move(int step);
    void Change(int step);
    void Activate();
    void AskToQuit();
    void TakeKey(const KitEvent& key);
    void Click(const KitEvent& click);
    void RowChanged(int previous);
    void PlayMusicSample();
    void PlayEffectSample();
    void Say(const std::string& text, bool warning = false);
    int RowAt(int x, int y) const;
    std::string ValueText(int row) const;
    void AddRow(std::vector<ScreenItem>& items, int row) const;

    SetupModel& model;
    SetupLook look;
    int row = 0;
    int mostScale = MOST_WINDOW_SCALE;
    bool waitingForKey = false;
    bool quitWarned = false;
    bool finished = false;
    std::string message;
    bool messageWarns = false;
    int padHeld = 0;
    bool musicPlaying = false;  // the music sample, while the cursor is on the music volume
    int effectSound = -1;
    int musicSound = -1;
};

// The rows' tops, top to bottom: the six keys, the five settings, Save and Quit.
int SetupRowTop(int row);
// A message in lines of about `letters` letters, broken between words; past
// `most` lines the last ends in "...".
std::vector<std::string> WrapMessage(const std::string& text, size_t letters, size_t most);
