// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup screen laid out at its widest: every line measured in the kit's
// own font, every row at the widest value it can show (the longest key name,
// full volumes, the largest scale, a scale too large for the desktop, the
// longest messages). No two things overlap, and each keeps inside its cell
// and on the screen.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/setup/model/key_names.h"
#include "apps/setup/model/setup_model.h"
#include "apps/setup/screen/setup_screen.h"
#include "kit/forwarding_kit.h"
#include "kit/kit.h"
#include "kit/null/null_kit.h"
#include "kit/sdl/input/key_table.h"
#include "kit/sdl/pictures/lettering.h"
#include "kit/sdl/sdl_kit.h"
#include "support/scratch_folder.h"

namespace {

// Real files, the SDL kit's key names, and a desktop of a chosen size.
class LayoutKit : public ForwardingKit {
public:
    // Whatever is not overridden here goes on to the NullKit, which is held by the caller and must
    // outlive this kit.
    explicit LayoutKit(NullKit& files) : ForwardingKit(files) {}
    std::string GetKeyName(int code) override { return names.GetKeyName(code); }
    int GetDesktopSize(int* width, int* height) override {
        *width = desktopWidth;
        *height = desktopHeight;
        return 0;
    }
    // Eight times 640 x 480, so the largest scale offered is 8. A test that wants a smaller
    // desktop must set these before it loads the screen.
    int desktopWidth = 5120, desktopHeight = 3840;

private:
    SdlKit names;
};

// Right and bottom are the first pixel outside, so boxes that only touch do not overlap.
struct Box {
    int left, top, right, bottom;
    std::string what;
};

class SetupLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font = TTF_OpenFont(LETTERING_FONTS[0], LETTERING_SIZE);
        // The skip returns from SetUp before the backend is swapped, but TearDown still runs.
        if (font == nullptr) GTEST_SKIP() << "no lettering font at " << LETTERING_FONTS[0];
        previous = SetKitBackend(&kit);
        WriteText("key_config.ini",
                  "keys\nKEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\n"
                  "KEY_MOVE_DOWN=208\n");
    }
    void TearDown() override {
        // A null font also means that SetKitBackend was not reached, and putting back a null
        // previous would then be wrong. The font has to be closed before TTF_Quit.
        if (font != nullptr) {
            TTF_CloseFont(font);
            SetKitBackend(previous);
        }
        TTF_Quit();
    }

    int Width(const std::string& text) const {
        // SDL_ttf measures the text without drawing it. Both values start at 0, so a failed call
        // gives an empty width and not a stray one.
        int width = 0, height = 0;
        TTF_SizeUTF8(font, text.c_str(), &width, &height);
        return width;
    }
    // The key the kit gives the widest name.
    int WidestKey() const {
        // Starts from code 0, whose name is "none", so a key has to be wider than that to be
        // chosen. On a tie the earlier entry of the table stays.
        int widest = 0;
        for (int i = 0; i < KEY_TABLE_SIZE; ++i)
            if (Width(KeyName(KEY_TABLE[i].code)) > Width(KeyName(widest))) widest = KEY_TABLE[i].code;
        return widest;
    }

    // Every item of the screen as a box; each inside its cell and the screen,
    // no two overlapping.
    void ExpectNoOverlap(const SetupScreen& screen, const std::string& state) const {
        std::vector<Box> boxes;
        const int lineHeight = TTF_FontHeight(font);
        for (const ScreenItem& item : screen.Items()) {
            Box box{item.x, item.y, 0, 0, item.text};
            if (item.kind == ScreenItem::Bar) {
                box.right = item.x + setup_layout::BAR_WIDTH;
                box.bottom = item.y + setup_layout::BAR_HEIGHT;
                box.what = "bar of row " + std::to_string(item.row);
            } else {
                box.right = item.x + Width(item.text);
                box.bottom = item.y + lineHeight;
            }
            // The cell is checked apart from the overlaps: a text may run out of its column and
            // still hit nothing, because the neighbour is short just now.
            EXPECT_LE(box.right, item.cellRight) << state << ": '" << box.what << "' leaves its cell";
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= SCREEN_WIDTH && box.bottom <= SCREEN_HEIGHT)
                << state << ": '" << box.what << "' leaves the screen";
            boxes.push_back(box);
        }
        // Starting b after a takes each pair once and leaves out a box against itself.
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const Box &one = boxes[a], &two = boxes[b];
                // Two boxes are apart if one ends at or before the start of the other, across or
                // down. A text ending at x 100 and one starting at 100 pass.
                bool apart = one.right <= two.left || two.right <= one.left || one.bottom <= two.top ||
                             two.bottom <= one.top;
                EXPECT_TRUE(apart) << state << ": '" << one.what << "' (" << one.left << ", " << one.top << ", "
                                   << one.right << ", " << one.bottom << ") overlaps '" << two.what << "' ("
                                   << two.left << ", " << two.top << ", " << two.right << ", " << two.bottom << ")";
            }
        // Without this an empty or half-filled screen would pass, having nothing to overlap.
        EXPECT_GT(boxes.size(), 40u) << state;
    }

    ScratchFolder folder;
    NullKit files;
    // Declared after files, since it is built from it and members are made in the order they are
    // declared.
    LayoutKit kit{files};
    KitBackend* previous = nullptr;
    TTF_Font* font = nullptr;
};

KitEvent Key(int code) {
    KitEvent event;
    event.kind = KIT_EVENT_KEY;
    event.key = code;
    return event;
}

TEST_F(SetupLayoutTest, EveryRowAtItsWidestOverlapsNothing) {
    constexpr int RETURN = 28, DOWN = 208, RIGHT = 205, ESCAPE = 1;
    SetupModel model;
    model.Load(folder.path + "/settings.ini");
    model.Choices().start = WindowChoice::FullScreen;
    SetupScreen screen(model);
    screen.Load();
    // Checked before 8 is chosen: on a smaller desktop the row would show the text for a scale too
    // large, which the next test covers.
    ASSERT_EQ(screen.MostScale(), 8);
    model.Choices().scale = 8;
    ExpectNoOverlap(screen, "full volumes, scale 8, full screen");

    const int widest = WidestKey();
    for (int action = 0; action < PLAY_ACTION_COUNT; ++action) {
        // A key has one action at a time, so from the second round on each rebinding swaps the
        // widest name away from the row before. The rows are therefore checked one by one, and the
        // last is left with it.
        model.Rebind(action, widest);
        ExpectNoOverlap(screen, "the widest key name (" + KeyName(widest) + ") on row " + std::to_string(action));
    }
    // The longest thing a rebinding says: two long names and the longest labels.
    screen.HandleEvent(Key(RETURN));
    ExpectNoOverlap(screen, "waiting for a key");
    // The screen is still waiting for a key here, so the first Down is taken as the new key and
    // only the others move the selection.
    for (int i = 0; i < PLAY_ACTION_COUNT - 1; ++i) screen.HandleEvent(Key(DOWN));
    screen.HandleEvent(Key(RETURN));
    screen.HandleEvent(Key(widest));
    // Makes sure the long swap message is really up, as a short one would prove little about the
    // layout.
    EXPECT_GT(screen.Message().size(), 60u) << screen.Message();
    ExpectNoOverlap(screen, "after a swap: " + screen.Message());
    // Every volume step and the choices of each row.
    screen.HandleEvent(Key(DOWN));
    for (int step = 0; step < 10; ++step) {
        screen.HandleEvent(Key(RIGHT));
        ExpectNoOverlap(screen, "music step " + std::to_string(step));
    }
    // Bindings and choices differ from what was loaded, so Escape brings up a question about
    // leaving, one more message to fit in.
    screen.HandleEvent(Key(ESCAPE));
    ExpectNoOverlap(screen, "asked to leave unsaved: " + screen.Message());
}

TEST_F(SetupLayoutTest, AScaleTooLargeAndAFileItCannotReadOverlapNothing) {
    // 1280 is twice 640, and 1024 holds 480 twice with some left over, so the largest scale is 2.
    kit.desktopWidth = 1280;
    kit.desktopHeight = 1024;
    const std::string deep = folder.path + "/a-rather-long-home-folder-name/.config/hazelnook";
    std::filesystem::create_directories(deep);
    // 8 is a scale the file may hold, so it is kept and shown as too large instead of being
    // reported as a bad line.
    WriteText(deep + "/settings.ini", "scale = 8\n");
    SetupModel model;
    model.Load(deep + "/settings.ini");
    SetupScreen screen(model);
    screen.Load();
    EXPECT_EQ(screen.MostScale(), 2);
    ExpectNoOverlap(screen, "scale 8 on a desktop that holds 2");

    // The file has to go first, as a folder cannot be made under a name that a file holds.
    std::filesystem::remove(deep + "/settings.ini");
    std::filesystem::create_directories(deep + "/settings.ini");
    model.Load(deep + "/settings.ini");
    // A new screen on the same model, loaded after the model has met the folder, so its opening
    // message tells of it.
    SetupScreen unreadable(model);
    unreadable.Load();
    EXPECT_NE(unreadable.Message().find("cannot be read"), std::string::npos) << unreadable.Message();
    ExpectNoOverlap(unreadable, "a settings file it cannot read: " + unreadable.Message());
}

TEST(SetupMessages, LongMessagesWrapBetweenWordsAndEndInDotsPastTheirLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Lines hold 10 characters and there are 2 of them. "three four" is exactly 10 and fits. With
    // "five six" to follow, the second line needs its dots, and "three four..." would be 13, so
    // "four" is dropped too. The word of 12 letters breaks after the tenth.
    const Case cases[] = {
        {"", {}},
        {"Saved.", {"Saved."}},
        {"one two three four", {"one two", "three four"}},
        {"one two three four five six", {"one two", "three..."}},
        {"abcdefghijkl", {"abcdefghij", "kl"}},  // a word longer than a line is broken
    };
    for (const Case& c : cases) EXPECT_EQ(WrapMessage(c.text, 10, 2), c.lines) << c.text;
}

}  // namespace
