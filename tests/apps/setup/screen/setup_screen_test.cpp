// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup screen on the recording fake, handed the kit's plain events: the
// game's pictures and samples it asks the kit for (from the data tree
// wherever it was found), keys by their codes (a key the game cannot read
// named as the kit names it, repeats and Alt passed over), clicks on rows and
// the wheel, the scales the desktop holds, and what it says in the caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/setup/model/setup_model.h"
#include "apps/setup/screen/setup_screen.h"
#include "apps/setup/screen/setup_run.h"
#include "kit/fake/fake_kit.h"
#include "kit/forwarding_kit.h"
#include "kit/kit.h"

namespace {

constexpr int RETURN = 28, ESCAPE = 1, DOWN = 208, Q = 16;

class SetupScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit.kitFiles["key_config.ini"] =
            "Hazelnook key configuration (DirectInput key codes)\n"
            "KEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\n";
        model.Load("/nowhere/settings.ini");
        screen.Load();
    }

    static KitEvent Key(int code, const char* name = "", int repeat = 0, int alt = 0) {
        KitEvent event;
        event.kind = KIT_EVENT_KEY;
        event.key = code;
        event.keyName = name;
        event.repeat = repeat;
        event.alt = alt;
        return event;
    }
    static KitEvent Click(int x, int y, int button) {
        KitEvent event;
        event.kind = KIT_EVENT_CLICK;
        event.x = x;
        event.y = y;
        event.button = button;
        return event;
    }
    static KitEvent Wheel(int steps) {
        KitEvent event;
        event.kind = KIT_EVENT_WHEEL;
        event.wheel = steps;
        return event;
    }
    void Handle(const std::vector<KitEvent>& events) {
        for (const KitEvent& event : events) screen.HandleEvent(event);
    }
    // How full the screen draws the bar of a row now (-1: no bar).
    int BarOf(int row) const {
        for (const ScreenItem& item : screen.Items())
            if (item.kind == ScreenItem::Bar && item.row == row) return item.percent;
        return -1;
    }
    // Whether the screen draws this text now.
    bool Shows(const std::string& text) {
        kit.Clear();
        screen.Draw();
        for (const KitCall& call : kit.Calls("DrawText"))
            if (call.text == text) return true;
        return false;
    }

    FakeKitScope scope;
    FakeKit& kit = scope.kit;
    SetupModel model;
    SetupScreen screen{model};
};

TEST_F(SetupScreenTest, LoadsTheGamesPicturesAsTheCatalogueCutsThemFromWhereverTheTreeIs) {
    struct Load {
        const char* op;
        const char* path;  // below the data tree
        std::vector<double> args;
    };
    const Load loads[] = {
        {"LoadImage", "image/background/background01.png", {}},
        {"LoadImage", "image/background/iceSelecterBig.png", {}},
        {"LoadImage", "image/gamemain/nuts/nuts.png", {}},
        {"LoadDividedImage", "image/gamemain/ris/ris_Front.png", {4, 1, 4, 46, 40}},
        {"LoadSound", "sound/chu.wav", {1, -1}},
        {"LoadSound", "sound/bgm/play02.mp3", {1, -1}},
    };
    // The working folder as the game names it, or another folder's loose tree.
    for (const std::string& folder : {std::string(""), std::string("/usr/share/games/hazelnook")}) {
        const std::string tree = folder.empty() ? "gameData\\" : folder + "/gameData/";
        kit.Clear();
        SetupScreen another(model);
        another.Load(folder);
        std::vector<KitCall> asked;
        for (const KitCall& call : kit.calls)
            if (call.op.rfind("Load", 0) == 0) asked.push_back(call);
        ASSERT_EQ(asked.size(), std::size(loads)) << tree;
        for (size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].op, loads[i].op) << i;
            EXPECT_EQ(asked[i].text, tree + loads[i].path) << i;
            EXPECT_EQ(asked[i].args, loads[i].args) << i;
        }
    }
}

TEST_F(SetupScreenTest, TheDataTreeIsTakenFromTheFirstFolderThatHasIt) {
    struct Case {
        std::vector<std::string> there;  // what exists
        std::string found;
    };
    const std::vector<std::string> folders = {"", "/home/p/.local/share/hazelnook", "/opt/bin/.",
                                              "/opt/bin/../../share/games/hazelnook"};
    const Case cases[] = {
        {{"gameData", "/opt/bin/./gameData"}, ""},
        {{"gameData.ris"}, ""},
        {{"/opt/bin/../../share/games/hazelnook/gameData", "/opt/bin/./gameData"}, "/opt/bin/."},
        {{"/opt/bin/../../share/games/hazelnook/gameData"}, "/opt/bin/../../share/games/hazelnook"},
        {{"/home/p/.local/share/hazelnook/gameData"}, "/home/p/.local/share/hazelnook"},
        {{}, ""},  // nowhere: the working folder, the pictures left out
    };
    for (const Case& c : cases) {
        kit.hostFiles.clear();
        for (const std::string& path : c.there) kit.hostFiles[path] = "";
        EXPECT_EQ(FindDataFolder(folders), c.found) << (c.there.empty() ? "none" : c.there[0]);
    }
}

TEST_F(SetupScreenTest, KeysGoByCodeAndAKeyTheGameCannotReadByTheKitsName) {
    Handle({Key(DOWN, "Down", 0, 1), Key(RETURN, "Return")});  // Alt+Down is the window's: still on Swap
    EXPECT_EQ(screen.Message(), "Press the new key for Swap (Escape cancels).");
    Handle({Key(Q, "Q", 1)});  // a repeat is no new key
    EXPECT_TRUE(Shows("press a key..."));
    Handle({Key(0, "F13")});
    EXPECT_EQ(screen.Message(), "Not F13: the game cannot read that key.");
    EXPECT_EQ(model.Code(0), 44);

    Handle({Key(RETURN, "Return"), Key(ESCAPE, "Escape")});
    EXPECT_EQ(model.Code(0), 44);
    Handle({Key(RETURN, "Return"), Key(Q, "Q")});
    EXPECT_EQ(model.Code(0), Q);
    EXPECT_EQ(screen.Message().rfind("Swap is now ", 0), 0u) << screen.Message();
}

TEST_F(SetupScreenTest, ClicksChooseRowsAndTheWheelAndRightButtonChangeThem) {
    // The rows as drawn: music volume at y 242, effects at 264.
    const int music = kit.SoundHandle("sound/bgm/play02.mp3");
    const int effect = kit.SoundHandle("sound/chu.wav");
    constexpr int MUSIC_ROW = PLAY_ACTION_COUNT, EFFECTS_ROW = MUSIC_ROW + 1;
    Handle({Click(100, 246, MOUSE_BUTTON_RIGHT)});
    EXPECT_EQ(kit.Count("PlaySound"), 1);  // the music sample, looped while on its row
    EXPECT_EQ(BarOf(MUSIC_ROW), 90);
    EXPECT_TRUE(Shows("90 %"));
    Handle({Wheel(2)});
    EXPECT_EQ(BarOf(MUSIC_ROW), 100);
    EXPECT_TRUE(Shows("100 %"));
    EXPECT_EQ(kit.soundVolume[music], 114);  // the game's volume for the track: nothing of the player's taken off

    Handle({Click(500, 268, MOUSE_BUTTON_LEFT)});  // right of the rows: nothing
    Handle({Click(100, 268, MOUSE_BUTTON_MIDDLE), Wheel(1)});
    EXPECT_EQ(kit.soundVolume[effect], 91);
    Handle({Wheel(-1)});
    EXPECT_EQ(BarOf(EFFECTS_ROW), 90);
    EXPECT_EQ(BarOf(MUSIC_ROW), 100);
}

// The fake kit on a desktop of 1280 x 1024, which holds a window at scale 2.
class SmallDesktopKit : public ForwardingKit {
public:
    using ForwardingKit::ForwardingKit;
    int GetDesktopSize(int* width, int* height) override {
        *width = 1280;
        *height = 1024;
        return 0;
    }
};

TEST_F(SetupScreenTest, OnlyTheScalesTheDesktopHoldsAreOffered) {
    SmallDesktopKit desktop(kit);
    KitBackend* behind = SetKitBackend(&desktop);
    SetupScreen small(model);
    small.Load();
    EXPECT_EQ(small.MostScale(), 2);
    constexpr int RIGHT = 205;
    for (int i = 0; i < PLAY_ACTION_COUNT + 2; ++i) small.HandleEvent(Key(DOWN));  // to the window scale
    for (int i = 0; i < 5; ++i) small.HandleEvent(Key(RIGHT));
    EXPECT_EQ(model.Choices().scale, 2);
    small.HandleEvent(Key(RETURN));  // at the top: round to the bottom
    EXPECT_EQ(model.Choices().scale, 1);
    // A scale from the file that is too large is shown as such, and any change brings it in.
    model.Choices().scale = 5;
    bool saysTooLarge = false;
    for (const ScreenItem& item : small.Items()) saysTooLarge |= item.text == "5 x: too large here";
    EXPECT_TRUE(saysTooLarge);
    small.HandleEvent(Key(RIGHT));
    EXPECT_EQ(model.Choices().scale, 2);
    SetKitBackend(behind);
}

TEST_F(SetupScreenTest, WhatItSaysIsInTheCaptionToo) {
    Handle({Key(RETURN, "Return")});
    const std::vector<KitCall> captions = kit.Calls("SetWindowCaption");
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back().text, "Hazelnook settings: Press the new key for Swap (Escape cancels).");
}

}  // namespace
