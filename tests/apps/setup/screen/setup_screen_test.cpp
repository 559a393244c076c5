// The setup screen on the recording fake, handed the kit's plain events: the
// game's pictures and samples it asks the kit for, keys by their codes (a key
// the game cannot read named as the kit names it, repeats and Alt passed
// over), clicks on rows and the wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/setup/model/setup_model.h"
#include "apps/setup/screen/setup_screen.h"
#include "kit/fake/fake_kit.h"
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

TEST_F(SetupScreenTest, LoadsTheGamesPicturesAsTheCatalogueCutsThem) {
    struct Load {
        const char* op;
        const char* path;
        std::vector<double> args;
    };
    const Load loads[] = {
        {"LoadImage", "gameData\\image/background/background01.png", {}},
        {"LoadDividedImage", "gameData\\image/gamemain/nuts/ice.png", {4, 4, 1, 46, 40}},
        {"LoadDividedImage", "gameData\\image/gamemain/ris/ris_Front.png", {4, 1, 4, 46, 40}},
        {"LoadSound", "gameData\\sound/chu.wav", {1, -1}},
        {"LoadSound", "gameData\\sound/bgm/play02.mp3", {1, -1}},
    };
    std::vector<KitCall> asked;
    for (const KitCall& call : kit.calls)
        if (call.op.rfind("Load", 0) == 0) asked.push_back(call);
    ASSERT_EQ(asked.size(), std::size(loads));
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].op, loads[i].op) << i;
        EXPECT_EQ(asked[i].text, loads[i].path) << i;
        EXPECT_EQ(asked[i].args, loads[i].args) << i;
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
    Handle({Click(100, 246, MOUSE_BUTTON_RIGHT)});
    EXPECT_EQ(kit.Count("PlaySound"), 1);  // the music sample, looped while on its row
    EXPECT_TRUE(Shows("< [#########.] 90 % >"));
    Handle({Wheel(2)});
    EXPECT_TRUE(Shows("< [##########] 100 % >"));
    EXPECT_EQ(kit.soundVolume[music], 114);  // the game's volume for the track: nothing of the player's taken off

    Handle({Click(500, 268, MOUSE_BUTTON_LEFT)});  // right of the rows: nothing
    Handle({Click(100, 268, MOUSE_BUTTON_MIDDLE), Wheel(1)});
    EXPECT_EQ(kit.soundVolume[effect], 91);
    Handle({Wheel(-1)});
    EXPECT_TRUE(Shows("< [#########.] 90 % >"));
}

}  // namespace
