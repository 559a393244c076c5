// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the file layer's writes leave behind whatever the name leads to: a
// link is written through, a device or a pipe is written into (a pipe nobody
// reads is refused at once, never waited on), a folder is refused, a file on a
// full disk is left whole, a recording replaces nothing until its first line,
// and the best score's lock file is gone after each write.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "kit/files/line_files.h"
#include "kit/files/loose_files.h"
#include "kit/files/output_places.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Puts a name, often a bare "out", into a known state inside a scratch folder, lets the file layer
// write to it, then checks the result, the reason text and what the disk holds. The relative names
// count on the live ScratchFolder being the working directory. The helpers look at a name without
// following links, so a link that was replaced by a plain file shows up. Tests that write to a
// pipe need a fixed order: start the reader, hold a writer's end, write, close the held end, and
// only then collect what was read.
bool IsLink(const std::string& path) { return fs::is_symlink(fs::symlink_status(path)); }
bool IsPipe(const std::string& path) { return fs::is_fifo(fs::symlink_status(path)); }

// A character device of our own in the scratch folder (1,3 reads and writes
// as /dev/null, 1,7 as /dev/full): a write that went wrong replaces this one,
// never the machine's. Needs root; false when it cannot be made.
bool MakeDevice(const char* name, unsigned minor) {
    // mknod also fails on a name that is taken, so callers pick a free one.
    return ::mknod(name, S_IFCHR | 0666, makedev(1, minor)) == 0;
}
// A link to a device gives false here, so a linked case has to ask about the target's own name.
bool IsDevice(const char* name) { return fs::is_character_file(fs::symlink_status(name)); }

// Every name in the folder that is a write's temporary.
std::vector<std::string> Temporaries(const std::string& folder) {
    // The search does not go into subfolders. Where a link leads into another folder, that folder
    // needs a check of its own.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(entry.path());
    return found;
}

// Reads a pipe whole in the background, from before the write until the writer closes it.
std::future<std::string> ReadPipeAside(const std::string& path) {
    // The async policy forces a real thread; a deferred read would not start until get(). The
    // future's destructor waits for the reader, so every writer's end must be closed before the
    // future goes away.
    return std::async(std::launch::async, [path] { return ReadText(path); });
}

// Waits until a reader has the pipe open and gives a writer's end of it, to
// be closed after the write under test: until then the reader sees no end.
int HoldPipeOnceRead(const std::string& path) {
    // Opening a pipe for writing with O_NONBLOCK fails while no reader has it, so success proves
    // that the reader is there. A plain open would wait instead. 500 tries of 2 ms give up after
    // about one second.
    for (int tries = 0; tries < 500; ++tries) {
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

class OutputWritesTest : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<ScratchFolder>(); }
    void TearDown() override { folder.reset(); }
    // Held by pointer so that a derived fixture chooses when the folder goes: FullDiskTest has to
    // unmount its disk first.
    std::unique_ptr<ScratchFolder> folder;
};

TEST_F(OutputWritesTest, SafeWriteGoesThroughLinksAndIntoDevicesAndRefusesFolders) {
    struct Case {
        const char* what;
        std::function<void()> make;  // what "out" is before the write
        // Stands for two expectations: the value returned, and whether the reason stays empty.
        bool written;
        std::function<void()> check;  // what it is after
    };
    const Case cases[] = {
        {"a regular file", [] { WriteText("out", "old"); }, true, [] { EXPECT_EQ(ReadText("out"), "new"); }},
        {"no file yet", [] {}, true, [] { EXPECT_EQ(ReadText("out"), "new"); }},
        {"a link to a file in another folder",
         [] {
             WriteText("elsewhere/real.ini", "old");
             fs::create_symlink("elsewhere/real.ini", "out");
         },
         true,
         [] {
             EXPECT_TRUE(IsLink("out"));
             EXPECT_EQ(ReadText("elsewhere/real.ini"), "new");
             // The loop below looks for temporaries only in the top folder, so the target's folder
             // is checked here.
             EXPECT_TRUE(Temporaries("elsewhere").empty());
         }},
        {"a link to a link to a file",
         [] {
             WriteText("real", "old");
             fs::create_symlink("real", "middle");
             // The chain is out, middle, real. Both links must survive, so resolving only the
             // first step and replacing "middle" would fail the case.
             fs::create_symlink("middle", "out");
         },
         true,
         [] {
             EXPECT_TRUE(IsLink("out"));
             EXPECT_TRUE(IsLink("middle"));
             EXPECT_EQ(ReadText("real"), "new");
         }},
        {"a link to a file not made yet",
         [] {
             // Only the folder exists, so the link dangles. The write must create the file where
             // the link points and not put one in the link's place.
             fs::create_directory("later");
             fs::create_symlink("later/made.ini", "out");
         },
         true,
         [] {
             EXPECT_TRUE(IsLink("out"));
             EXPECT_EQ(ReadText("later/made.ini"), "new");
         }},
        {"a device",
         [] { ASSERT_TRUE(MakeDevice("out", 3)); },
         true, [] { EXPECT_TRUE(IsDevice("out")); }},
        {"a link to a device",
         [] {
             // What is written to this device cannot be read back, so the checks cover only the
             // kinds of the two names.
             ASSERT_TRUE(MakeDevice("null", 3));
             fs::create_symlink("null", "out");
         },
         true,
         [] {
             EXPECT_TRUE(IsLink("out"));
             EXPECT_TRUE(IsDevice("null"));
         }},
        {"a pipe nobody reads", [] { ASSERT_EQ(::mkfifo("out", 0600), 0); }, false, [] { EXPECT_TRUE(IsPipe("out")); }},
        {"a folder", [] { fs::create_directory("out"); }, false, [] { EXPECT_TRUE(fs::is_directory("out")); }},
        {"a link to a folder",
         [] {
             fs::create_directory("real");
             fs::create_symlink("real", "out");
         },
         false, [] { EXPECT_TRUE(fs::is_empty("real")); }},
        {"a loop of links",
         [] {
             // Each link names the other, so following them never reaches a file. The write has to
             // give up and leave the link as it was.
             fs::create_symlink("out", "back");
             fs::create_symlink("back", "out");
         },
         false, [] { EXPECT_TRUE(IsLink("out")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts in an empty folder of its own, so the "out" of one case cannot be met
        // by the next. It is dropped at the end of each round, also on continue.
        ScratchFolder fresh;
        // The skip goes by the word "device" in the case's description. A new case that needs a
        // device must carry that word, or it fails without root instead of being skipped.
        if (std::string(c.what).find("device") != std::string::npos && !MakeDevice("probe", 3)) {
            std::printf("skipped \"%s\": making a device needs root\n", c.what);
            continue;
        }
        // Removing a name that is not there is no error, so this also serves the cases that made
        // no probe.
        fs::remove("probe");
        c.make();
        std::string reason;
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(WriteLooseFileSafely("out", "new", 3, &reason), c.written) << reason;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the write waited";
        // The reason is filled exactly when the write is refused.
        EXPECT_EQ(reason.empty(), c.written) << reason;
        c.check();
        EXPECT_TRUE(Temporaries(".").empty());
    }
}

TEST_F(OutputWritesTest, SafeWriteFillsAPipeThatIsRead) {
    ASSERT_EQ(::mkfifo("out", 0600), 0);
    std::future<std::string> read = ReadPipeAside("out");
    // Once this returns, the pipe surely has a reader, so the write below cannot be refused for
    // lack of one.
    int held = HoldPipeOnceRead("out");
    ASSERT_GE(held, 0);
    std::string reason;
    EXPECT_TRUE(WriteLooseFileSafely("out", "through the pipe", 16, &reason)) << reason;
    ::close(held);
    // get() returns only after the reader has seen the end of the pipe, which needs the held end
    // closed first.
    EXPECT_EQ(read.get(), "through the pipe");
    EXPECT_TRUE(IsPipe("out"));
}

TEST_F(OutputWritesTest, ReasonsSayWhatTheNameIs) {
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    std::string reason;
    EXPECT_FALSE(WriteLooseFileSafely("folder", "x", 1, &reason));
    EXPECT_NE(reason.find("folder"), std::string::npos) << reason;
    EXPECT_FALSE(WriteLooseFileSafely("pipe", "x", 1, &reason));
    EXPECT_NE(reason.find("nobody reads"), std::string::npos) << reason;
    // Opening a stream refuses an unread pipe with the same wording as the whole-file write.
    EXPECT_EQ(OpenOutputStream("pipe", reason), nullptr);
    EXPECT_NE(reason.find("nobody reads"), std::string::npos) << reason;
    // This device can be opened, but each write to it fails with "no space left", so the error
    // comes from the writing and not from the opening. Without root this part is passed over.
    if (MakeDevice("full", 7)) {
        EXPECT_FALSE(WriteLooseFileSafely("full", "x", 1, &reason));
        EXPECT_NE(reason.find("space"), std::string::npos) << reason;
        EXPECT_TRUE(IsDevice("full"));
    }
}

TEST_F(OutputWritesTest, BestScoreUpdateWritesThroughItsLinkAndLeavesNoLockFile) {
    WriteText("saves/playData.dat", "old!");
    fs::create_directory("data");
    // A relative link target counts from the link's own folder, here "data", hence the leading
    // "..".
    fs::create_symlink("../saves/playData.dat", "data/playData.dat");
    // The second round starts from what the first left, so a lock file still lying about would
    // show.
    for (const char* next : {"1234", "5678"}) {
        std::string reason;
        UpdateResult result = UpdateLooseFileLocked(
            "data\\playData.dat", 4,
            [next](const std::string*, std::string& out) {
                // The old contents are ignored and the whole file is replaced; the counting test
                // below builds on them instead.
                out = next;
                return UpdateChoice::Write;
            },
            reason);
        EXPECT_EQ(result, UpdateResult::Written) << reason;
        EXPECT_TRUE(IsLink("data/playData.dat"));
        EXPECT_EQ(ReadText("saves/playData.dat"), next);
        // The count of one is the link itself, so neither a lock file nor a temporary was left in
        // its folder.
        EXPECT_EQ(std::distance(fs::directory_iterator("data"), fs::directory_iterator()), 1) << "beside the link: nothing";
        EXPECT_FALSE(fs::exists("saves/playData.dat.lock"));
        EXPECT_TRUE(Temporaries("saves").empty());
    }
}

TEST_F(OutputWritesTest, WritersTakingTurnsOnOneFileLoseNoUpdate) {
    // Each adds one to the number in the file; a lock file removed under a
    // writer that waits on it must not let two writers in at once.
    WriteText("count", "0");
    // Being constexpr, EACH can be used in the thread's lambda without a capture.
    constexpr int WRITERS = 4, EACH = 50;
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w)
        writers.emplace_back([] {
            for (int i = 0; i < EACH; ++i) {
                std::string reason;
                UpdateLooseFileLocked(
                    "count", 16,
                    [](const std::string* now, std::string& out) {
                        // A null pointer means there is no file yet and counts as "0". Reading and
                        // adding happen inside the callback, so the sum is right only if no other
                        // writer gets in before the result is stored.
                        out = std::to_string(std::stoi(now ? *now : "0") + 1);
                        return UpdateChoice::Write;
                    },
                    reason);
            }
        });
    for (std::thread& writer : writers) writer.join();
    // 4 writers of 50 turns make 200. Two writers that both read 7 would both store 8, and the
    // total would fall short; an update that failed would show the same way.
    EXPECT_EQ(ReadText("count"), std::to_string(WRITERS * EACH));
    EXPECT_FALSE(fs::exists("count.lock"));
}

TEST_F(OutputWritesTest, RecordingReplacesTheOldFileOnlyAtItsFirstLine) {
    struct Case {
        const char* what;
        bool append;  // a line is appended before the close
        const char* after;
    };
    const Case cases[] = {
        {"closed before the first line", false, "the old replay\n"},
        {"a first line appended", true, "header\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder fresh;
        WriteText("rec.txt", "the old replay\n");
        ::chmod("rec.txt", 0640);
        fs::create_symlink("rec.txt", "link.txt");
        std::string reason;
        {
            // The inner block ends the appender's life before the checks, so they see what is left
            // once it is gone.
            LooseAppender appender;
            ASSERT_TRUE(appender.Create("link.txt", reason)) << reason;
            // Read through the real name while the recording is open: Create alone must not empty
            // or replace the old file.
            EXPECT_EQ(ReadText("rec.txt"), "the old replay\n") << "made ready, nothing taken away";
            if (c.append) {
                EXPECT_TRUE(appender.Append("header\n", 7, reason)) << reason;
            }
            EXPECT_TRUE(appender.Close(reason)) << reason;
        }
        EXPECT_EQ(ReadText("rec.txt"), c.after);
        EXPECT_TRUE(IsLink("link.txt"));
        // 0640 was set before the recording, so a replacement file that did not take over the old
        // permissions would be noticed.
        EXPECT_EQ(fs::status("rec.txt").permissions() & fs::perms::all, fs::perms(0640));
        EXPECT_TRUE(Temporaries(".").empty());
    }
    // Dropped without a close (the program ending early) leaves no temporary either.
    {
        LooseAppender appender;
        std::string reason;
        ASSERT_TRUE(appender.Create("new.txt", reason)) << reason;
    }
    // No line was appended, so the final name must never have appeared.
    EXPECT_FALSE(fs::exists("new.txt"));
    EXPECT_TRUE(Temporaries(".").empty());
}

TEST_F(OutputWritesTest, RecordingIntoAPipeOrADeviceNeverWaits) {
    ASSERT_EQ(::mkfifo("rec.fifo", 0600), 0);
    std::string reason;
    LooseAppender unread;
    // The refusal comes from Create already, before there is a line to write.
    EXPECT_FALSE(unread.Create("rec.fifo", reason));
    EXPECT_NE(reason.find("nobody reads"), std::string::npos) << reason;

    std::future<std::string> read = ReadPipeAside("rec.fifo");
    int held = HoldPipeOnceRead("rec.fifo");
    ASSERT_GE(held, 0);
    {
        LooseAppender appender;
        EXPECT_TRUE(appender.Create("rec.fifo", reason)) << reason;
        EXPECT_TRUE(appender.Append("line\n", 5, reason)) << reason;
        EXPECT_TRUE(appender.Close(reason)) << reason;
    }
    ::close(held);
    EXPECT_EQ(read.get(), "line\n");

    if (MakeDevice("null", 3)) {
        LooseAppender toNull;
        ASSERT_TRUE(toNull.Create("null", reason)) << reason;
        EXPECT_TRUE(toNull.Append("x\n", 2, reason)) << reason;
        EXPECT_TRUE(toNull.Close(reason)) << reason;
        EXPECT_TRUE(IsDevice("null"));
    }

    fs::create_directory("folder");
    LooseAppender intoFolder;
    EXPECT_FALSE(intoFolder.Create("folder", reason));
    // An empty folder shows that the refused Create left no temporary inside it.
    EXPECT_TRUE(fs::is_empty("folder"));
}

TEST_F(OutputWritesTest, SameExistingFileFollowsLinksAndHardLinks) {
    WriteText("a.txt", "a");
    // Same contents as a.txt on purpose: a comparison by contents would wrongly call the two one
    // file.
    WriteText("b.txt", "a");
    fs::create_symlink("a.txt", "soft.txt");
    // A hard link is a second name for the same file, with no link to follow, so comparing
    // resolved paths would not be enough.
    fs::create_hard_link("a.txt", "hard.txt");
    struct Case {
        const char *first, *second;
        bool same;
    };
    const Case cases[] = {
        {"a.txt", "a.txt", true},   {"a.txt", "./a.txt", true}, {"soft.txt", "a.txt", true},
        {"hard.txt", "soft.txt", true}, {"a.txt", "b.txt", false}, {"a.txt", "missing.txt", false},
        {"missing.txt", "missing.txt", false},
    };
    // "missing.txt" against itself is false: equal names do not count unless the file exists.
    for (const Case& c : cases) EXPECT_EQ(SameExistingFile(c.first, c.second), c.same) << c.first << " " << c.second;
}

// A small tmpfs stands for a full disk (mounting needs root).
class FullDiskTest : public OutputWritesTest {
protected:
    void SetUp() override {
        // Comes first because the mount point is made inside the scratch folder.
        OutputWritesTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "a full disk needs a tmpfs, and mounting one needs root";
        fs::create_directory("disk");
        disk = folder->path + "/disk";
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override {
        // The unmount must come before the base class drops the folder, since a mounted directory
        // cannot be removed.
        if (mounted) ::umount(disk.c_str());
        OutputWritesTest::TearDown();
    }
    std::string disk;
    // TearDown runs even when SetUp skipped the test; the flag keeps it from unmounting what was
    // never mounted.
    bool mounted = false;
};

TEST_F(FullDiskTest, SafeWriteLeavesTheOldFileWhole) {
    const std::string old(1000, 'o');
    WriteText(disk + "/shot.bmp", old);
    // 100 * 1024 is 102400 bytes against the disk's 65536, while the old 1000 bytes fit easily.
    const std::string big(100 * 1024, 'n');  // more than the disk holds
    std::string reason;
    EXPECT_FALSE(WriteLooseFileSafely((disk + "/shot.bmp").c_str(), big.data(), static_cast<int>(big.size()), &reason));
    EXPECT_NE(reason.find("space"), std::string::npos) << reason;
    EXPECT_EQ(ReadText(disk + "/shot.bmp"), old);
    EXPECT_TRUE(Temporaries(disk).empty());
}

}  // namespace
