// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The best score on a real disk, written by real processes: copies of the
// game that end their plays at the same time in one folder, a copy that ends
// later with a lower best, temporaries left by writes that were cut short.
// Each child process runs the game's own record code on the kit's real host
// files, in a scratch folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/play_record.h"
#include "game/state.h"
#include "kit/backend.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"

namespace fs = std::filesystem;

namespace {

// The fake kit with the host's real files under it.
class DiskKit : public FakeKit {
public:
    int HostReadFile(const char* path, void* buffer, int size) override {
        return NullKit::HostReadFile(path, buffer, size);
    }
    bool HostWriteFile(const char* path, const void* data, int size) override {
        return NullKit::HostWriteFile(path, data, size);
    }
    bool HostFileExists(const char* path) override { return NullKit::HostFileExists(path); }
    bool HostCreateDirectory(const char* path) override { return ::mkdir(path, 0777) == 0 || errno == EEXIST; }
    UpdateResult HostUpdateFile(const char* path, int maxBytes, const UpdateDecision& decide,
                                std::string& reason) override {
        return NullKit::HostUpdateFile(path, maxBytes, decide, reason);
    }
};

std::string LittleEndian(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

class BestScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hazelnook-best-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_TRUE(getcwd(previous, sizeof previous));
        ASSERT_EQ(chdir(folder.c_str()), 0);
        fs::create_directories("data");
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous), 0);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    static void Store(int32_t value) { std::ofstream("data/playData.dat", std::ios::binary) << LittleEndian(value); }
    static std::string Stored() {
        std::ifstream in("data/playData.dat", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Runs body in a child process on the real disk; the child's exit code
    // is 0 unless body returned false.
    static pid_t Spawn(const std::function<bool()>& body) {
        pid_t child = fork();
        if (child == 0) {
            DiskKit kit;
            kit.recording = false;
            SetKitBackend(&kit);
            bool ok = body();
            SetKitBackend(nullptr);
            _exit(ok ? 0 : 1);
        }
        return child;
    }
    static int Wait(pid_t child) {
        int status = 0;
        if (waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path folder;
    char previous[4096] = {};
};

TEST_F(BestScoreTest, ACopyThatEndsLaterWithALowerBestKeepsTheHigherOne) {
    // The slow copy starts its play when the file holds 100 and ends it with
    // 200; in between the quick copy stores 4860.
    Store(100);
    int started[2], go[2];
    ASSERT_EQ(pipe(started), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t slow = Spawn([&] {
        ReadPlayRecord();
        if (game.bestScore != 100) return false;
        char byte = 1;
        if (write(started[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) return false;
        game.score = 200;
        game.bestScore = 200;  // the play scene's own update: 100 <= 200
        WritePlayRecord();
        return true;
    });
    char byte = 0;
    ASSERT_EQ(read(started[0], &byte, 1), 1);
    pid_t quick = Spawn([] {
        game.bestScore = 4860;
        WritePlayRecord();
        return true;
    });
    EXPECT_EQ(Wait(quick), 0);
    EXPECT_EQ(Stored(), LittleEndian(4860));
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    EXPECT_EQ(Wait(slow), 0);
    EXPECT_EQ(Stored(), LittleEndian(4860));
    for (int fd : {started[0], started[1], go[0], go[1]}) close(fd);
}

TEST_F(BestScoreTest, WritersAtTheSameTimeNeverLoseTheHighest) {
    // Four copies store rising bests all at once, each right after the
    // others' (writer w stores 1000 + 4 i + w). Right after each store the
    // file must hold at least that best: a write that read, then lost its
    // turn and replaced a higher best stored meanwhile, shows as a fall.
    constexpr int WRITERS = 4, WRITES = 400;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < WRITERS; ++writer) {
        children.push_back(Spawn([&, writer] {
            char byte;
            if (read(gate[0], &byte, 1) != 1) return false;
            for (int i = 0; i < WRITES; ++i) {
                game.bestScore = 1000 + i * WRITERS + writer;
                WritePlayRecord();
                unsigned char stored[4] = {};
                if (HostReadFile("data/playData.dat", stored, 4) != 4) return false;
                int32_t now = static_cast<int32_t>(stored[0] | stored[1] << 8 | stored[2] << 16 | stored[3] << 24);
                if (now < game.bestScore) return false;
            }
            return true;
        }));
    }
    close(gate[0]);
    const std::string open(WRITERS, 'x');
    ASSERT_EQ(write(gate[1], open.data(), open.size()), static_cast<ssize_t>(open.size()));
    close(gate[1]);
    for (pid_t child : children) EXPECT_EQ(Wait(child), 0) << "a stored best fell";
    EXPECT_EQ(Stored(), LittleEndian(1000 + (WRITES - 1) * WRITERS + WRITERS - 1));
}

TEST_F(BestScoreTest, TemporariesOfCutWritesGoWithTheNextWrite) {
    // What a write killed between making its temporary and renaming it leaves
    // behind, and files that only look alike.
    const std::vector<std::string> stale = {"playData.dat.tmp-Ab12Cd", "playData.dat.tmp-000000"};
    const std::vector<std::string> others = {"playData.dat.tmp-keep", "other.dat.tmp-Ab12Cd", "playData.dat.old"};
    for (const std::string& name : stale) std::ofstream("data/" + name) << "half";
    for (const std::string& name : others) std::ofstream("data/" + name) << "mine";
    Store(100);
    // A best no higher than the stored one writes nothing and removes nothing.
    pid_t lower = Spawn([] {
        game.bestScore = 50;
        WritePlayRecord();
        return true;
    });
    EXPECT_EQ(Wait(lower), 0);
    for (const std::string& name : stale) EXPECT_TRUE(fs::exists("data/" + name)) << name;
    pid_t higher = Spawn([] {
        game.bestScore = 300;
        WritePlayRecord();
        return true;
    });
    EXPECT_EQ(Wait(higher), 0);
    EXPECT_EQ(Stored(), LittleEndian(300));
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists("data/" + name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::exists("data/" + name)) << name;
}

TEST_F(BestScoreTest, AFileThatIsThereButCannotBeReadIsLeftAlone) {
    // A folder in the record's place: neither read nor replaced, and said.
    fs::create_directories("data/playData.dat");
    DiskKit kit;
    KitBackend* before = SetKitBackend(&kit);
    game.bestScore = 0;
    EXPECT_FALSE(ReadPlayRecord());
    ASSERT_EQ(kit.debugOutput.size(), 1u);
    EXPECT_NE(kit.debugOutput[0].find("data/playData.dat"), std::string::npos) << kit.debugOutput[0];
    EXPECT_FALSE(ReadPlayRecord());
    EXPECT_EQ(kit.debugOutput.size(), 1u) << "said once a run";
    game.bestScore = 4860;
    WritePlayRecord();
    SetKitBackend(before);
    EXPECT_TRUE(fs::is_directory("data/playData.dat"));
    ASSERT_EQ(kit.debugOutput.size(), 2u);
    EXPECT_NE(kit.debugOutput[1].find("データファイルのオープンに失敗しました。保存を中止しました。\n"),
              std::string::npos);
    EXPECT_NE(kit.debugOutput[1].find("data/playData.dat"), std::string::npos) << kit.debugOutput[1];
}

}  // namespace
