// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The input snapshot, down versus pressed, and reading key_config.ini.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/input.h"
#include "support/game_fixture.h"

namespace {

// Drives the game's input state one frame at a time, then feeds texts of key_config.ini to the
// binding reader. HoldKey and kit.pad set what the kit reports, TakeKitSnapshot copies that into
// the game as one frame, and the queries answer from the copy. A changed key therefore shows after
// the next snapshot and not before. The configuration tests put a text into kit.kitFiles, call
// ReadKeyBindings and compare six key codes, in some cases also the line left in kit.debugOutput.
class InputTest : public GameFixture {};

TEST_F(InputTest, SnapshotMovesNowToPrevAndReadsKeyboardAndPadOne) {
    HoldKey(KEY_Z);
    kit.pad = PAD_INPUT_1;
    TakeKitSnapshot();
    EXPECT_EQ(game.keyNow[KEY_Z], 1);
    EXPECT_EQ(game.keyPrev[KEY_Z], 0);
    EXPECT_EQ(game.padNow, PAD_INPUT_1);
    EXPECT_TRUE(IsPadDown(PAD_INPUT_1));
    // A different mask must answer false while PAD_INPUT_1 is held, so a nonzero pad state is not
    // enough by itself.
    EXPECT_FALSE(IsPadDown(0x20));

    // Z goes up in the same frame in which S goes down. keyPrev must keep Z's 1 from the first
    // snapshot while keyNow is replaced as a whole.
    HoldKey(KEY_Z, false);
    HoldKey(KEY_S);
    kit.pad = 0;
    TakeKitSnapshot();
    EXPECT_EQ(game.keyPrev[KEY_Z], 1);
    EXPECT_EQ(game.keyNow[KEY_Z], 0);
    EXPECT_EQ(game.keyNow[KEY_S], 1);
    EXPECT_FALSE(IsPadDown(PAD_INPUT_1));

    // Two snapshots make two pad reads and two keyboard reads. Reading the devices more than once
    // per snapshot would let answers within one frame disagree.
    auto pads = kit.Calls("GetPadState");
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_EQ(pads[0].args[0], 1);
    EXPECT_EQ(kit.Count("GetKeyStates"), 2);
}

// Pressed means held now and not held in the snapshot before, so it is true in one frame per hold,
// while down follows the key itself.
TEST_F(InputTest, PressedOnlyOnTheFirstFrameOfAHoldDownOnEvery) {
    // Frame by frame: is the key held, and what do the queries answer then.
    struct Frame { bool held; bool down; bool pressed; };
    // The held column 1,1,1,0,1,0,0 gives pressed 1,0,0,0,1,0,0. Frame 0 counts as pressed because
    // keyPrev starts at 0, and frame 4 because frame 3 was a release.
    const std::vector<Frame> frames = {
        {true, true, true},     // held from program start: pressed in the very first frame
        {true, true, false},
        {true, true, false},
        {false, false, false},
        {true, true, true},     // pressed again after a release
        {false, false, false},
        {false, false, false},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        // The key is set before the snapshot and the queries come after it; the other way round
        // they would answer for the previous frame.
        HoldKey(200, frames[i].held);
        TakeKitSnapshot();
        EXPECT_EQ(IsKeyDown(200), frames[i].down) << "frame " << i;
        EXPECT_EQ(IsKeyPressed(200), frames[i].pressed) << "frame " << i;
    }
}

// Input is sampled and not queued, so a change that is undone before the next snapshot leaves no
// trace.
TEST_F(InputTest, ReleaseAndPressBetweenTwoSnapshotsIsNotSeen) {
    HoldKey(KEY_Z);
    TakeKitSnapshot();
    // Released and pressed again without a snapshot in between.
    HoldKey(KEY_Z, false);
    // This overwrites the release. The two snapshots see 1 and 1, which is the same as one long
    // hold.
    HoldKey(KEY_Z);
    TakeKitSnapshot();
    EXPECT_TRUE(IsKeyDown(KEY_Z));
    EXPECT_FALSE(IsKeyPressed(KEY_Z));
}

// Valid key codes run from 0 to 255. Bindings come from a text file and may hold other numbers, so
// the queries must turn those away instead of indexing with them.
TEST_F(InputTest, CodesOutsideTheKeyboardAreNeverDownOrPressed) {
    // Every key held for two frames, so that whatever lies around the arrays holds 1s too.
    for (unsigned char& key : kit.keys) key = 1;
    // After the first snapshot keyNow is full of 1s and keyPrev is still 0, the one frame in which
    // the last valid code can prove that it counts as pressed.
    TakeKitSnapshot();
    EXPECT_TRUE(IsKeyPressed(255));
    TakeKitSnapshot();
    // -1 and 256 lie directly outside the range. INT_MIN and INT_MAX are there for a range test
    // that does arithmetic on the code first and overflows.
    for (int code : {-1, 256, 257, 1000, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(IsKeyDown(code)) << code;
        EXPECT_FALSE(IsKeyPressed(code)) << code;
    }
    // Both ends of the valid range still answer, so the range test does not shut out a real key.
    EXPECT_TRUE(IsKeyDown(0));
    EXPECT_TRUE(IsKeyDown(255));
}

// TakeInputSnapshot works from the frame it is given, which lets input come from a source other
// than the kit.
TEST_F(InputTest, TheGameTakesTheFrameItIsHandedAndNeverReadsTheKit) {
    HoldKey(KEY_S);  // on the real keyboard: the game never looks there itself
    InputFrame frame;
    // Z and the pad are the only inputs set. The check on KEY_S below relies on the other keys of
    // a new InputFrame being 0.
    frame.keys[KEY_Z] = 1;
    frame.pad = PAD_INPUT_1;
    TakeInputSnapshot(frame);
    TakeInputSnapshot(frame);
    EXPECT_EQ(kit.Count("GetKeyStates"), 0);
    EXPECT_EQ(kit.Count("GetPadState"), 0);
    EXPECT_TRUE(IsKeyDown(KEY_Z));
    EXPECT_FALSE(IsKeyPressed(KEY_Z));  // the second snapshot moved the first one into keyPrev
    EXPECT_FALSE(IsKeyDown(KEY_S));
    EXPECT_TRUE(IsPadDown(PAD_INPUT_1));

    // The kit has S held and Z up, so this frame replaces the handed one completely and Z does not
    // linger.
    TakeKitSnapshot();  // what the kit's own source gives
    EXPECT_TRUE(IsKeyDown(KEY_S));
    EXPECT_FALSE(IsKeyDown(KEY_Z));
}

// --- key_config.ini -------------------------------------------------------

struct BindingCase {
    // Printed when a comparison fails, since the cases share one loop and the line number alone
    // would not tell them apart.
    const char* name;
    std::string file;  // content of key_config.ini
    KeyBindings expected;
};

// The six parameters are plain ints, so two swapped arguments compile without a word. The order is
// swap, pause, left, right, up, down: Bind(0, 0, 0, 0, 200, 0) expects up to be 200 and the rest
// to be unbound.
KeyBindings Bind(int swap, int pause, int left, int right, int up, int down) {
    KeyBindings b;
    b.swap = swap;
    b.pause = pause;
    b.left = left;
    b.right = right;
    b.up = up;
    b.down = down;
    return b;
}

const char HEADER[] = "[KeyConfig]\n";

const std::vector<BindingCase> BINDING_CASES = {
    {"ordinary file",
     std::string(HEADER) + "KEY_SWAP = 44\nKEY_PAUSE = 25\nKEY_MOVE_LEFT = 203\nKEY_MOVE_RIGHT = 205\n"
                           "KEY_MOVE_UP = 200\nKEY_MOVE_DOWN = 208\n",
     Bind(44, 25, 203, 205, 200, 208)},
    {"order of lines is free, CRLF line ends",
     std::string("h\r\n") + "KEY_MOVE_DOWN=208\r\nKEY_MOVE_UP=200\r\nKEY_MOVE_RIGHT=205\r\nKEY_MOVE_LEFT=203\r\n"
                            "KEY_PAUSE=25\r\nKEY_SWAP=44\r\n",
     Bind(44, 25, 203, 205, 200, 208)},
    {"spaces removed everywhere", std::string(HEADER) + "K E Y _ M O V E _ U P = 2 0 0\n", Bind(0, 0, 0, 0, 200, 0)},
    {"first line is never a binding", "KEY_PAUSE=25\nKEY_SWAP=44\n", Bind(44, 0, 0, 0, 0, 0)},
    {"same text as second line binds", "KEY_SWAP=44\nKEY_PAUSE=25\n", Bind(0, 25, 0, 0, 0, 0)},
    {"digits stop at a non-digit", std::string(HEADER) + "KEY_SWAP=44abc\n", Bind(44, 0, 0, 0, 0, 0)},
    {"negative value kept", std::string(HEADER) + "KEY_SWAP=-1\n", Bind(-1, 0, 0, 0, 0, 0)},
    {"plus sign", std::string(HEADER) + "KEY_PAUSE=+25\n", Bind(0, 25, 0, 0, 0, 0)},
    {"name anywhere in the line", std::string(HEADER) + "#KEY_SWAP=44\n", Bind(44, 0, 0, 0, 0, 0)},
    {"name found last in search order wins over position",
     std::string(HEADER) + "KEY_PAUSE_KEY_SWAP=3\nKEY_MOVE_RIGHTKEY_MOVE_LEFT=5\nKEY_MOVE_DOWN_KEY_MOVE_UP=7\n",
     Bind(0, 3, 0, 5, 0, 7)},
    {"names are case-sensitive", std::string(HEADER) + "key_swap=44\nKey_Pause=25\n", Bind(0, 0, 0, 0, 0, 0)},
    {"value is after the first equals sign", std::string(HEADER) + "KEY_SWAP==44\nKEY_PAUSE=25=7\n",
     Bind(0, 25, 0, 0, 0, 0)},
    {"no equals sign converts the whole line", std::string(HEADER) + "44KEY_SWAP\nKEY_PAUSE25\n",
     Bind(44, 0, 0, 0, 0, 0)},
    {"no digits after equals sets 0", std::string(HEADER) + "KEY_SWAP=44\nKEY_SWAP=\n", Bind(0, 0, 0, 0, 0, 0)},
    {"later line wins", std::string(HEADER) + "KEY_SWAP=1\nKEY_SWAP=2\n", Bind(2, 0, 0, 0, 0, 0)},
    {"leading tab skipped by the conversion", std::string(HEADER) + "KEY_SWAP=\t44\n", Bind(44, 0, 0, 0, 0, 0)},
    {"tab inside the digits stays and ends them", std::string(HEADER) + "KEY_SWAP=4\t4\nKEY_PAUSE=2 5\n",
     Bind(4, 25, 0, 0, 0, 0)},
    {"empty and foreign lines change nothing", std::string(HEADER) + "\n; comment\nKEY_MOVE_LEFT=203\n\n",
     Bind(0, 0, 203, 0, 0, 0)},
    {"fewer than seven lines", std::string(HEADER) + "KEY_SWAP=44", Bind(44, 0, 0, 0, 0, 0)},
    {"lines after the seventh are never read",
     std::string(HEADER) + "a\nb\nc\nd\ne\nKEY_MOVE_UP=200\nKEY_SWAP=44\nKEY_PAUSE=25\n", Bind(0, 0, 0, 0, 200, 0)},
    {"empty file", "", Bind(0, 0, 0, 0, 0, 0)},
};

TEST_F(InputTest, KeyConfigurationCases) {
    for (const BindingCase& c : BINDING_CASES) {
        kit.kitFiles["key_config.ini"] = c.file;
        // A new object for each case, because a key that the file does not name keeps its old
        // value and would carry over from the case before.
        KeyBindings bindings;
        ReadKeyBindings(bindings);
        EXPECT_EQ(bindings.swap, c.expected.swap) << c.name;
        EXPECT_EQ(bindings.pause, c.expected.pause) << c.name;
        EXPECT_EQ(bindings.left, c.expected.left) << c.name;
        EXPECT_EQ(bindings.right, c.expected.right) << c.name;
        EXPECT_EQ(bindings.up, c.expected.up) << c.name;
        EXPECT_EQ(bindings.down, c.expected.down) << c.name;
    }
}

TEST_F(InputTest, KeyConfigurationReadsSevenLinesThroughTheKitFileLayer) {
    // Every key bound in the seven lines: the lines after them are not read.
    kit.kitFiles["key_config.ini"] = std::string(HEADER) + "KEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\n"
                                     "KEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\nKEY_SWAP=1\n9\n";
    KeyBindings bindings;
    ReadKeyBindings(bindings);
    EXPECT_EQ(bindings.swap, 44);
    auto opens = kit.Calls("OpenFileForRead");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].text, "key_config.ini");
    EXPECT_EQ(opens[0].args[0], 0);
    auto reads = kit.Calls("ReadLine");
    // The file has nine lines, so seven reads show that the limit ended the reading and not the
    // end of the file.
    ASSERT_EQ(reads.size(), 7u);
    for (const KitCall& read : reads) EXPECT_EQ(read.args[0], 128);
    auto closes = kit.Calls("CloseFile");
    ASSERT_EQ(closes.size(), 1u);
    // The handle closed must be the one the lines were read from, which ReadLine has as its second
    // argument.
    EXPECT_EQ(closes[0].args[0], reads[0].args[1]);
}

// The bindings still come from the first seven lines. The rest of the file serves the message
// alone, which tells the player where a key was written in vain.
TEST_F(InputTest, AKeyNamedWhereNoBindingIsReadIsSaidWithItsLine) {
    struct Case {
        const char* name;
        std::string file;
        KeyBindings expected;  // still from the first seven lines only
        std::string said;      // the one line written ("" for none)
    };
    const std::string unbound = "hazelnook: key_config.ini leaves these play keys unbound: ";
    // Follows the list of unbound keys when at least one of them is named on a line that does not
    // bind. Without such a line the message ends after the list.
    const std::string only = " (only its first seven lines are read, a header and six bindings: ";
    const Case cases[] = {
        {"a comment line pushes the last binding to line 8",
         std::string(HEADER) + "# keys\nKEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\n"
                               "KEY_MOVE_UP=200\nKEY_MOVE_DOWN=208\n",
         Bind(44, 25, 203, 205, 200, 0), unbound + "KEY_MOVE_DOWN" + only + "KEY_MOVE_DOWN is on line 8)\n"},
        {"blank lines, a key on the header line, CRLF ends",
         "KEY_PAUSE=25\r\nKEY_SWAP=44\r\n\r\n\r\nKEY_MOVE_LEFT=203\r\nKEY_MOVE_RIGHT=205\r\nKEY_MOVE_UP=200\r\n"
         "\r\nK E Y _ M O V E _ D O W N = 208\r\nKEY_MOVE_DOWN=1\r\n",
         Bind(44, 0, 203, 205, 200, 0),
         unbound + "KEY_MOVE_DOWN, KEY_PAUSE" + only +
             "KEY_MOVE_DOWN is on line 9; KEY_PAUSE is on line 1, the header)\n"},
        {"unbound and named nowhere else", std::string(HEADER) + "KEY_SWAP=44\n\n\n\n\n\n\nnothing\n",
         Bind(44, 0, 0, 0, 0, 0),
         unbound + "KEY_MOVE_LEFT, KEY_MOVE_RIGHT, KEY_MOVE_UP, KEY_MOVE_DOWN, KEY_PAUSE\n"},
        {"a line after the seventh does not mend a code outside the keyboard",
         std::string(HEADER) + "KEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\n"
                               "KEY_MOVE_DOWN=999\nKEY_MOVE_DOWN=208\n",
         Bind(44, 25, 203, 205, 200, 999), unbound + "KEY_MOVE_DOWN" + only + "KEY_MOVE_DOWN is on line 8)\n"},
        {"everything bound: nothing said",
         std::string(HEADER) + "KEY_SWAP=44\nKEY_PAUSE=25\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\nKEY_MOVE_UP=200\n"
                               "KEY_MOVE_DOWN=208\nKEY_MOVE_DOWN=1\n",
         Bind(44, 25, 203, 205, 200, 208), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages pile up in the kit, and the comparison below takes in the whole list, so
        // the case before must leave nothing behind.
        kit.debugOutput.clear();
        kit.kitFiles["key_config.ini"] = c.file;
        KeyBindings bindings;
        ReadKeyBindings(bindings);
        EXPECT_EQ(bindings.swap, c.expected.swap);
        EXPECT_EQ(bindings.pause, c.expected.pause);
        EXPECT_EQ(bindings.left, c.expected.left);
        EXPECT_EQ(bindings.right, c.expected.right);
        EXPECT_EQ(bindings.up, c.expected.up);
        EXPECT_EQ(bindings.down, c.expected.down);
        // An empty text means that no message is expected, which is an empty list and not a list
        // holding one empty string.
        const std::vector<std::string> expected = c.said.empty() ? std::vector<std::string>{} : std::vector{c.said};
        EXPECT_EQ(kit.debugOutput, expected);
    }
}

// No file is put into the kit, so opening fails. Without a handle there must be neither a read nor
// a close, and the bindings keep their starting value of 0.
TEST_F(InputTest, MissingKeyConfigurationLeavesEveryBindingUnbound) {
    KeyBindings bindings;
    ReadKeyBindings(bindings);
    EXPECT_EQ(kit.Count("ReadLine"), 0);
    EXPECT_EQ(kit.Count("CloseFile"), 0);
    for (int value : {bindings.swap, bindings.pause, bindings.left, bindings.right, bindings.up, bindings.down})
        EXPECT_EQ(value, 0);
}

TEST_F(InputTest, AnUnboundOrNegativeBindingNeverFires) {
    // -1 and 300 are stored as they stand; the reader does not reject them, so the queries have
    // to.
    kit.kitFiles["key_config.ini"] = std::string(HEADER) + "KEY_SWAP=-1\nKEY_PAUSE=300\n";
    ReadKeyBindings(game.keyBindings);
    // With the whole keyboard held in a first frame, a valid code would be both down and pressed.
    // False can then come from the range test alone.
    for (unsigned char& key : kit.keys) key = 1;
    TakeKitSnapshot();
    EXPECT_FALSE(IsKeyPressed(game.keyBindings.swap));
    EXPECT_FALSE(IsKeyDown(game.keyBindings.pause));
}

}  // namespace
