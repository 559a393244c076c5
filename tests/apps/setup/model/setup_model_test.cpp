// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup program's model against real files in a scratch folder: what it
// saves, the game's own key reading reads back; every key of the kit's table
// survives the trip; a rebind to a key in use swaps, the fixed keys are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/setup/model/key_names.h"
#include "apps/setup/model/setup_model.h"
#include "game/input.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "kit/null/null_kit.h"
#include "kit/sdl/input/input_events.h"
#include "kit/sdl/input/key_table.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/sdl_test_support.h"

namespace {

// The tests put a key file or a settings file in place, load a SetupModel, rebind keys or change
// choices, save, and compare the result with what ReadKeyBindings and ParseSettings make of it.
// The key file goes by its bare name, while the settings path is handed to Load and remembered for
// Save. The fixture swaps in a NullKit for the length of a test and puts the former backend back;
// the last two tests bring kits of their own. The enumerators are action numbers as Rebind and
// Code take them, so they must keep the order of PLAY_ACTIONS.
enum { SWAP, PAUSE, LEFT, RIGHT, UP, DOWN };

// One heading line, then the six bindings in the order Save writes them. The tests count on 44 (Z)
// for Swap, 203 (the left arrow) for Left and 25 for Pause.
const std::string USUAL_FILE =
    "Hazelnook key configuration (DirectInput key codes)\n"
    "KEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\n";

class SetupModelTest : public ::testing::Test {
protected:
    void SetUp() override { previous = SetKitBackend(&kit); }
    void TearDown() override { SetKitBackend(previous); }

    // What the game reads from key_config.ini now.
    static KeyBindings GameReads() {
        // Goes through the game's own reader rather than the model's, so an agreement between the
        // two says something about the game.
        KeyBindings bindings;
        ReadKeyBindings(bindings);
        return bindings;
    }
    // Walks the action table through its member pointers, so an action added to PLAY_ACTIONS is
    // compared without a change here.
    static void ExpectSame(const KeyBindings& a, const KeyBindings& b, const std::string& what) {
        for (const PlayAction& action : PLAY_ACTIONS)
            EXPECT_EQ(a.*action.binding, b.*action.binding) << what << ": " << action.fileName;
    }
    std::string SettingsFile() const { return folder.path + "/config/hazelnook/settings.ini"; }

    ScratchFolder folder;
    // The backend is set by pointer. As a member the kit is destroyed only after TearDown has put
    // the previous backend back.
    NullKit kit;
    KitBackend* previous = nullptr;
};

TEST_F(SetupModelTest, AHandEditedFileIsReadAsTheGameReadsItAndSavedInTheGamesForm) {
    // Seven lines are read, and the blank one counts. Spaces within a name are dropped (Up is 17),
    // a leading # hides nothing (Swap is 57), and a number ends at its first letter (30abc gives
    // 30).
    WriteText("key_config.ini",
              "my keys, KEY_PAUSE=99 here is ignored\r\n"
              "K E Y _ M O V E _ U P = 17\r\n"
              "#KEY_SWAP=57\r\n"
              "KEY_MOVE_LEFT=30abc\r\n"
              "\r\n"
              "KEY_MOVE_RIGHT=32\r\n"
              "KEY_PAUSE=-1\r\n"
              "KEY_MOVE_DOWN=31\r\n");  // an eighth line: never read
    SetupModel model;
    model.Load(SettingsFile());
    ExpectSame(model.Bindings(), GameReads(), "as read");
    EXPECT_EQ(model.Code(SWAP), 57);
    EXPECT_EQ(model.Code(UP), 17);
    // The line for Down is past the limit, so its 31 is not seen and the action stays unbound at
    // 0.
    EXPECT_EQ(model.Code(DOWN), 0);
    EXPECT_FALSE(model.Changed());

    // No other action holds 45, so this is a plain binding and not a swap.
    EXPECT_EQ(model.Rebind(DOWN, 45).kind, RebindOutcome::Bound);
    EXPECT_TRUE(model.Changed());
    std::string error;
    ASSERT_TRUE(model.Save(error)) << error;
    EXPECT_FALSE(model.Changed());
    // Only the first line is kept as typed. The bindings are written anew in their fixed order
    // with plain line ends, which brings Down back within the seven lines; the -1 of Pause is kept
    // as it was read.
    EXPECT_EQ(ReadText("key_config.ini"),
              "my keys, KEY_PAUSE=99 here is ignored\n"
              "KEY_SWAP=57\nKEY_PAUSE=-1\nKEY_MOVE_LEFT=30\nKEY_MOVE_RIGHT=32\nKEY_MOVE_UP=17\nKEY_MOVE_DOWN=45\n");
    ExpectSame(GameReads(), model.Bindings(), "saved");
}

TEST_F(SetupModelTest, EveryKeyOfTheTableIsSavedAndReadBackAsItsCode) {
    // The file is not reset between rounds: each Load reads what the last accepted round saved, so
    // the bindings pile up as they would for a player.
    for (int i = 0; i < KEY_TABLE_SIZE; ++i) {
        const int code = KEY_TABLE[i].code;
        EXPECT_EQ(CodeOfScancode(KEY_TABLE[i].scancode), code);
        SetupModel model;
        model.Load(SettingsFile());
        // Spreads the keys over the actions: with six of them, entry 7 goes to action 1.
        const int action = i % PLAY_ACTION_COUNT;
        RebindOutcome outcome = model.Rebind(action, code);
        if (code == KEY_ESCAPE || code == KEY_S) {
            EXPECT_EQ(outcome.kind, RebindOutcome::Refused) << code;
            EXPECT_FALSE(outcome.why.empty());
            // A refused key leaves nothing new to save or read back.
            continue;
        }
        // Bound, Swapped and Unchanged are all accepted, as the key may already be in the file
        // from an earlier round.
        ASSERT_NE(outcome.kind, RebindOutcome::Refused) << code;
        std::string error;
        ASSERT_TRUE(model.Save(error)) << error;
        EXPECT_EQ(GameReads().*PLAY_ACTIONS[action].binding, code) << KeyName(code);
        ExpectSame(GameReads(), model.Bindings(), KeyName(code));
    }
}

TEST_F(SetupModelTest, AKeyInUseIsSwappedAndOnlyKeyboardKeysOutsideTheFixedOnesAreTaken) {
    WriteText("key_config.ini", USUAL_FILE);
    SetupModel model;
    model.Load(SettingsFile());
    // 203 belongs to Left, so the two actions trade keys: Swap gets 203 and Left gets 44.
    RebindOutcome swapped = model.Rebind(SWAP, 203);
    EXPECT_EQ(swapped.kind, RebindOutcome::Swapped);
    EXPECT_EQ(swapped.otherAction, LEFT);
    EXPECT_EQ(model.Code(SWAP), 203);
    EXPECT_EQ(model.Code(LEFT), 44);
    // An action given the key it already has must not count as a swap with itself.
    EXPECT_EQ(model.Rebind(SWAP, 203).kind, RebindOutcome::Unchanged);

    struct Case {
        int code;
        const char* why;
    };
    // The first two are real keys with fixed uses. 0 is the value of an unbound action, and 256 is
    // the first code beyond 0 to 255.
    const Case refused[] = {{KEY_ESCAPE, "quits"}, {KEY_S, "saves the screen"}, {0, "cannot read"}, {256, "cannot read"}};
    for (const Case& c : refused) {
        RebindOutcome outcome = model.Rebind(PAUSE, c.code);
        EXPECT_EQ(outcome.kind, RebindOutcome::Refused) << c.code;
        EXPECT_NE(outcome.why.find(c.why), std::string::npos) << outcome.why;
        // A refusal must leave the binding alone. Pause is looked at after each case, so one that
        // slipped through would show at once.
        EXPECT_EQ(model.Code(PAUSE), 25);
    }
    // Z drives the menus but may also be a play key (it is Swap by default).
    EXPECT_EQ(model.Rebind(PAUSE, KEY_Z).kind, RebindOutcome::Swapped);
}

TEST_F(SetupModelTest, WithoutAFileNothingIsBoundAndSavingWritesAWholeOne) {
    SetupModel model;
    model.Load(SettingsFile());
    ExpectSame(model.Bindings(), KeyBindings{}, "nothing");
    // The text is asked of the model directly, without a save. With no first line to keep, the
    // standard header is used, and unbound actions are written as 0 rather than left out.
    EXPECT_EQ(model.KeyConfigText(),
              std::string(KEY_CONFIG_HEADER) +
                  "\nKEY_SWAP=0\nKEY_PAUSE=0\nKEY_MOVE_LEFT=0\nKEY_MOVE_RIGHT=0\nKEY_MOVE_UP=0\nKEY_MOVE_DOWN=0\n");
}

TEST_F(SetupModelTest, AFirstLineLongerThanTheGameReadsIsCutSoNoBindingIsLost) {
    // The usual heading is cut off up to its line break and 300 letters take its place; the six
    // bindings follow unchanged.
    WriteText("key_config.ini", std::string(300, 'x') + "\n" + USUAL_FILE.substr(USUAL_FILE.find('\n') + 1));
    SetupModel model;
    model.Load(SettingsFile());
    model.Rebind(UP, 17);
    std::string error;
    ASSERT_TRUE(model.Save(error)) << error;
    // The first line break stands right at the limit, so the line was cut to exactly that many
    // characters. Were its rest counted as a further line, the last binding would fall outside the
    // seven lines.
    EXPECT_EQ(ReadText("key_config.ini").find('\n'), KEY_CONFIG_LINE_LIMIT);
    ExpectSame(GameReads(), model.Bindings(), "after a long first line");
}

TEST_F(SetupModelTest, SettingsAreReadSavedWithTheirUnknownKeysAndABadLineIsMended) {
    // The first line is a key the setup does not know, the second a value out of range, the third
    // a good setting after the bad one.
    WriteText(SettingsFile(), "theme = dark\nscale = 12\nfocus_pause = off\n");
    WriteText("key_config.ini", USUAL_FILE);
    SetupModel model;
    model.Load(SettingsFile());
    ASSERT_EQ(model.SettingsFound().problems.size(), 1u);
    EXPECT_EQ(model.SettingsFound().problems[0].rfind("line 2: ", 0), 0u) << model.SettingsFound().problems[0];
    EXPECT_FALSE(model.Choices().focusPause);  // the line after the bad one is used
    // The refused 12 is not clamped to the largest scale; the choice stays at 1.
    EXPECT_EQ(model.Choices().scale, 1);
    model.Choices().musicVolume = 30;
    model.Choices().start = WindowChoice::Window;
    std::string error;
    ASSERT_TRUE(model.Save(error)) << error;
    EXPECT_TRUE(model.SettingsFound().problems.empty());

    // A second model shows that the values came from the file and not from the first model's
    // memory.
    SetupModel again;
    again.Load(SettingsFile());
    EXPECT_TRUE(again.SettingsFound().problems.empty()) << again.SettingsFound().problems[0];
    EXPECT_FALSE(again.Choices().focusPause);
    EXPECT_EQ(again.Choices().musicVolume, 30);
    EXPECT_EQ(again.Choices().start, WindowChoice::Window);
    EXPECT_EQ(again.Choices().scale, 1);
    // The unknown line keeps its place and the bad one is mended where it stood, instead of a new
    // line being added at the end.
    EXPECT_EQ(ReadText(SettingsFile()).rfind("theme = dark\nscale = 1\n", 0), 0u) << ReadText(SettingsFile());
    // Settings in a folder that does not exist yet are made with it.
    SetupModel fresh;
    fresh.Load(folder.path + "/new/deeper/settings.ini");
    ASSERT_TRUE(fresh.Save(error)) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path + "/new/deeper/settings.ini"));
}

TEST_F(SetupModelTest, AFileThatCannotBeWrittenIsNamedAndTheOldOneStays) {
    WriteText("key_config.ini", USUAL_FILE);
    SetupModel model;
    model.Load(SettingsFile());
    model.Rebind(SWAP, 57);
    model.Choices().scale = 2;
    // This must come after Load. Had the folder been there before, the model would have found it
    // unreadable and saved beside it, and the save would not fail.
    std::filesystem::create_directories(SettingsFile());  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(model.Save(error));
    EXPECT_NE(error.find("settings.ini"), std::string::npos) << error;
    EXPECT_TRUE(model.Changed());  // the scale is still to be saved
    EXPECT_EQ(GameReads().swap, 57);  // the keys were written before the settings failed
}

TEST_F(SetupModelTest, AFileTheGameReadsIsShownAsTheGameReadsItAndSavedUnchanged) {
    // What the game reads, the setup shows; Save without a change keeps every line.
    const std::string text = "\xEF\xBB\xBFstart = window\nscale = 2\nfocus_pause = off\nmy_note = keep me\n# " +
                             std::string(5000, 'c') + "\n";
    WriteText(SettingsFile(), text);
    WriteText("key_config.ini", USUAL_FILE);
    SetupModel model;
    model.Load(SettingsFile());
    EXPECT_EQ(model.SettingsFound().read, SettingsRead::Read);
    EXPECT_TRUE(model.SettingsFound().problems.empty());
    // The byte order mark at the front must not become part of the first name, or this line would
    // be lost as an unknown key.
    EXPECT_EQ(model.Choices().start, WindowChoice::Window);
    EXPECT_EQ(model.Choices().scale, 2);
    EXPECT_FALSE(model.Choices().focusPause);
    EXPECT_FALSE(model.Changed());
    std::string error;
    ASSERT_TRUE(model.Save(error)) << error;
    const std::string saved = ReadText(SettingsFile());
    // Only the start is compared, so lines added after the old ones are allowed. The expected text
    // begins without the byte order mark, and the comment line of over 5000 characters must come
    // back whole.
    EXPECT_EQ(saved.rfind("start = window\nscale = 2\nfocus_pause = off\nmy_note = keep me\n# " + std::string(5000, 'c'), 0),
              0u)
        << saved.substr(0, 200);
}

TEST_F(SetupModelTest, ASettingsFileItCannotReadIsNeverReplacedAndSaveGoesBesideIt) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* says;
    };
    // 70000 letters are well over the limit of 65536 bytes, though the first line alone would be a
    // good setting.
    const std::string big = "start = window\n# " + std::string(70000, 'x') + "\n";
    const Case cases[] = {
        {"over 64 KiB", [&big](const std::string& path) { WriteText(path, big); }, "larger than 64 KiB"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); }, "a folder"},
    };
    for (const Case& c : cases) {
        // Clears the file or folder of the round before, and the .new file with it. A folder could
        // not be made where the big file still stands.
        std::filesystem::remove_all(folder.path + "/config");
        c.make(SettingsFile());
        // An empty text marks the folder case for the checks below.
        const std::string before = std::filesystem::is_regular_file(SettingsFile()) ? ReadText(SettingsFile()) : "";
        WriteText("key_config.ini", USUAL_FILE);
        SetupModel model;
        model.Load(SettingsFile());
        EXPECT_EQ(model.SettingsFound().read, SettingsRead::Unreadable) << c.what;
        ASSERT_EQ(model.SettingsFound().problems.size(), 1u) << c.what;
        EXPECT_NE(model.SettingsFound().problems[0].find(c.says), std::string::npos) << model.SettingsFound().problems[0];
        EXPECT_TRUE(model.SavesElsewhere());
        EXPECT_EQ(model.SettingsSavePath(), SettingsFile() + ".new");
        model.Choices().scale = 2;
        std::string error;
        ASSERT_TRUE(model.Save(error)) << c.what << ": " << error;
        // The file it could not read is as it was; the choices are beside it.
        if (before.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(SettingsFile())) << c.what;
        } else {
            EXPECT_EQ(ReadText(SettingsFile()), before) << c.what;
        }
        Settings saved;
        EXPECT_EQ(ParseSettings(ReadText(SettingsFile() + ".new"), saved), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(saved.scale, 2) << c.what;
        // A successful save does not make the original readable, so later saves must keep going
        // beside it.
        EXPECT_TRUE(model.SavesElsewhere()) << c.what;
    }
}

TEST_F(SetupModelTest, AFailedSaveGivesTheSystemsReason) {
    const std::string path = "/home/p/.config/hazelnook/settings.ini";
    for (const std::string& unwritable : {path, std::string("key_config.ini")}) {
        // A new scope for each round, so the path barred in the first is writable again in the
        // second.
        FakeKitScope scope;  // a world where one of the two files cannot be written
        scope.kit.unwritablePaths.insert(unwritable);
        SetupModel model;
        model.Load(path);
        // No binding is changed, yet the second round expects the key file to fail: Save writes
        // both files whichever of them has changes.
        model.Choices().scale = 2;
        std::string error;
        EXPECT_FALSE(model.Save(error));
        EXPECT_EQ(error, "could not write " + unwritable + " (Permission denied)");
    }
}

TEST(SetupKeyNames, KeysGoByTheirNamesAndOnlyUnknownCodesByNumber) {
    SdlKit kit;  // the names are the SDL kit's
    KitBackend* previous = SetKitBackend(&kit);
    struct Case {
        int code;
        std::string name;
    };
    // 84 lies in the range of codes but has no name; -1 and 300 lie outside it. All three must
    // give a readable text and not an empty one.
    const Case cases[] = {{44, "Z"},    {203, "Left"},   {57, "Space"},    {28, "Return"},
                          {0, "none"},  {84, "code 84"}, {-1, "code -1"},  {300, "code 300"}};
    for (const Case& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << c.code;
    EXPECT_EQ(CodeOfScancode(SDL_SCANCODE_UNKNOWN), 0);
    SetKitBackend(previous);
}

}  // namespace
