// The setup program's one screen, 640 x 480 in the game's look (its
// background, its ice-block cursor, a squirrel, the kit's lettering): the six
// play keys by name, the pad's buttons, the volumes, the window scale, the
// start mode and the pause on focus loss, with Save and Quit. It takes the
// kit's events of the keyboard and mouse and the first pad's buttons, and
// hands the player's choices to the model.
#pragma once

#include <string>

#include "apps/setup/model/setup_model.h"
#include "kit/kit.h"

class SetupScreen {
public:
    explicit SetupScreen(SetupModel& model) : model(model) {}

    // The pictures and sounds from the data tree (after KitInit); a missing
    // one is left out.
    void Load();
    // One keyboard or mouse event of the window.
    void HandleEvent(const KitEvent& event);
    // Once per frame: the first pad's buttons held now (PadButton bits).
    void Step(int padButtons);
    // Draws the frame through the kit.
    void Draw() const;
    // The player asked to leave.
    bool Finished() const { return finished; }
    // The line under the rows: what just happened.
    const std::string& Message() const { return message; }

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
    int RowAt(int x, int y) const;
    std::string ValueText(int row) const;

    SetupModel& model;
    int row = 0;
    bool waitingForKey = false;
    bool quitWarned = false;
    bool finished = false;
    std::string message;
    int padHeld = 0;
    bool musicPlaying = false;  // the music sample, while the cursor is on the music volume
    struct Handles {
        int background = -1;
        int cursor = -1;
        int squirrel = -1;
        int effect = -1;
        int music = -1;
    } handles;
};
