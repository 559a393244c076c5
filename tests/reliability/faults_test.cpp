// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real game program in a scratch working folder, on SDL's dummy drivers,
// with what it reads broken in the ways a player's machine breaks it. Each run
// plays the same short replay (a play started, every pair dropped fast, a top
// out with a new best score written, Escape) and must end normally with the
// same final state as the run with everything in place: missing or broken
// pictures and sounds are only absent, never a change to the play.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE_DATA = fs::path(HAZELNOOK_SOURCE_DIR) / "gameData";
const char WRITE_FAILED[] = "データファイルのオープンに失敗しました。保存を中止しました。";
// The English line under it names the file and the reason.
const char WRITE_FAILED_ENGLISH[] = "データファイルのオープンに失敗しました。保存を中止しました。\nCould not save the best score to data/playData.dat: ";

struct Outcome {
    int exitCode = -1;
    std::string finalState;  // the --print-final line
    std::string errors;      // everything else the program printed
};

class FaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = fs::path(HAZELNOOK_BUILD_DIR) / "hazelnook";
        ASSERT_TRUE(fs::exists(game)) << game << " is not built";
        char pattern[] = "/tmp/hazelnook-faults-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Start the play, hold the drop key until the board tops out (near
        // pass 420, 4860 points), then quit.
        std::ofstream replay(folder / "drop.txt");
        replay << "hazelnook-replay 1 seed=5 keys=44,25,203,205,200,208\n" << std::string(10, '\n') << "44\n";
        for (int i = 0; i < 488; ++i) replay << "208\n";
        replay << "1\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder / "data", fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    // The data tree as links to the generated one (only below `part`, when
    // given), so that single files can be taken out or replaced.
    void LinkDataTree(const std::string& part = "") {
        ASSERT_TRUE(fs::exists(SOURCE_DATA / "image")) << "the data tree is not built";
        for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DATA / part)) {
            if (!entry.is_regular_file()) continue;
            fs::path target = folder / "gameData" / fs::relative(entry.path(), SOURCE_DATA);
            fs::create_directories(target.parent_path());
            fs::create_symlink(entry.path(), target);
        }
    }
    void Truncate(const std::string& relative, size_t keep) {
        fs::path target = folder / "gameData" / relative;
        std::ifstream in(SOURCE_DATA / relative, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), keep) << relative;
        fs::remove(target);
        std::ofstream(target, std::ios::binary) << bytes.substr(0, keep);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << bytes;
    }
    void WriteBest(int32_t value) {
        uint32_t v = static_cast<uint32_t>(value);
        Write("data/playData.dat", std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)});
    }
    std::string ReadFile(const std::string& relative) {
        std::ifstream in(folder / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Runs the game on the replay; `shell` goes before it in the same shell
    // (limits, traps), `environment` into its environment, `wrapper` before
    // the program itself.
    Outcome Play(const std::string& environment = "", const std::string& shell = "", const std::string& wrapper = "") {
        std::string command = "cd '" + folder.string() + "' && " + shell + " " + wrapper +
                              " env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + environment + " '" +
                              game.string() + "' --window --replay drop.txt --fast --print-final 2>&1 </dev/null";
        Outcome run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        std::string output;
        size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
        int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - status;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("{\"pass\":", 0) == 0) run.finalState = line;
            else run.errors += line + "\n";
        }
        return run;
    }

    // The run with nothing broken: a top out with a new best of 4860 written.
    std::string Reference() {
        Outcome run = Play();
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.finalState.find("\"score\":4860,\"bestScore\":4860"), std::string::npos) << run.finalState;
        EXPECT_NE(run.finalState.find("\"playOver\":true"), std::string::npos) << run.finalState;
        return run.finalState;
    }

    // Root reads and writes anyway: as root the game runs as nobody. nobody may
    // not reach the build folder (a private temporary clone): it runs a copy
    // of the game from the test's own folder.
    static bool CanRunAsNobody() { return std::system("command -v setpriv >/dev/null 2>&1") == 0; }
    std::string AsOtherUser() {
        if (geteuid() != 0) return "";
        if (!fs::exists(folder / "hazelnook")) fs::copy_file(game, folder / "hazelnook");
        game = folder / "hazelnook";
        return "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }

    fs::path game, folder;
};

std::string LittleEndian(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

TEST_F(FaultsTest, MissingAndBrokenPicturesAndSoundsAreOnlyAbsent) {
    LinkDataTree();
    const std::string intact = Reference();
    ASSERT_FALSE(intact.empty());
    EXPECT_EQ(ReadFile("data/playData.dat"), LittleEndian(4860));

    // One picture and one sound of the play gone.
    fs::remove(folder / "gameData/image/background/backgroundPlayBoard.png");
    fs::remove(folder / "gameData/sound/bgm/play01.mp3");
    Outcome missing = Play();
    EXPECT_EQ(missing.exitCode, 0) << missing.errors;
    EXPECT_EQ(missing.finalState, intact);

    // A picture cut inside its pixel data; the play's music (played while it
    // is read) cut in the middle of a frame, the title's cut near its start;
    // an effect cut inside its header.
    Truncate("image/background/background01.png", 900);
    Truncate("sound/bgm/play02.mp3", 100001);
    Truncate("sound/bgm/bird_01.mp3", 700);
    Truncate("sound/freeze10.wav", 30);
    Outcome truncated = Play();
    EXPECT_EQ(truncated.exitCode, 0) << truncated.errors;
    EXPECT_EQ(truncated.finalState, intact);
}

TEST_F(FaultsTest, WithoutDataTreeOrSoundDeviceThePlayIsTheSame) {
    // No gameData/ at all: the game plays on, showing and sounding nothing.
    const std::string bare = Reference();
    ASSERT_FALSE(bare.empty());

    // The sounds there, but no sound device to play them on.
    LinkDataTree("sound");
    Outcome silent = Play("SDL_AUDIODRIVER=no-such-device");
    EXPECT_EQ(silent.exitCode, 0) << silent.errors;
    EXPECT_EQ(silent.finalState, bare);

    // A packed archive that is only noise: the folder is used instead.
    std::string noise(5000, '\0');
    std::mt19937 random(3);
    for (char& c : noise) c = static_cast<char>(random());
    Write("gameData.ris", "HZRIS1" + std::string(2, '\0') + noise);
    Outcome packedNoise = Play();
    EXPECT_EQ(packedNoise.exitCode, 0) << packedNoise.errors;
    EXPECT_EQ(packedNoise.finalState, bare);
}

TEST_F(FaultsTest, BrokenKeyConfigurationStillStarts) {
    // The replay brings its own keys, so every broken file must give the
    // same play as no file at all.
    const std::string reference = Reference();
    ASSERT_FALSE(reference.empty());
    std::string binary(3000, '\0');
    std::mt19937 random(11);
    for (char& c : binary) c = static_cast<char>(random());
    std::string longLines;
    for (const char* name : {"header", "KEY_SWAP=44", "KEY_PAUSE=25", "KEY_MOVE_LEFT=203", "KEY_MOVE_RIGHT=205",
                             "KEY_MOVE_UP=200", "KEY_MOVE_DOWN=208"})
        longLines += std::string(10000 - std::string(name).size(), ' ') + name + "\n";
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"binary", binary},
        {"10,000-character lines", longLines},
        {"one line without end", std::string(10000, 'K')},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        Write("key_config.ini", bytes);
        Outcome run = Play();
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.finalState, reference);
    }
}

TEST_F(FaultsTest, FailedBestScoreWriteKeepsTheOldOne) {
    // The disk full at the moment of writing: no file may grow past 0 blocks
    // (the signal for it ignored, so the write itself fails).
    WriteBest(100);
    Outcome full = Play("", "trap '' XFSZ; ulimit -f 0;");
    EXPECT_EQ(full.exitCode, 0) << full.errors;
    EXPECT_NE(full.finalState.find("\"bestScore\":4860"), std::string::npos) << full.finalState;
    EXPECT_NE(full.errors.find(WRITE_FAILED), std::string::npos) << full.errors;
    EXPECT_NE(full.errors.find(WRITE_FAILED_ENGLISH), std::string::npos) << full.errors;
    EXPECT_NE(full.errors.find("File too large"), std::string::npos) << full.errors;
    EXPECT_EQ(ReadFile("data/playData.dat"), LittleEndian(100));
}

TEST_F(FaultsTest, ReadOnlyDataFolderKeepsTheOldBestScore) {
    WriteBest(100);
    fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() == 0 && !CanRunAsNobody()) GTEST_SKIP() << "root without setpriv";
    // As nobody, in a folder it may read but not write.
    if (geteuid() == 0) fs::permissions(folder, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    Outcome readOnly = Play("", "", AsOtherUser());
    EXPECT_EQ(readOnly.exitCode, 0) << readOnly.errors;
    EXPECT_NE(readOnly.finalState.find("\"bestScore\":4860"), std::string::npos) << readOnly.finalState;
    EXPECT_NE(readOnly.errors.find(WRITE_FAILED), std::string::npos) << readOnly.errors;
    EXPECT_EQ(ReadFile("data/playData.dat"), LittleEndian(100));
}

TEST_F(FaultsTest, ABestScoreThatCannotBeReadIsNeverReplaced) {
    // The record is there but the player may not read it (as root: the game
    // runs as nobody, and the record belongs to root); the folder is open to
    // all, so a write would replace it.
    if (geteuid() == 0 && !CanRunAsNobody()) GTEST_SKIP() << "root without setpriv";
    WriteBest(1000000);
    fs::permissions(folder, fs::perms::all);
    fs::permissions(folder / "data", fs::perms::all);
    fs::permissions(folder / "data/playData.dat", geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write
                                                                  : fs::perms::none);
    Outcome run = Play("", "", AsOtherUser());
    fs::permissions(folder / "data/playData.dat", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.finalState.find("\"bestScore\":4860"), std::string::npos) << run.finalState;
    EXPECT_EQ(ReadFile("data/playData.dat"), LittleEndian(1000000));
    // Said once when the play starts, and the save at its end fails.
    const std::string said = "data/playData.dat is there but cannot be read";
    size_t first = run.errors.find(said);
    EXPECT_NE(first, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(said, first + 1), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(WRITE_FAILED_ENGLISH), std::string::npos) << run.errors;
}

}  // namespace
