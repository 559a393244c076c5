// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game and the simulator as programs, given files that are not what they
// should be: a folder, an endless device or a pipe where a file is read,
// files far larger than their kind ever is, empty or absurd replays, an
// output that cannot be written, a recording that cannot be made or that is
// cut short by a signal, pictures that do not decode, a damaged archive.
// Each run is a real process in a scratch folder; it must end by itself
// (within a time limit), never by a fault, and say what is wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/files/archive.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

const fs::path BUILD = HAZELNOOK_BUILD_DIR;
const fs::path SOURCE_DATA = fs::path(HAZELNOOK_SOURCE_DIR) / "gameData";
const char KEYS[] = "keys=44,25,203,205,200,208";

// A run that reads without end is held to a memory limit (under the
// sanitizers, which reserve address space of their own, only to the time limit).
#if defined(__SANITIZE_ADDRESS__)
const char LIMITS[] = "";
#else
const char LIMITS[] = "ulimit -v 8000000;";
#endif

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class BadFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hazelnook-bad-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Start a play, hold the drop key until the board tops out (near
        // pass 420), then quit with Escape.
        drop = std::string("hazelnook-replay 1 seed=5 ") + KEYS + "\n" + std::string(10, '\n') + "44\n";
        for (int i = 0; i < 488; ++i) drop += "208\n";
        Write("drop.txt", drop + "1\n");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) {
        std::ifstream in(folder / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Puts in place of relative: "folder", "endless" (a link to /dev/zero),
    // "pipe" (a FIFO nobody writes to).
    void Replace(const std::string& relative, const std::string& kind) {
        fs::path target = folder / relative;
        fs::create_directories(target.parent_path());
        std::error_code ignored;
        fs::remove_all(target, ignored);
        if (kind == "folder") fs::create_directories(target);
        if (kind == "endless") fs::create_symlink("/dev/zero", target);
        if (kind == "pipe") {
            ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        }
    }
    void LinkDataTree() {
        ASSERT_TRUE(fs::exists(SOURCE_DATA / "image")) << "the data tree is not built";
        for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DATA)) {
            if (!entry.is_regular_file()) continue;
            fs::path target = folder / "gameData" / fs::relative(entry.path(), SOURCE_DATA);
            fs::create_directories(target.parent_path());
            fs::create_symlink(entry.path(), target);
        }
    }

    // Runs a program of the build in the scratch folder with a time limit.
    Outcome Run(const std::string& program, const std::string& arguments, const std::string& redirect = "") {
        std::string command = "cd '" + folder.string() + "' && " + LIMITS +
                              " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 120 '" +
                              (BUILD / program).string() + "' " + arguments + " " +
                              (redirect.empty() ? ">out.txt" : redirect) + " 2>err.txt </dev/null";
        int status = std::system(command.c_str());
        Outcome run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - status;
        run.out = Read("out.txt");
        run.err = Read("err.txt");
        return run;
    }
    Outcome Game(const std::string& arguments) { return Run("hazelnook", "--window --fast " + arguments); }
    Outcome Sim(const std::string& arguments) { return Run("hazelnook-sim", arguments); }

    fs::path folder;
    std::string drop;
};

TEST_F(BadFilesTest, NoFileThatIsNotAFileStopsTheSimulator) {
    // What the simulator reads by name at start-up and at the first play.
    const std::string reference = Sim("--input drop.txt --dump last").out;
    ASSERT_TRUE(Has(reference, "\"playOver\":true")) << reference;
    for (const char* kind : {"folder", "endless", "pipe"}) {
        for (const char* file : {"key_config.ini", "data/playData.dat"}) {
            SCOPED_TRACE(std::string(file) + " as " + kind);
            Replace(file, kind);
            Outcome run = Sim("--input drop.txt --dump last");
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, reference);
            EXPECT_TRUE(Has(run.err, file)) << run.err;
            std::error_code ignored;
            fs::remove_all(folder / file, ignored);
        }
    }
    // A key_config.ini of far more than seven lines' worth counts as unreadable.
    Write("key_config.ini", "keys\nKEY_SWAP=44\n" + std::string(1 << 20, '#'));
    Outcome large = Sim("--input drop.txt --dump last");
    EXPECT_EQ(large.exitCode, 0) << large.err;
    EXPECT_EQ(large.out, reference);
    EXPECT_TRUE(Has(large.err, "key_config.ini cannot be read")) << large.err;
}

TEST_F(BadFilesTest, NoFileThatIsNotAFileStopsTheGame) {
    LinkDataTree();
    const Outcome intact = Game("--replay drop.txt --print-final");
    ASSERT_EQ(intact.exitCode, 0) << intact.err;
    ASSERT_TRUE(Has(intact.out, "\"playOver\":true")) << intact.out;
    const char* files[] = {"key_config.ini", "gameData/image/background/backgroundPlayBoard.png",
                           "gameData/image/ending/101.png", "gameData/sound/02.mp3",
                           "gameData/sound/bgm/play02.mp3", "gameData/sound/freeze10.wav"};
    for (const char* kind : {"folder", "endless", "pipe"}) {
        for (const char* file : files) {
            SCOPED_TRACE(std::string(file) + " as " + kind);
            fs::path saved = folder / "saved";
            if (fs::exists(folder / file)) fs::rename(folder / file, saved);
            Replace(file, kind);
            Outcome run = Game("--replay drop.txt --print-final");
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, intact.out);
            std::error_code ignored;
            fs::remove_all(folder / file, ignored);
            if (fs::exists(saved)) fs::rename(saved, folder / file);
        }
    }
}

TEST_F(BadFilesTest, AReplayWithoutFramesIsRefused) {
    struct Case {
        const char* what;
        const char* kind;  // "" for a file holding text
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "", "holds no frame lines"},
        {"header only", "", std::string("hazelnook-replay 1 seed=5 ") + KEYS + "\n", "holds no frame lines"},
        {"a folder", "folder", "", "a folder"},
        {"endless", "endless", "", "not a regular file"},
        {"a pipe", "pipe", "", "not a regular file"},
        {"a key code over 255 in the header", "", "hazelnook-replay 1 seed=5 keys=44,25,256,205,200,208\n\n",
         "in.txt:1:"},
        {"a negative key code in the header", "", "hazelnook-replay 1 seed=5 keys=-1,25,203,205,200,208\n\n",
         "in.txt:1:"},
        {"a line of 5000 characters", "", "\n" + std::string(5000, ' ') + "44\n", "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.kind) {
            Replace("in.txt", c.kind);
        } else {
            std::error_code ignored;
            fs::remove_all(folder / "in.txt", ignored);
            Write("in.txt", c.text);
        }
        Outcome sim = Sim("--input in.txt");
        EXPECT_EQ(sim.exitCode, 2) << sim.err;
        EXPECT_EQ(sim.out, "");
        EXPECT_TRUE(Has(sim.err, "in.txt")) << sim.err;
        EXPECT_TRUE(Has(sim.err, c.message)) << sim.err;
        Outcome game = Game("--replay in.txt");
        EXPECT_EQ(game.exitCode, 2) << game.err;
        EXPECT_TRUE(Has(game.err, c.message)) << game.err;
    }
}

TEST_F(BadFilesTest, AReplayPlayedToItsEndEndsTheGame) {
    // The play without the Escape at its end: the session ends after the
    // replay's last pass instead of waiting for keys nobody presses.
    Write("no-escape.txt", drop);
    Outcome run = Game("--replay no-escape.txt --print-final");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "{\"pass\":498,")) << run.out;
    EXPECT_TRUE(Has(run.out, "\"playOver\":true")) << run.out;
}

// The largest resident size of a run of the simulator, in kilobytes.
long PeakKilobytes(const fs::path& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {(BUILD / "hazelnook-sim").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

TEST_F(BadFilesTest, AVeryLongReplayIsReadInFlatMemory) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back (its quarantine), so the peak
    // grows with every line read and freed: the plain build measures this.
    GTEST_SKIP() << "peak memory is not the program's own under AddressSanitizer";
#endif
    // 4 million frame lines (16 MB) against ten: read through whole before the
    // run, the long one may cost no more than a few megabytes beyond.
    Write("short.txt", std::string("hazelnook-replay 1 seed=5 ") + KEYS + "\n" + std::string(10, '\n'));
    {
        std::ofstream out(folder / "long.txt", std::ios::binary);
        out << "hazelnook-replay 1 seed=5 " << KEYS << "\n";
        std::string block;
        for (int i = 0; i < 4096; ++i) block += "208\n";
        for (int i = 0; i < 1000; ++i) out << block;
    }
    long shortPeak = PeakKilobytes(folder, {"--input", "short.txt", "--frames", "10"});
    long longPeak = PeakKilobytes(folder, {"--input", "long.txt", "--frames", "10"});
    ASSERT_GT(shortPeak, 0);
    ASSERT_GT(longPeak, 0);
    EXPECT_LT(longPeak - shortPeak, 4 * 1024) << "short " << shortPeak << " KB, long " << longPeak << " KB";
}

TEST_F(BadFilesTest, AFailedWriteOfTheSimulatorsOutputIsAnError) {
    Outcome full = Run("hazelnook-sim", "--frames 50", ">/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(Has(full.err, "cannot write the output")) << full.err;
    Outcome lastOnly = Run("hazelnook-sim", "--frames 50 --dump last", ">/dev/full");
    EXPECT_EQ(lastOnly.exitCode, 1);
}

TEST_F(BadFilesTest, MissingKeysAndPicturesAreSaid) {
    // No key_config.ini, no data tree: one line for each, naming the file,
    // the unbound keys, the folder looked in and how to build the tree.
    Outcome bare = Game("--replay drop.txt");
    EXPECT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_TRUE(Has(bare.err, "key_config.ini cannot be read")) << bare.err;
    for (const char* key : {"KEY_SWAP", "KEY_PAUSE", "KEY_MOVE_LEFT", "KEY_MOVE_RIGHT", "KEY_MOVE_UP", "KEY_MOVE_DOWN"})
        EXPECT_TRUE(Has(bare.err, key)) << key;
    EXPECT_TRUE(Has(bare.err, "there is no data tree gameData")) << bare.err;
    EXPECT_TRUE(Has(bare.err, folder.string())) << bare.err;
    EXPECT_TRUE(Has(bare.err, "hazelnook.sh")) << bare.err;

    // Two bindings left out, one pushed past the seventh line, one that no
    // key has; a picture and a sound missing.
    Write("key_config.ini", "keys\nKEY_SWAP=44\nKEY_MOVE_LEFT=203\nKEY_MOVE_RIGHT=205\n\nKEY_MOVE_UP=999\n\n"
                            "KEY_MOVE_DOWN=208\n");
    LinkDataTree();
    fs::remove(folder / "gameData/image/gamemain/system/pause.png");
    fs::remove(folder / "gameData/sound/chu.wav");
    Outcome some = Game("--replay drop.txt");
    EXPECT_EQ(some.exitCode, 0) << some.err;
    EXPECT_TRUE(Has(some.err, "key_config.ini leaves these play keys unbound: KEY_MOVE_UP, KEY_MOVE_DOWN, KEY_PAUSE"))
        << some.err;
    EXPECT_TRUE(Has(some.err, "only its first seven lines are read, a header and six bindings: KEY_MOVE_DOWN is on line 8"))
        << some.err;
    EXPECT_TRUE(Has(some.err, "1 of 126 pictures and 1 of 31 sounds could not be loaded")) << some.err;
    EXPECT_TRUE(Has(some.err, "image/gamemain/system/pause.png")) << some.err;
    EXPECT_TRUE(Has(some.err, "sound/chu.wav")) << some.err;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A PNG with one byte of its pixel data (the middle of its first IDAT chunk) flipped.
std::string WithAPixelByteFlipped(std::string png) {
    const size_t chunk = png.find("IDAT");
    if (chunk == std::string::npos || chunk < 4) return "";
    const uint32_t length = (uint32_t(uint8_t(png[chunk - 4])) << 24) | (uint32_t(uint8_t(png[chunk - 3])) << 16) |
                            (uint32_t(uint8_t(png[chunk - 2])) << 8) | uint8_t(png[chunk - 1]);
    png[chunk + 4 + length / 2] = static_cast<char>(png[chunk + 4 + length / 2] ^ 0x10);
    return png;
}

// The CRC-32 a PNG chunk ends with.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The signature, a whole header chunk claiming width x height (8-bit RGBA)
// and the end chunk: no pixel data at all.
std::string HeaderOnlyPng(uint32_t width, uint32_t height) {
    auto u32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    auto chunk = [&](const std::string& name, const std::string& data) {
        return u32(static_cast<uint32_t>(data.size())) + name + data + u32(Crc32(name + data));
    };
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", u32(width) + u32(height) + std::string{8, 6, 0, 0, 0}) +
           chunk("IEND", "");
}

TEST_F(BadFilesTest, APictureThatDoesNotDecodeIsSaidOnce) {
    // The title's background, drawn in the first passes of every run.
    const std::string title = "image/background/tittle.png";
    LinkDataTree();
    const std::string whole = Read("gameData/" + title);
    ASSERT_FALSE(WithAPixelByteFlipped(whole).empty());
    struct Case {
        const char* what;
        std::string bytes;
        bool packed;      // in gameData.ris instead of the folder
        const char* why;  // a part of the reason given
    };
    const Case cases[] = {
        {"a byte of its pixels flipped", WithAPixelByteFlipped(whole), false, "its pixels do not decode (IDAT"},
        {"a byte of its pixels flipped, in the archive", WithAPixelByteFlipped(whole), true,
         "its pixels do not decode (IDAT"},
        {"a header claiming 16384 x 16384 and no pixels", HeaderOnlyPng(16384, 16384), false,
         "its header claims 16384 x 16384 pixels"},
        {"a header claiming 2000 x 2000 and no pixels", HeaderOnlyPng(2000, 2000), false, "its pixels do not decode ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove(folder / "gameData" / title, ignored);
        fs::remove(folder / "gameData.ris", ignored);
        if (c.packed) {
            std::string error;
            ASSERT_TRUE(WriteArchive((folder / "gameData.ris").string(),
                                     {{title, std::vector<unsigned char>(c.bytes.begin(), c.bytes.end())}},
                                     DEFAULT_ARCHIVE_KEY, &error))
                << error;
        } else {
            Write("gameData/" + title, c.bytes);
        }
        Outcome run = Game("--replay drop.txt --print-final");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Has(run.out, "\"playOver\":true")) << run.out;
        const std::string said = "hazelnook: the picture gameData/" + title + " is not shown: ";
        EXPECT_EQ(Count(run.err, said), 1u) << run.err;
        EXPECT_EQ(Count(run.err, "is not shown"), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, said + c.why)) << run.err;
    }
}

TEST_F(BadFilesTest, ADamagedArchiveIsSaidToBeDamaged) {
    // No folder: every picture and sound would come from the archive.
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    std::string entryCount = {'\xff', '\xff', '\xff', '\x7f'};  // scrambled as the game's key does
    for (size_t i = 0; i < entryCount.size(); ++i)
        entryCount[i] = static_cast<char>(entryCount[i] ^ DEFAULT_ARCHIVE_KEY[i]);
    const Case cases[] = {
        {"its mark damaged", "HZRIS9" + std::string(40, '\0'), "does not begin with the archive mark HZRIS1"},
        {"its entry count damaged",
         std::string(ARCHIVE_MAGIC, sizeof ARCHIVE_MAGIC) + entryCount + std::string(40, 'x'),
         "its entry count says 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("gameData.ris", c.bytes);
        Outcome run = Game("--replay drop.txt");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Count(run.err, "hazelnook: gameData.ris is damaged: "), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, c.said)) << run.err;
        EXPECT_TRUE(Has(run.err, "it is not used")) << run.err;
        EXPECT_FALSE(Has(run.err, "(nor gameData.ris)")) << run.err;
    }
}

TEST_F(BadFilesTest, ARecordingThatCannotBeMadeStopsBeforeTheGame) {
    Outcome run = Game("--record no-such-folder/rec.txt --frames 600");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.err, "no-such-folder/rec.txt")) << run.err;
    EXPECT_EQ(run.out, "");
}

// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(BadFilesTest, ARecordingCutShortBySignalIsACompleteReplay) {
    // The drop replay played at the game's own pace (about 8 seconds) and
    // recorded; the signal comes in the middle of the play.
    const std::vector<std::string> played = Lines(drop + "1\n");
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        std::error_code ignored;
        fs::remove(folder / "rec.txt", ignored);
        pid_t child = fork();
        if (child == 0) {
            if (chdir(folder.c_str()) != 0) _exit(100);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string game = (BUILD / "hazelnook").string();
            execl(game.c_str(), game.c_str(), "--window", "--replay", "drop.txt", "--record", "rec.txt",
                  static_cast<char*>(nullptr));
            _exit(101);
        }
        ASSERT_GT(child, 0);
        // Until 150 frames are recorded (or 60 seconds pass).
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Lines(Read("rec.txt")).size() < 151 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::vector<std::string> recorded = Lines(Read("rec.txt"));
        ASSERT_GE(recorded.size(), 151u);
        EXPECT_LT(recorded.size(), played.size()) << "the signal came after the end";
        for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(recorded[i], played[i]) << "line " << i;
        EXPECT_EQ(Read("rec.txt").back(), '\n');
        // And it plays: the simulator runs it through, a pass for each line.
        Outcome replay = Sim("--input rec.txt --dump last --frames " + std::to_string(recorded.size() - 1));
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_TRUE(Has(replay.out, "{\"pass\":" + std::to_string(recorded.size() - 2) + ",")) << replay.out;
    }
}

}  // namespace
