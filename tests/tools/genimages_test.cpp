// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture generator against the game's own loader: every picture the game
// loads must exist with the size its division asks for, carry real alpha and
// no visible key green, and come out the same on every run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/fake/fake_kit.h"
#include "game/present/assets.h"
#include "support/png_picture.h"

namespace fs = std::filesystem;

namespace {

using Image = PngPicture;

// The leading :: is needed. An unqualified ReadPng would find this function first, turn the string
// back into a path and call itself without end.
Image ReadPng(const fs::path& path) { return ::ReadPng(path.string()); }

// A file that is missing or cannot be opened gives an empty string, not an error. SetUpTestSuite
// relies on this on a first run, when no note has been written yet.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the generator on the output folder `out` with further options.
// (The command is built by appending: gcc 12 sees a false overlap in
// `"\"" + path + ...` at -O2 and stops a Release build with -Werror=restrict.)
int RunGenerator(const fs::path& out, const std::string& options = "") {
    // Program and folder are quoted so that the shell keeps a path with spaces as one word. The
    // options are left unquoted, so one string can carry several arguments, such as "--fonts
    // /some/folder".
    std::string command = "\"";
    command += HAZELNOOK_GENIMAGES;
    command += "\"";
    // An empty path leaves the folder argument out altogether instead of passing "".
    if (!out.empty()) {
        command += " \"";
        command += out.string();
        command += "\"";
    }
    command += " ";
    command += options;
    // Only standard output is dropped; what the generator writes to standard error still reaches
    // the test log.
    command += " > /dev/null";
    // On POSIX this is a wait status, not the plain exit code: an exit code of 1 comes back as
    // 256. Zero still means success, so callers compare with zero only.
    return std::system(command.c_str());
}

// One load of the game's loader, as the fake kit saw it.
struct Load {
    std::string path;  // below the data folder
    bool divided = false;
    // For a divided picture, width and height are those of one frame, not of the sheet. For a
    // whole picture they stay 0, and the expected size comes from elsewhere.
    int count = 1, across = 1, down = 1, width = 0, height = 0;
};

// Runs the game's loader against the fake kit and turns the recorded image calls into a list, in
// call order. The expectations thus follow the loader itself, and no picture file is needed to
// build them.
std::vector<Load> GameLoads() {
    FakeKitScope scope;
    LoadAllImages();
    std::vector<Load> loads;
    for (const KitCall& call : scope.kit.calls) {
        if (call.op != "LoadImage" && call.op != "LoadDividedImage") continue;
        Load l;
        // Cuts through the first backslash, so data\image/a.png becomes image/a.png. Without a
        // backslash, find gives npos, npos + 1 wraps to 0 and the whole text is kept.
        l.path = call.text.substr(call.text.find('\\') + 1);
        if (call.op == "LoadDividedImage") {
            l.divided = true;
            l.count = static_cast<int>(call.args[0]);
            l.across = static_cast<int>(call.args[1]);
            l.down = static_cast<int>(call.args[2]);
            l.width = static_cast<int>(call.args[3]);
            l.height = static_cast<int>(call.args[4]);
        }
        loads.push_back(l);
    }
    return loads;
}

// Sizes chosen for the whole pictures that are not full-screen 640 x 480.
const std::map<std::string, std::pair<int, int>> WHOLE_SIZES = {
    {"image/background/backgroundTreeSpring.png", {1144, 2060}},
    {"image/background/backgroundTreeSummer.png", {1144, 2060}},
    {"image/background/backgroundTreeAutumn.png", {1144, 2060}},
    {"image/background/backgroundTreeWinter.png", {1144, 2060}},
    {"image/gamemain/nuts/nuts.png", {46, 40}},
    {"image/gamemain/system/pause.png", {360, 280}},
    {"image/gamemain/effect/01_163.png", {64, 64}},
    {"image/gamemain/effect/heart.png", {64, 64}},
    {"image/gamemain/effect/spring.png", {48, 48}},
    {"image/gamemain/effect/summer.png", {48, 48}},
    {"image/gamemain/effect/autumn01.png", {48, 48}},
    {"image/gamemain/effect/autumn02.png", {48, 48}},
    {"image/gamemain/effect/autumn03.png", {48, 48}},
    {"image/gamemain/effect/winter.png", {48, 48}},
    {"image/gamemain/system/ikari.png", {48, 48}},
    {"image/gamemain/system/ikari2.png", {48, 48}},
    {"image/staffRoll/bg_tree.png", {640, 1110}},
    {"image/background/circleName.png", {490, 40}},
    {"image/background/iceSelecterBig.png", {230, 52}},
};
// Kept out of WHOLE_SIZES because only its width is fixed; its height just has to reach a minimum.
const char* const STAFF_FONT = "image/staffRoll/font.png";

// ctest runs every test in its own process, so the two generator runs are
// made once per generator build and shared: a lock serialises the processes
// and a note of the generator's size and time tells when to draw again.
class GenImages : public ::testing::Test {
protected:
    static fs::path first, second;
    static int firstExit, secondExit;

    // Leaves two full sets of pictures in first and second with their exit statuses, either drawn
    // now or taken over from an earlier process. The done file holds the generator's size and time
    // on one line and the two statuses on the next.
    static void SetUpTestSuite() {
        // One folder per user and per generator build, so that two build trees
        // testing at once never remove each other's pictures.
        fs::path base = fs::temp_directory_path() /
                        ("hazelnook-genimages-test-" + std::to_string(getuid()) + "-" +
                         std::to_string(std::hash<std::string>{}(HAZELNOOK_GENIMAGES)));
        // Must come before the lock is opened: O_CREAT creates the file but not its folder. An
        // existing folder is no error.
        fs::create_directories(base);
        first = base / "a";
        second = base / "b";
        int lock = open((base / "lock").c_str(), O_CREAT | O_RDWR, 0644);
        // Waits while another process draws. The one that waited then reads a finished note and
        // reuses the pictures. The lock file lies beside a and b, so clearing those leaves it in
        // place.
        flock(lock, LOCK_EX);
        fs::path generator(HAZELNOOK_GENIMAGES);
        // The closing newline is part of the comparison: without it, a time of 345 would also
        // match a note that says 3456.
        std::string note = std::to_string(fs::file_size(generator)) + " " +
                           std::to_string(fs::last_write_time(generator).time_since_epoch().count()) + "\n";
        std::string done = ReadBytes(base / "done");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. An empty note file fails it and leads to a new drawing.
        if (done.rfind(note, 0) == 0) {
            firstExit = std::stoi(done.substr(note.size()));
            // The search starts after the note, which has a space of its own. With "9 7\n0 256\n"
            // the note is 4 characters long, the space is found at 5 and the number read is 256.
            // The stoi above stops at that same space and gives 0.
            secondExit = std::stoi(done.substr(done.find(' ', note.size()) + 1));
        } else {
            // The note goes first and is written again last, so a run broken off halfway leaves
            // nothing that vouches for half a set of pictures.
            fs::remove(base / "done");
            // Emptying the folders keeps a picture that the generator has stopped writing from
            // still satisfying the tests.
            fs::remove_all(first);
            fs::remove_all(second);
            firstExit = RunGenerator(first);
            secondExit = RunGenerator(second, "--no-sheet");
            // A failed run is noted too, so later processes report the same failure without
            // drawing again until the generator changes. The temporary stream closes at the end of
            // this statement, before the lock is released.
            std::ofstream(base / "done") << note << firstExit << " " << secondExit << "\n";
        }
        flock(lock, LOCK_UN);
        close(lock);
    }

    static Image Picture(const std::string& path) { return ReadPng(first / path); }
};
fs::path GenImages::first, GenImages::second;
// The -1 stands until the setup has a result, so the check for 0 that opens each test of this
// fixture cannot pass by default.
int GenImages::firstExit = -1, GenImages::secondExit = -1;

TEST_F(GenImages, EveryLoadedPictureExistsWithTheSizeOfItsDivision) {
    ASSERT_EQ(firstExit, 0);
    std::vector<Load> loads = GameLoads();
    // Counts load calls, so a path loaded twice would count twice. The comparison of the two runs
    // expects the same number of files; adding or dropping a picture changes both.
    ASSERT_EQ(loads.size(), 126u);
    for (const Load& l : loads) {
        SCOPED_TRACE(l.path);
        Image im = Picture(l.path);
        ASSERT_TRUE(im.ok) << "missing or unreadable";
        EXPECT_TRUE(im.fileHasAlpha);
        int w = 640, h = 480;
        if (l.divided) {
            // A sheet must be filled exactly by its frames: 4 across of 46 gives a width of 184.
            w = l.across * l.width;
            h = l.down * l.height;
        } else if (WHOLE_SIZES.count(l.path)) {
            w = WHOLE_SIZES.at(l.path).first;
            h = WHOLE_SIZES.at(l.path).second;
        } else if (l.path == STAFF_FONT) {
            w = 640;
            // The height is taken from the picture itself, so the comparison below always holds
            // for it; the minimum of 960 is the real check.
            h = im.h;
            EXPECT_GE(im.h, 960) << "the credits should be a tall roll";
        }
        EXPECT_EQ(im.w, w);
        EXPECT_EQ(im.h, h);
        int green = 0;
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x) {
                const unsigned char* p = im.At(x, y);
                // Only the exact key colour counts, at any visible strength. Fully clear pixels
                // may keep it.
                if (p[3] > 0 && p[0] == 0 && p[1] == 255 && p[2] == 0) ++green;
            }
        EXPECT_EQ(green, 0) << "visible pixels of the key green";
    }
}

TEST_F(GenImages, EveryFrameOfADividedPictureHoldsADrawing) {
    ASSERT_EQ(firstExit, 0);
    for (const Load& l : GameLoads()) {
        if (!l.divided) continue;
        Image im = Picture(l.path);
        ASSERT_TRUE(im.ok) << l.path;
        for (int k = 0; k < l.count; ++k) {
            // Frames are numbered along each row, then down. With 4 across and frames of 46 x 40,
            // frame 5 is in column 1 of row 1 and starts at (46, 40).
            int x0 = (k % l.across) * l.width, y0 = (k / l.across) * l.height;
            int solid = 0;
            // The picture's own bounds are tested too, so a sheet smaller than its division is not
            // read past its end; the lost frames count as empty and fail.
            for (int y = y0; y < y0 + l.height && y < im.h; ++y)
                for (int x = x0; x < x0 + l.width && x < im.w; ++x) solid += im.At(x, y)[3] > 60;
            // More than a twentieth of the frame must be drawn: for 46 x 40 that is more than 92
            // pixels.
            EXPECT_GT(solid, l.width * l.height / 20) << l.path << " frame " << k;
        }
    }
}

TEST_F(GenImages, BackgroundsAreOpaqueAndLayersAreClearAroundTheirFigures) {
    ASSERT_EQ(firstExit, 0);
    const char* const opaque[] = {
        "image/background/backgroundTreeSpring.png", "image/background/backgroundTreeWinter.png",
        "image/background/tittle.png",                "image/gamemain/gameover/backgroundGameOver.png",
        "image/story/0101bg.png",                     "image/story/0401ris.png",
        "image/ending/001.png",                       "image/ending/020.png",
        "image/ending/112.png",                       "image/ending/webend.png",
        "image/staffRoll/bg_tree.png",
        "image/ending/110.png",  // Risuko in the night snow: alone on bad-ending page 7, nothing under it
    };
    const char* const layers[] = {
        "image/story/0102font.png",   "image/story/0103tree.png",   "image/story/0201jijiris.png",
        "image/story/0208ris.png",    "image/story/0504font.png",   "image/ending/f001.png",
        "image/ending/f020.png",      "image/ending/102.png",
        "image/gamemain/gameover/backgroundRis.png", "image/gamemain/gameover/backgroundFont.png",
        "image/staffRoll/font.png",   "image/background/tittleStart.png",
    };
    for (const char* path : opaque) {
        Image im = Picture(path);
        ASSERT_TRUE(im.ok) << path;
        size_t clear = 0;
        // Pixels are four bytes, RGBA, so starting at 3 in steps of 4 visits the alpha bytes
        // alone.
        for (size_t i = 3; i < im.px.size(); i += 4) clear += im.px[i] != 255;
        EXPECT_EQ(clear, 0u) << path;
    }
    for (const char* path : layers) {
        Image im = Picture(path);
        ASSERT_TRUE(im.ok) << path;
        size_t clear = 0, solid = 0, all = im.px.size() / 4;
        for (size_t i = 3; i < im.px.size(); i += 4) {
            clear += im.px[i] == 0;
            solid += im.px[i] > 60;
        }
        // At 640 x 480 this asks for more than 122880 fully clear pixels, and the next check for
        // more than 3072 solid ones. Faint pixels with alpha 1 to 60 count for neither.
        EXPECT_GT(clear, all * 4 / 10) << path << ": a layer must let the pictures under it show";
        EXPECT_GT(solid, all / 100) << path << ": a layer must show something";
    }
}

TEST_F(GenImages, MenuWordsSitOnTheCursorRowsAndTheBoardLeavesTheWellOpen) {
    ASSERT_EQ(firstExit, 0);
    Image menu = Picture("image/background/tittleStart.png");
    ASSERT_TRUE(menu.ok);
    int startRow = 0, storyRow = 0, stray = 0;
    for (int y = 0; y < menu.h; ++y)
        for (int x = 0; x < menu.w; ++x) {
            if (menu.At(x, y)[3] < 128) continue;
            // Both boxes are 230 x 52, the size WHOLE_SIZES gives iceSelecterBig.png. The 18 rows
            // between them belong to neither, so lettering there is stray.
            if (y >= 270 && y < 322 && x >= 350 && x < 580) ++startRow;          // first highlight
            else if (y >= 340 && y < 392 && x >= 350 && x < 580) ++storyRow;     // second highlight
            else ++stray;
        }
    EXPECT_GT(startRow, 500);
    EXPECT_GT(storyRow, 500);
    EXPECT_EQ(stray, 0);

    Image board = Picture("image/background/backgroundPlayBoard.png");
    ASSERT_TRUE(board.ok);
    int open = 0, cells = 0;
    for (int y = 0; y < 426; ++y)
        for (int x = 196; x < 466; ++x) {
            ++cells;
            open += board.At(x, y)[3] < 40;
        }
    // The area is 270 x 426, or 115020 pixels, of which more than 109269 must be nearly clear. The
    // rest leaves room for some drawing at the edges.
    EXPECT_GT(open, cells * 95 / 100) << "the well must show the tree behind it";
    // Panels behind the read-outs are opaque: score, best, time, next pair, combo gauge, calendar.
    const int points[][2] = {{100, 340}, {100, 405}, {100, 448}, {557, 90}, {557, 190}, {100, 120}};
    for (const auto& p : points) EXPECT_EQ(board.At(p[0], p[1])[3], 255) << p[0] << "," << p[1];
}

// Bad-ending page 6 draws the blizzard (101, at (-1, -10)), Risuko (110, at
// (3, 29)) and 108 over them; page 8 zooms out of 110 and 108 alone. Page 6's
// words therefore ride in the blizzard's rows above Risuko, which 108 leaves
// open and every picture over the blizzard on the other pages closes.
TEST_F(GenImages, PageSixWordsShowOnPageSixOnlyAndNotInTheZoomOut) {
    ASSERT_EQ(firstExit, 0);
    constexpr int ABOVE_RISUKO = 29;  // screen rows
    Image blizzard = Picture("image/ending/101.png"), frost = Picture("image/ending/108.png");
    ASSERT_TRUE(blizzard.ok && frost.ok);
    for (int k = 0; k < 4; ++k) {
        int light = 0, dark = 0;
        // The blizzard is drawn 10 rows up, so picture row 19 is screen row 9. The rows read are
        // screen rows 9 to 20, all above Risuko's top at 29.
        for (int y = 10 + 9; y < 10 + 21; ++y)
            for (int x = k * 640 + 60; x < k * 640 + 580; ++x) {
                const unsigned char* p = blizzard.At(x, y);
                int b = p[0] + p[1] + p[2];
                // The sum of the three colours runs to 765. Middle tones count as neither light
                // nor dark, so soft letter edges do not disturb the totals.
                light += b > 600;
                dark += b < 200;
            }
        EXPECT_GT(light, 500) << "frame " << k << ": no lettering above Risuko";
        EXPECT_GT(dark, 3000) << "frame " << k << ": no dark strip under the lettering";
    }
    int covered = 0;  // but for the last column, which the blizzard does not reach
    for (int y = 0; y < ABOVE_RISUKO; ++y)
        for (int x = 0; x < 639; ++x) covered += frost.At(x, y)[3] != 0;
    EXPECT_EQ(covered, 0) << "page 6's last picture hides the words, or page 8 zooms out of them";
    for (const char* over : {"image/ending/104.png", "image/ending/102.png", "image/ending/106.png",
                             "image/ending/109.png"}) {
        Image im = Picture(over);
        ASSERT_TRUE(im.ok) << over;
        int open = 0;
        for (int y = 0; y < ABOVE_RISUKO; ++y)
            for (int x = 0; x < 640; ++x) open += im.At(x, y)[3] != 255;
        // These pictures need full opacity in the rows above Risuko, since even a slightly clear
        // pixel would let the lettering through.
        EXPECT_EQ(open, 0) << over << " lets page 6's words show through on its page";
    }
}

// The pause picture stands at (145, 200): under its plate it veils the board
// (the posts at x 176 and 487) down to the screen's foot, and nothing beside it.
TEST_F(GenImages, PausePictureVeilsTheBoardBelowItsPlate) {
    ASSERT_EQ(firstExit, 0);
    Image pause = Picture("image/gamemain/system/pause.png");
    ASSERT_TRUE(pause.ok);
    ASSERT_GE(200 + pause.h, 446) << "the veil stops short of the board's planks";
    EXPECT_EQ(pause.At(175, 30)[3], 255) << "the plate";
    int veiled = 0, all = 0, beside = 0;
    for (int y = 90; y < pause.h; ++y) {
        // Screen positions less the picture's 145 give its own columns: the posts fall at 31 and
        // 342, and 2 columns are left off at each side. The loop also counts the pixels visited in
        // all, so that each of them can be required to be veiled.
        for (int x = 176 - 145 + 2; x < 487 - 145 - 2; ++x, ++all) {
            const unsigned char* p = pause.At(x, y);
            veiled += p[3] >= 100 && p[3] <= 200 && p[0] + p[1] + p[2] < 150;
        }
        // Starts 12 columns past the right post, at 354. The columns between are left unchecked,
        // and the rest up to the picture's edge must be fully clear.
        for (int x = 487 - 145 + 12; x < pause.w; ++x) beside += pause.At(x, y)[3] != 0;
    }
    EXPECT_EQ(veiled, all) << "a dark, see-through veil on the board";
    EXPECT_EQ(beside, 0) << "the veil spills over the panels right of the board";
}

TEST_F(GenImages, LeftAndRightSquirrelsAreMirrorImages) {
    ASSERT_EQ(firstExit, 0);
    Image left = Picture("image/gamemain/ris/ris_L.png"), right = Picture("image/gamemain/ris/ris_R.png");
    ASSERT_TRUE(left.ok && right.ok);
    ASSERT_EQ(left.w, right.w);
    int differ = 0, asymmetric = 0;
    for (int k = 0; k < 8; ++k) {
        int x0 = (k % 4) * 46, y0 = (k / 4) * 40;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 46; ++x) {
                const unsigned char* a = left.At(x0 + x, y0 + y);
                // The mirroring is within each frame: column 0 meets column 45 of the same frame.
                // Flipping the whole sheet would instead pair frame 0 with frame 3.
                const unsigned char* b = right.At(x0 + 45 - x, y0 + y);
                const unsigned char* c = right.At(x0 + x, y0 + y);
                for (int i = 0; i < 4; ++i) {
                    // Counts colour channels, not pixels, and lets a difference of 1 pass.
                    differ += std::abs(a[i] - b[i]) > 1;
                    asymmetric += std::abs(a[i] - c[i]) > 1;
                }
            }
    }
    EXPECT_EQ(differ, 0);
    // Without this, two identical sheets of symmetric drawings would pass the mirror check.
    EXPECT_GT(asymmetric, 1000) << "the two sheets must face opposite ways";
}

TEST_F(GenImages, TwoRunsWriteTheSameBytes) {
    ASSERT_EQ(firstExit, 0);
    ASSERT_EQ(secondExit, 0);
    std::set<std::string> a, b;
    // Paths are taken relative to each run's folder, so the two sets of names can be compared.
    for (auto& e : fs::recursive_directory_iterator(first))
        if (e.is_regular_file()) a.insert(fs::relative(e.path(), first).string());
    for (auto& e : fs::recursive_directory_iterator(second))
        if (e.is_regular_file()) b.insert(fs::relative(e.path(), second).string());
    EXPECT_TRUE(a.count("contact-sheet.png"));
    // The second run was made with --no-sheet, so the contact sheet exists in the first folder
    // only and must leave the set before the comparison.
    a.erase("contact-sheet.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 126u);
    for (const std::string& file : a) {
        if (b.count(file)) {
            // Comparing inside EXPECT_TRUE keeps the raw picture bytes out of the failure message,
            // which names the file instead. A file absent from the second run is reported by the
            // comparison of names.
            EXPECT_TRUE(ReadBytes(first / file) == ReadBytes(second / file)) << file;
        }
    }
}

// Stands outside the fixture, so it needs neither the shared pictures nor the lock.
TEST(GenImagesErrors, MissingFontsOrBadArgumentsFail) {
    // The process number keeps runs at the same time out of each other's folder.
    fs::path out = fs::temp_directory_path() / ("hazelnook-genimages-bad-" + std::to_string(getpid()));
    EXPECT_NE(RunGenerator(out, "--fonts /nonexistent-font-folder"), 0);
    EXPECT_NE(RunGenerator(fs::path(), "--no-such-option"), 0);
    // A refused run must not leave a picture folder behind.
    EXPECT_FALSE(fs::exists(out / "image"));
    fs::remove_all(out);
}

}  // namespace
