// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game end to end: the real hazelnook in a real window (an X display,
// SDL's dummy audio) plays each bot replay fast, its final state must equal the
// simulator's, and screenshots of chosen passes must show the right scenes.
//
// Pictures are judged against a second run of the same replay on a "bare" data
// tree: the same tree with a few pictures left out. Both runs draw the same
// frames pixel for pixel except where the left-out pictures go, so a piece, a
// digit or a banner shows exactly as the difference between the two shots, and
// an empty cell shows as no difference at all, whatever the art looks like.
//
// Needs DISPLAY (./hazelnook.sh test gives it a private Xvfb). Set
// HAZELNOOK_E2E_KEEP=1 to keep the run folders and their shot-P.bmp files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string GAME = HAZELNOOK_BUILD_DIR "/hazelnook";
const std::string SIM = HAZELNOOK_BUILD_DIR "/hazelnook-sim";
const fs::path SOURCE = HAZELNOOK_SOURCE_DIR;

fs::path Replay(const std::string& name) { return SOURCE / "tests" / "replays" / name; }

// --- pictures ------------------------------------------------------------------

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t Le(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// An uncompressed 24- or 32-bit BMP, as the game saves its screenshots.
Shot ReadBmp(const fs::path& path) {
    Shot shot;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return shot;
    uint32_t offset = Le(bytes, 10, 4);
    int width = static_cast<int32_t>(Le(bytes, 18, 4));
    int height = static_cast<int32_t>(Le(bytes, 22, 4));
    int bits = static_cast<int>(Le(bytes, 28, 2));
    uint32_t compression = Le(bytes, 30, 4);
    if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3) || width <= 0 || height == 0) return shot;
    bool bottomUp = height > 0;
    height = std::abs(height);
    size_t stride = (static_cast<size_t>(width) * (bits / 8) + 3) / 4 * 4;
    if (bytes.size() < offset + stride * height) return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        size_t row = offset + stride * (bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            size_t at = row + static_cast<size_t>(x) * (bits / 8);
            shot.pixels[static_cast<size_t>(y) * width + x] = Le(bytes, at, 3);
        }
    }
    return shot;
}

int Distance(uint32_t a, uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

int Brightness(uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); }

struct Box {
    int x1, y1, x2, y2;  // x2 and y2 excluded
};

// Share of the pixels in a box that differ between two shots.
double ChangedShare(const Shot& a, const Shot& b, Box box) {
    long changed = 0, all = 0;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x, ++all) changed += a.At(x, y) != b.At(x, y);
    return all ? static_cast<double>(changed) / all : 0.0;
}

// Share of the pixels in a box that are not (nearly) black.
double LitShare(const Shot& shot, Box box) {
    long lit = 0, all = 0;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x, ++all) lit += Brightness(shot.At(x, y)) > 30;
    return all ? static_cast<double>(lit) / all : 0.0;
}

const Box SCREEN{0, 0, 640, 480};

// The first and the last row of a box that has a lit pixel in it (-1, -1: none).
std::pair<int, int> LitRows(const Shot& shot, Box box) {
    std::pair<int, int> rows{-1, -1};
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x)
            if (Brightness(shot.At(x, y)) > 90) {
                if (rows.first < 0) rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

// Where "PRESS Z KEY" is lettered from its top left corner at (10, 460).
const Box PROMPT{4, 452, 240, 480};

// --- state lines -----------------------------------------------------------------

std::string Field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "<missing " + key + ">";
    at += key.size() + 3;
    size_t end = line.find_first_of(",}", at);
    return line.substr(at, end - at);
}

long Number(const std::string& line, const std::string& key) { return std::atol(Field(line, key).c_str()); }

struct Piece {
    std::string kind;
    int state = 0;
    bool falling = false;
    double x = 0, y = 0;
};

std::vector<Piece> Pieces(const std::string& line) {
    std::vector<Piece> pieces;
    size_t at = line.find("\"objects\":[");
    if (at == std::string::npos) return pieces;
    size_t end = line.find(']', at);
    std::string list = line.substr(at, end - at);
    for (size_t open = list.find('{'); open != std::string::npos; open = list.find('{', open + 1)) {
        std::string object = list.substr(open, list.find('}', open) - open + 1);
        Piece piece;
        piece.kind = Field(object, "kind");
        piece.kind.erase(std::remove(piece.kind.begin(), piece.kind.end(), '"'), piece.kind.end());
        piece.state = std::atoi(Field(object, "state").c_str());
        piece.falling = Field(object, "falling") == "true";
        piece.x = std::atof(Field(object, "x").c_str());
        piece.y = std::atof(Field(object, "y").c_str());
        pieces.push_back(piece);
    }
    return pieces;
}

// --- running the programs ----------------------------------------------------------

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fresh working folder as a player has it: key_config.ini and the data tree.
// A bare folder gets its own tree of links to the real one, leaving out the
// pictures named in `leaveOut` (paths below gameData/).
class RunFolder {
public:
    explicit RunFolder(const std::string& label, const std::set<std::string>& leaveOut = {}) {
        std::string pattern = (fs::temp_directory_path() / ("hazelnook-e2e-" + label + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        path = mkdtemp(name.data());
        fs::copy_file(SOURCE / "key_config.ini", path / "key_config.ini");
        fs::path data = SOURCE / "gameData";
        if (leaveOut.empty()) {
            fs::create_directory_symlink(data, path / "gameData");
            return;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
            fs::path relative = fs::relative(entry.path(), data);
            if (entry.is_directory()) fs::create_directories(path / "gameData" / relative);
            else if (!leaveOut.count(relative.generic_string()))
                fs::create_symlink(entry.path(), path / "gameData" / relative);
        }
        for (const std::string& file : leaveOut)
            EXPECT_TRUE(fs::exists(data / file)) << "no picture " << file << " to leave out";
    }
    ~RunFolder() {
        if (std::getenv("HAZELNOOK_E2E_KEEP")) {
            std::printf("kept %s\n", path.c_str());
            return;
        }
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Shot ShotAt(long pass) const {
        Shot shot = ReadBmp(path / ("shot-" + std::to_string(pass) + ".bmp"));
        EXPECT_EQ(shot.width, 640) << "shot of pass " << pass << " in " << path;
        EXPECT_EQ(shot.height, 480) << "shot of pass " << pass << " in " << path;
        if (shot.width != 640 || shot.height != 480) {
            shot.width = 640;
            shot.height = 480;
            shot.pixels.assign(640 * 480, 0);
        }
        return shot;
    }
    fs::path path;
};

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome RunIn(const RunFolder& folder, const std::string& command) {
    std::string full = "cd '" + folder.path.string() + "' && " + command + " > out.txt 2> err.txt < /dev/null";
    int status = std::system(full.c_str());
    Outcome run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    run.out = ReadAll(folder.path / "out.txt");
    run.err = ReadAll(folder.path / "err.txt");
    return run;
}

std::string PassList(const std::vector<long>& passes) {
    std::string list;
    for (long pass : passes) {
        if (!list.empty()) list += ',';
        list += std::to_string(pass);
    }
    return list;
}

// The game in a window on the display, fast, with shots of the given passes.
Outcome PlayInWindow(const RunFolder& folder, const fs::path& replay, const std::vector<long>& shots) {
    return RunIn(folder, "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HAZELNOOK_RENDER_DRIVER= SDL_RENDER_DRIVER= '" + GAME + "' --window --replay '" + replay.string() +
                         "' --fast --print-final --screenshot-at " + PassList(shots));
}

// The simulator's state after pass `lastPass` (or after the whole replay).
std::string SimulatedState(const fs::path& replay, long lastPass = 100000000 - 1) {
    RunFolder folder("sim");
    Outcome run = RunIn(folder, "'" + SIM + "' --input '" + replay.string() + "' --frames " +
                                std::to_string(lastPass + 1) + " --dump last");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// The first `passes` passes of a replay, then Escape: a shorter run that
// draws the same frames up to there.
fs::path Truncated(const RunFolder& folder, const fs::path& replay, long passes) {
    std::istringstream in(ReadAll(replay));
    std::string text, line;
    std::getline(in, line);
    text = line + "\n";
    for (long i = 0; i < passes && std::getline(in, line); ++i) text += line + "\n";
    text += "1\n";
    fs::path shortened = folder.path / "shortened.txt";
    std::ofstream(shortened, std::ios::binary) << text;
    return shortened;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GAME)) << GAME << " is not built";
        ASSERT_TRUE(fs::exists(SIM)) << SIM << " is not built";
        ASSERT_TRUE(fs::exists(SOURCE / "gameData" / "image")) << "the data tree is not built (target assets)";
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "needs an X display: run through ./hazelnook.sh test or xvfb-run";
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        RecordProperty("seconds", std::to_string(seconds));
        std::printf("%s took %.1f s\n", ::testing::UnitTest::GetInstance()->current_test_info()->name(), seconds);
    }

    // Plays the replay in the window and checks the run against the simulator.
    void PlayAndCompare(const RunFolder& folder, const fs::path& replay, const std::vector<long>& shots) {
        Outcome run = PlayInWindow(folder, replay, shots);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::string expected = SimulatedState(replay);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(run.out, expected) << "the window run and the simulator part ways";
        EXPECT_EQ(Field(run.out, "scene"), "0") << "the replay ends on the title";
        for (long pass : shots)
            EXPECT_TRUE(fs::exists(folder.path / ("shot-" + std::to_string(pass) + ".bmp"))) << pass;
    }

    std::chrono::steady_clock::time_point started;
};

TEST(GameRunHelpTest, HelpListsTheReplayOptions) {
    RunFolder folder("help");
    Outcome run = RunIn(folder, "'" + GAME + "' --help");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* option : {"--replay FILE", "--fast", "--screenshot-at P1,P2", "--print-final", "--record FILE"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option << " is not in:\n" << run.out;
}

// --- what must be visible ------------------------------------------------------------

constexpr int COLUMN_X[6] = {216, 262, 308, 354, 400, 446};
int RowY(int row) { return 409 - 38 * row; }

// Every resting piece of the kinds left out of the bare tree shows around its
// cell centre (ice is translucent, so it only has to change the pixels there),
// and every cell that no piece reaches shows the board exactly as the bare run
// does. Returns how many pieces and empty cells it checked.
std::pair<int, int> ExpectBoard(const Shot& shot, const Shot& bare, const std::string& state,
                                const std::set<std::string>& kinds) {
    std::vector<Piece> pieces = Pieces(state);
    int resting = 0, empty = 0;
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row <= 10; ++row) {
            int x = COLUMN_X[column], y = RowY(row);
            const Piece* here = nullptr;
            bool near = false;
            for (const Piece& piece : pieces) {
                if (piece.x == x && piece.y == y && piece.state == 0 && !piece.falling) here = &piece;
                if (std::abs(piece.x - x) < 28 && std::abs(piece.y - y) < 25) near = true;  // picture reaches the patch
            }
            Box centre{x - 4, std::max(0, y - 4), x + 5, y + 5};
            if (here && kinds.count(here->kind)) {
                ++resting;
                EXPECT_GT(ChangedShare(shot, bare, centre), 0.5)
                    << here->kind << " at column " << column << " row " << row << " is not drawn there";
            } else if (!here && !near) {
                ++empty;
                EXPECT_EQ(ChangedShare(shot, bare, centre), 0.0)
                    << "something drawn in the empty cell at column " << column << " row " << row;
            }
        }
    }
    return {resting, empty};
}

// The digits of a right-aligned number: each digit's centre differs from the
// bare run (no digit sheet), the place left of the first digit does not.
void ExpectNumber(const Shot& shot, const Shot& bare, long value, int x, int y, int step, const char* what,
                  int leastDigits = 1, bool freeOnTheLeft = true) {
    int digits = std::max(static_cast<int>(std::to_string(value).size()), leastDigits);
    auto changed = [&](int cx) {
        int count = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -3; dx <= 3; ++dx) count += shot.At(cx + dx, y + dy) != bare.At(cx + dx, y + dy);
        return count;
    };
    for (int k = 0; k < digits; ++k)
        EXPECT_GT(changed(x - step * k), 10) << what << " " << value << ": no digit " << k << " from the right";
    int beyond = x - step * digits;
    if (freeOnTheLeft && beyond >= 3) {
        int count = 0;
        for (int dy = -6; dy <= 6; ++dy) count += shot.At(beyond, y + dy) != bare.At(beyond, y + dy);
        EXPECT_EQ(count, 0) << what << " " << value << " shows more than " << digits << " digits";
    }
}

// --- the replays ---------------------------------------------------------------------

// Passes found with `hazelnook-sim --dump every` over each replay.
TEST_F(GameRunTest, GameOverReplayShowsTitleBoardAndGameOver) {
    const fs::path replay = Replay("game-over.txt");
    const long TITLE = 12;        // the name banner on its way, cursor on START
    const long BOARD = 6800;      // 17 pieces at rest, no sparks or popups
    const long GAME_OVER = 7190;  // play ended at 6830: background, squirrel and lettering opaque
    const long BACK = 7600;       // the title again
    RunFolder folder("game-over");
    PlayAndCompare(folder, replay, {TITLE, BOARD, GAME_OVER, BACK});

    RunFolder bare("game-over-bare", {"image/background/circleName.png", "image/gamemain/nuts/nuts.png",
                                      "image/gamemain/nuts/ice.png", "image/gamemain/nuts/iceNuts.png",
                                      "image/gamemain/ris/ris_L.png", "image/gamemain/ris/ris_R.png",
                                      "image/gamemain/ris/ris_Front.png",
                                      "image/gamemain/gameover/backgroundGameOver.png",
                                      "image/gamemain/gameover/backgroundRis.png",
                                      "image/gamemain/gameover/backgroundFont.png"});
    Outcome bareRun = PlayInWindow(bare, Truncated(bare, replay, GAME_OVER + 1), {TITLE, BOARD, GAME_OVER});
    ASSERT_EQ(bareRun.exitCode, 0) << bareRun.err;

    // Title: the name banner crosses the foot of the screen, the rest of the
    // title stands as drawn, and it is lit.
    std::string titleState = SimulatedState(replay, TITLE);
    ASSERT_EQ(Field(titleState, "scene"), "0");
    Shot title = folder.ShotAt(TITLE), titleBare = bare.ShotAt(TITLE);
    int bannerX = static_cast<int>(Number(titleState, "circleNameX")) + 2;  // drawn before its step
    EXPECT_GT(ChangedShare(title, titleBare, {0, 440, std::min(640, bannerX + 150), 460}), 0.5) << "no name banner";
    EXPECT_GT(LitShare(title, {0, 430, 640, 470}), 0.9) << "the banner region is dark";
    EXPECT_EQ(ChangedShare(title, titleBare, {400, 0, 640, 260}), 0.0) << "the title lettering changed with the banner";
    EXPECT_GT(LitShare(title, SCREEN), 0.9);

    // The board: every resting piece where the simulator has it.
    std::string boardState = SimulatedState(replay, BOARD);
    ASSERT_EQ(Field(boardState, "scene"), "2");
    ASSERT_EQ(Field(boardState, "playOver"), "false");
    auto [resting, empty] = ExpectBoard(folder.ShotAt(BOARD), bare.ShotAt(BOARD), boardState,
                                        {"NUT", "ICE", "ICE_NUT", "RIS_LEFT", "RIS_RIGHT", "RIS_FRONT"});
    EXPECT_GE(resting, 15);
    EXPECT_GE(empty, 40);

    // Game over: the full-screen pictures cover the frozen play screen.
    std::string overState = SimulatedState(replay, GAME_OVER);
    ASSERT_GE(Number(overState, "fadeText"), 255);
    ASSERT_GE(Number(overState, "fadeFigure"), 255);
    Shot over = folder.ShotAt(GAME_OVER), overBare = bare.ShotAt(GAME_OVER);
    EXPECT_GT(ChangedShare(over, overBare, SCREEN), 0.9) << "the game-over picture does not cover the play screen";
    EXPECT_GT(LitShare(over, SCREEN), 0.5);

    // Back on the title after the game over.
    EXPECT_GT(LitShare(folder.ShotAt(BACK), SCREEN), 0.9);
    EXPECT_GT(ChangedShare(folder.ShotAt(BACK), over, SCREEN), 0.9);
}

TEST_F(GameRunTest, BadEndingReplayShowsBoardHudAndEndingPages) {
    const fs::path replay = Replay("bad-ending.txt");
    const long BOARD = 4350;   // summer of year 1, 10 pieces at rest, score 72750
    const long PAGE1 = 58840;  // first page of the bad ending, faded in
    const long PAGE2 = 58900;  // the second page
    // The pages over the blizzard (2 to 7) and the last picture (13), each at
    // the end of its second, faded in.
    const std::pair<long, const char*> FRAMED[] = {{PAGE1, "1"},  {PAGE2, "2"},  {58960, "3"}, {59020, "5"},
                                                   {59080, "6"},  {59140, "7"},  {59260, "13"}};
    std::vector<long> shots = {BOARD};
    for (const auto& [pass, page] : FRAMED) shots.push_back(pass);
    RunFolder folder("bad-ending");
    PlayAndCompare(folder, replay, shots);

    RunFolder bare("bad-ending-bare", {"image/gamemain/nuts/ice.png",
                                       "image/gamemain/nuts/iceNuts.png", "image/gamemain/ris/ris_L.png",
                                       "image/gamemain/ris/ris_R.png", "image/gamemain/ris/ris_Front.png",
                                       "image/gamemain/system/numFont.png"});
    Outcome bareRun = PlayInWindow(bare, Truncated(bare, replay, BOARD + 1), {BOARD});
    ASSERT_EQ(bareRun.exitCode, 0) << bareRun.err;

    std::string state = SimulatedState(replay, BOARD);
    ASSERT_EQ(Field(state, "scene"), "2");
    ASSERT_EQ(Field(state, "balloons"), "0");
    ASSERT_EQ(Field(state, "popups"), "0");
    Shot board = folder.ShotAt(BOARD), boardBare = bare.ShotAt(BOARD);
    // Summer's drifting particles behind the board are nuts, so the bare tree
    // keeps the nut picture and the nuts on the board go unchecked.
    auto [resting, empty] = ExpectBoard(board, boardBare, state, {"ICE", "ICE_NUT", "RIS_LEFT", "RIS_RIGHT", "RIS_FRONT"});
    EXPECT_GE(resting, 3);
    EXPECT_GE(empty, 40);
    // Head-up display: score, best score and play time, digit by digit.
    long score = Number(state, "score");
    ASSERT_GE(score, 10000);
    ExpectNumber(board, boardBare, score, 160, 340, 17, "score");
    ExpectNumber(board, boardBare, Number(state, "bestScore"), 160, 405, 16, "best score");
    long frame = Number(state, "sceneFrame");
    // The play time: two digits each, the separators (also from the digit
    // sheet) left of the hundredths and the seconds.
    ExpectNumber(board, boardBare, static_cast<long>((frame % 60) / 60.0 * 100.0), 160, 448, 15, "hundredths", 2, false);
    ExpectNumber(board, boardBare, frame / 60 % 60, 120, 448, 15, "seconds", 2, false);
    ExpectNumber(board, boardBare, frame / 3600, 80, 448, 15, "minutes", 2);
    for (int x : {133, 93}) EXPECT_GT(ChangedShare(board, boardBare, {x - 3, 440, x + 4, 453}), 0.1) << "separator at " << x;

    // The ending's pages: lit pictures that change from page to page.
    ASSERT_EQ(Field(SimulatedState(replay, PAGE1), "pageStep"), "1");
    ASSERT_EQ(Field(SimulatedState(replay, PAGE2), "pageStep"), "2");
    Shot page1 = folder.ShotAt(PAGE1), page2 = folder.ShotAt(PAGE2);
    EXPECT_GT(LitShare(page1, SCREEN), 0.5);
    EXPECT_GT(LitShare(page2, SCREEN), 0.5);
    EXPECT_GT(ChangedShare(page1, page2, SCREEN), 0.3);

    // No page leaves a black strip along an edge of the screen: the blizzard
    // stands 1 pixel left of and 10 rows above the screen, and the pictures
    // over it have to close the bottom rows and the last column. The bands
    // are thin, so a strip of one row or column already fails them.
    const std::pair<Box, const char*> EDGES[] = {{{0, 0, 640, 2}, "top"},
                                                 {{0, 478, 640, 480}, "bottom"},
                                                 {{0, 0, 2, 480}, "left"},
                                                 {{638, 0, 640, 480}, "right"}};
    for (const auto& [pass, page] : FRAMED) {
        ASSERT_EQ(Field(SimulatedState(replay, pass), "pageStep"), page) << "pass " << pass;
        Shot shot = folder.ShotAt(pass);
        for (const auto& [box, edge] : EDGES)
            EXPECT_GT(LitShare(shot, box), 0.9) << "page " << page << ": the " << edge << " edge is black";
    }
}

// The box round the dark, warm pixels of a region (the title's lettering is
// outlined in dark brown over a light sky).
Box OutlineBox(const Shot& shot, Box region) {
    Box found{region.x2, region.y2, region.x1, region.y1};
    for (int y = region.y1; y < region.y2; ++y)
        for (int x = region.x1; x < region.x2; ++x) {
            uint32_t c = shot.At(x, y);
            int r = (c >> 16) & 0xFF, b = c & 0xFF;
            if (Brightness(c) < 300 && r > b + 40) {
                found = {std::min(found.x1, x), std::min(found.y1, y), std::max(found.x2, x + 1),
                         std::max(found.y2, y + 1)};
            }
        }
    return found;
}

// The title left alone: its fountain of nuts bursts from the tree's crown and
// spreads over the screen, but the name and the two menu items stay readable.
// The fountain is the only user of the nut picture on the title but for the
// shaking nut in the crown, so a run without it shows where the nuts go.
TEST_F(GameRunTest, TitleNameAndMenuStayClearOfTheNutFountain) {
    const std::vector<long> PASSES = {20, 40, 200, 1000};
    const Box MENU[] = {{350, 270, 580, 322}, {350, 340, 580, 392}};  // the highlight's two places
    RunFolder folder("title"), bare("title-bare", {"image/gamemain/nuts/nuts.png"});
    std::istringstream story(ReadAll(Replay("story.txt")));
    std::string header;
    std::getline(story, header);
    fs::path replay = folder.path / "title-alone.txt";
    std::ofstream(replay, std::ios::binary) << header << "\n" << std::string(PASSES.back() + 1, '\n') << "1\n";
    for (const RunFolder* run : {&folder, &bare}) {
        Outcome outcome = PlayInWindow(*run, replay, PASSES);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    }
    // The name and its subtitle wherever the picture puts them: the box round
    // their dark brown outline, in the sky above the menu and right of the
    // tree's crown.
    Box name = OutlineBox(bare.ShotAt(PASSES.front()), {292, 0, 640, 250});
    ASSERT_GT(name.x2 - name.x1, 150) << "no name found on the title";
    ASSERT_GT(name.y2 - name.y1, 40) << "no name found on the title";
    const std::pair<Box, const char*> CLEAR[] = {
        {name, "the name"}, {MENU[0], "the first menu item"}, {MENU[1], "the second menu item"}};
    for (long pass : PASSES) {
        ASSERT_EQ(Field(SimulatedState(replay, pass), "scene"), "0") << pass;
        Shot shot = folder.ShotAt(pass), without = bare.ShotAt(pass);
        // The shaking nut stands at about (105, 130); the fountain's nuts fly
        // well beyond it for the first seconds (by pass 1000 the first burst
        // has fallen away and the next one is just starting).
        if (pass <= 200) {
            double outside = ChangedShare(shot, without, SCREEN) * 640 * 480 -
                             ChangedShare(shot, without, {100, 126, 160, 176}) * 60 * 50;
            EXPECT_GT(outside, 100) << "no fountain at pass " << pass;
        }
        for (const auto& [box, what] : CLEAR)
            EXPECT_LE(ChangedShare(shot, without, box), 0.05)
                << what << " (" << box.x1 << ", " << box.y1 << ") to (" << box.x2 << ", " << box.y2
                << ") is buried by nuts at pass " << pass;
    }
}

// How many pixels that changed between two shots show in `later` what
// `earlier` showed `rise` rows further down, within a box of `later`.
long RiseMatches(const Shot& earlier, const Shot& later, int rise, Box box) {
    long matches = 0;
    for (int y = box.y1; y < box.y2 && y + rise < 480; ++y)
        for (int x = box.x1; x < box.x2; ++x)
            matches += later.At(x, y) != earlier.At(x, y) && later.At(x, y) == earlier.At(x, y + rise);
    return matches;
}

TEST_F(GameRunTest, TrueEndingReplayShowsPagesAndAMovingStaffRoll) {
    const fs::path replay = Replay("true-ending.txt");
    const long PAGE = 27000;                        // page 4 of the true ending
    const long ROLL1 = 28400, ROLL2 = ROLL1 + 60;  // the staff roll, opaque, credits 60 rows apart
    RunFolder folder("true-ending");
    PlayAndCompare(folder, replay, {PAGE, ROLL1, ROLL2});

    ASSERT_EQ(Field(SimulatedState(replay, PAGE), "scene"), "6");
    EXPECT_GT(LitShare(folder.ShotAt(PAGE), SCREEN), 0.5);

    ASSERT_EQ(Field(SimulatedState(replay, ROLL1), "pageStep"), "25");
    ASSERT_EQ(Field(SimulatedState(replay, ROLL2), "pageStep"), "25");
    Shot roll1 = folder.ShotAt(ROLL1), roll2 = folder.ShotAt(ROLL2);
    EXPECT_GT(LitShare(roll1, SCREEN), 0.5);
    EXPECT_GT(ChangedShare(roll1, roll2, SCREEN), 0.2) << "the staff roll stands still";
    // The credits rise one row a frame (the tree behind them more slowly):
    // where the lettering is, the later shot is the earlier one moved up 60
    // rows, and clearly less so at any nearby rise.
    Box box{0, 0, 640, 400};
    long at60 = RiseMatches(roll1, roll2, 60, box);
    for (int rise : {55, 58, 59, 61, 62, 65})
        EXPECT_GT(at60, RiseMatches(roll1, roll2, rise, box) * 3 / 2) << "rise " << rise << " against 60";
}

TEST_F(GameRunTest, StoryReplayShowsPagesAndTheInvertedBackground) {
    const fs::path replay = Replay("story.txt");  // the second menu item, then 25 pages a second apart
    const long PAGE12 = 755;                       // page 12, faded in
    const long PAGE13 = 800;                       // page 13: background and tree inverted
    RunFolder folder("story");
    PlayAndCompare(folder, replay, {PAGE12, PAGE13});
    ASSERT_EQ(Field(SimulatedState(replay, PAGE12), "pageStep"), "12");
    ASSERT_EQ(Field(SimulatedState(replay, PAGE13), "pageStep"), "13");

    std::set<std::string> story;
    for (const fs::directory_entry& entry : fs::directory_iterator(SOURCE / "gameData" / "image" / "story"))
        story.insert("image/story/" + entry.path().filename().string());
    RunFolder bare("story-bare", story);
    Outcome bareRun = PlayInWindow(bare, Truncated(bare, replay, PAGE13 + 1), {PAGE12, PAGE13});
    ASSERT_EQ(bareRun.exitCode, 0) << bareRun.err;

    Shot page12 = folder.ShotAt(PAGE12), page13 = folder.ShotAt(PAGE13);
    EXPECT_GT(ChangedShare(page12, bare.ShotAt(PAGE12), SCREEN), 0.9) << "the story page is not drawn";
    // Without the story's pictures the page is black but for the prompt,
    // lettered in the kit's font: its capitals stand at least 11 rows tall.
    ASSERT_LT((Number(SimulatedState(replay, PAGE12), "sceneFrame") - 1) % 120, 60) << "the prompt blinks off";
    std::pair<int, int> rows = LitRows(bare.ShotAt(PAGE12), PROMPT);
    EXPECT_GE(rows.second - rows.first + 1, 11) << "the prompt's letters span rows " << rows.first << " to " << rows.second;
    EXPECT_LE(rows.second - rows.first + 1, 20) << "more than one line of prompt";
    EXPECT_GT(LitShare(page12, SCREEN), 0.5);
    // Where page 13 shows the background unchanged by the new panel, its
    // colours are those of page 12 turned inside out.
    long inverted = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) inverted += Distance(page13.At(x, y), 0xFFFFFF - page12.At(x, y)) <= 6;
    EXPECT_GT(inverted, 640 * 480 / 5) << "page 13 does not show the background inverted";
}

}  // namespace
