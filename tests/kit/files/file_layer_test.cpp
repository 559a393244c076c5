// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real file layer: the archive (format, key, lookup order, the packer),
// the line reader, and the host's loose files (safe replace, folders), the
// last two through the null kit, whose files are real.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "kit/files/archive.h"
#include "kit/files/file_layer.h"
#include "kit/kit.h"
#include "kit/null/null_kit.h"
#include "support/scratch_folder.h"

namespace {

// Each test writes small files under relative paths in a scratch folder, reads them back through
// the file layer, an Archive or the null kit, and compares the bytes. Where both the archive and
// the folder could answer, their contents differ or only one has the file, so the bytes tell which
// source was used. Settings that belong to the whole process, such as the key variable, the umask
// and the file size limit, are put back before the results are checked, so that a failed check
// does not carry them into the next test.
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

// A directory iterator gives no fixed order, so the names are sorted to compare with a list.
// Subfolders are named but not entered.
std::vector<std::string> FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test in a fresh working folder, with the archive key the game sets.
class FilesTest : public ::testing::Test {
protected:
    // The key variable wins over the key a test sets, so a value left in the shell would make the
    // archives packed here unreadable.
    void SetUp() override {
        unsetenv(ARCHIVE_KEY_VARIABLE);
        folder = std::make_unique<ScratchFolder>();
    }
    void TearDown() override { folder.reset(); }
    std::unique_ptr<ScratchFolder> folder;
};

TEST_F(FilesTest, ArchiveIsLookedUpBeforeTheFolderOnlyForTheDataTree) {
    WriteText("gameData/key/both.txt", "from the folder");
    WriteText("gameData/key/loose_only.txt", "loose only");
    WriteText("key_config.ini", "top level");
    // Entry names leave out the gameData folder: gameData/key/both.txt is looked up as
    // key/both.txt. key_config.ini is packed too, to show that a name outside that folder does not
    // reach the archive even when an entry matches.
    ASSERT_TRUE(WriteArchive("gameData.ris",
                             {{"key/both.txt", Bytes("from the archive")},
                              {"image/Mixed/Case.png", Bytes("case")},
                              {"key_config.ini", Bytes("never looked up")}},
                             "quiltmop", nullptr));
    FileLayer files;
    files.UseArchive(true);
    files.SetArchiveKey("quiltmop");
    files.SetArchiveExtension("ris");
    struct Case {
        const char* name;
        bool found;
        const char* content;
    };
    const Case cases[] = {
        {"gameData\\key/both.txt", true, "from the archive"},
        {"gameData/key/both.txt", true, "from the archive"},
        {"gameData\\key/loose_only.txt", true, "loose only"},
        {"gameData\\image/mixed/case.png", true, "case"},  // archive names ignore case
        {"gameData\\key/none.txt", false, ""},
        {"key_config.ini", true, "top level"},  // not below gameData: a loose file
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        EXPECT_EQ(files.ReadWhole(c.name, MAX_PICTURE_FILE_BYTES, bytes), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(Text(bytes), c.content) << c.name;
        }
    }
    // Switched off, or under another extension, the archive is not used.
    std::vector<unsigned char> bytes;
    // There is no gameData.dat, so the read falls through to the folder. The change must take
    // effect on a layer that has already read from gameData.ris.
    files.SetArchiveExtension("dat");
    ASSERT_TRUE(files.ReadWhole("gameData\\key/both.txt", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_EQ(Text(bytes), "from the folder");
    // The right extension is set again first, so that UseArchive(false) is the only reason left
    // for the folder to answer.
    files.SetArchiveExtension("ris");
    files.UseArchive(false);
    ASSERT_TRUE(files.ReadWhole("gameData\\key/both.txt", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_EQ(Text(bytes), "from the folder");
}

TEST_F(FilesTest, ArchiveBytesAreScrambledWithTheKey) {
    std::string secret = "KEY_SWAP=44 and a longer secret line";
    ASSERT_TRUE(WriteArchive("gameData.ris", {{"secret.txt", Bytes(secret)}}, "quiltmop", nullptr));
    std::string raw = ReadText("gameData.ris");
    // The mark stays readable; what follows it, entry names as well as contents, is scrambled.
    EXPECT_EQ(raw.compare(0, 6, "HZRIS1"), 0);
    EXPECT_EQ(raw.find("KEY_SWAP"), std::string::npos);
    EXPECT_EQ(raw.find("secret.txt"), std::string::npos);

    Archive right, wrong;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(right.Open("gameData.ris", "quiltmop"));
    ASSERT_TRUE(right.Read("secret.txt", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_EQ(Text(bytes), secret);
    // A wrong key may show at opening, at reading or only as garbled bytes. Any of these will do;
    // the test fails only if all three steps succeed and the text comes back.
    EXPECT_FALSE(wrong.Open("gameData.ris", "otherkey") && wrong.Read("secret.txt", MAX_PICTURE_FILE_BYTES, bytes) && Text(bytes) == secret);

    // The environment's key wins over the game's.
    ASSERT_TRUE(WriteArchive("gameData.ris", {{"secret.txt", Bytes(secret)}}, "envkey", nullptr));
    setenv(ARCHIVE_KEY_VARIABLE, "envkey", 1);
    FileLayer files;
    files.UseArchive(true);
    files.SetArchiveKey("quiltmop");
    // The result is kept and checked only after the variable is unset, because a failing ASSERT
    // leaves the test at once.
    bool found = files.ReadWhole("gameData\\secret.txt", MAX_PICTURE_FILE_BYTES, bytes);
    unsetenv(ARCHIVE_KEY_VARIABLE);
    ASSERT_TRUE(found);
    EXPECT_EQ(Text(bytes), secret);
}

// Big pictures asked for ahead are read on the decoder's thread while the
// game's thread goes on reading and peeking at the same archive: each read
// must get its own entry's bytes. A reading made before the archive is
// switched off still reads from the archive it was made with.
TEST_F(FilesTest, ReadingsOnAnotherThreadGetTheirOwnBytes) {
    std::string one(300000, 'a'), two(200000, 'b');
    // A digit at every seventh byte (0, 7, 4, 1 and so on) makes the text differ from place to
    // place, so a read from a slightly wrong offset does not compare equal as it would with plain
    // a's.
    for (size_t i = 0; i < one.size(); i += 7) one[i] = static_cast<char>('0' + i % 10);
    ASSERT_TRUE(WriteArchive("gameData.ris", {{"one.bin", Bytes(one)}, {"two.bin", Bytes(two)}}, "quiltmop", nullptr));
    WriteText("gameData/loose.txt", "loose");
    FileLayer files;
    files.UseArchive(true);
    // Both readings are made while the archive is on, one for an entry and one for a loose file,
    // and are used again after it is switched off.
    const FileLayer::Reading readOne = files.Reader("gameData\\one.bin", MAX_PICTURE_FILE_BYTES);
    const FileLayer::Reading readLoose = files.Reader("gameData\\loose.txt", MAX_PICTURE_FILE_BYTES);
    // Plain ints are enough: the decoder's thread writes only wrongOnes, this thread only
    // wrongTwos, and both are read after the join.
    int wrongOnes = 0, wrongTwos = 0;
    std::thread decoder([&] {
        for (int round = 0; round < 60; ++round) {
            std::vector<unsigned char> bytes;
            if (!readOne(bytes) || Text(bytes) != one) ++wrongOnes;
        }
    });
    for (int round = 0; round < 60; ++round) {
        std::vector<unsigned char> bytes, head, tail;
        uint64_t size = 0;
        if (!files.ReadWhole("gameData\\two.bin", MAX_PICTURE_FILE_BYTES, bytes) || Text(bytes) != two) ++wrongTwos;
        // Peeks at the very entry the other thread is reading, so a file position shared without
        // care would show in either result.
        if (!files.Peek("gameData\\one.bin", 4, 4, head, tail, &size) || Text(head) != one.substr(0, 4)) ++wrongTwos;
    }
    decoder.join();
    EXPECT_EQ(wrongOnes, 0);
    EXPECT_EQ(wrongTwos, 0);

    files.UseArchive(false);
    std::vector<unsigned char> bytes;
    // one.bin exists only in the archive, so the layer no longer finds it, while readOne below
    // still does.
    EXPECT_FALSE(files.ReadWhole("gameData\\one.bin", MAX_PICTURE_FILE_BYTES, bytes));
    ASSERT_TRUE(readOne(bytes));
    EXPECT_EQ(Text(bytes), one);
    ASSERT_TRUE(readLoose(bytes));
    EXPECT_EQ(Text(bytes), "loose");
}

TEST_F(FilesTest, BrokenOrMissingArchiveFallsBackToTheFolder) {
    WriteText("gameData/a.txt", "folder");
    FileLayer files;
    files.UseArchive(true);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(files.ReadWhole("gameData\\a.txt", MAX_PICTURE_FILE_BYTES, bytes));  // no archive at all
    EXPECT_EQ(Text(bytes), "folder");
    // The file ends inside the eight-byte mark, before any entry count.
    WriteText("gameData.ris", "HZRIS1");  // cut short
    files.UseArchive(true);
    ASSERT_TRUE(files.ReadWhole("gameData\\a.txt", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_EQ(Text(bytes), "folder");
}

TEST_F(FilesTest, PackerPacksAFolderTheKitReads) {
    WriteText("tree/image/story/0101bg.png", "picture bytes");
    WriteText("tree/sound/bgm/play01.mp3", std::string(100000, '\x5A'));
    WriteText("tree/key_config.ini", "x");
    // The packer is run as a program from the build folder, so it has to be built before this test
    // runs.
    std::string packer = HAZELNOOK_BUILD_DIR "/tools/pack/hazelnook-pack";
    ASSERT_TRUE(std::filesystem::exists(packer)) << packer;
    ASSERT_EQ(std::system((packer + " gameData.ris tree > pack.log").c_str()), 0);
    Archive archive;
    ASSERT_TRUE(archive.Open("gameData.ris", DEFAULT_ARCHIVE_KEY));
    EXPECT_EQ(archive.EntryCount(), 3u);
    // No key or extension is set, so the layer's defaults have to agree with what the packer
    // writes. The files lie under tree, not gameData, so these reads can only come from the
    // archive.
    FileLayer files;
    files.UseArchive(true);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(files.ReadWhole("gameData\\image/story/0101bg.png", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_EQ(Text(bytes), "picture bytes");
    ASSERT_TRUE(files.ReadWhole("gameData\\sound/bgm/play01.mp3", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_EQ(bytes.size(), 100000u);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0x5A; }));
    // Scripts rely on the exit status: a missing folder and a missing argument must both give a
    // nonzero one.
    EXPECT_NE(std::system((packer + " out.ris no_such_folder 2> pack.err").c_str()), 0);
    EXPECT_NE(std::system((packer + " only_one_argument 2> pack.err").c_str()), 0);
}

TEST_F(FilesTest, ReadLineSplitsLongLinesAndDropsLineEnds) {
    std::string longLine(300, 'x');
    std::string exact(127, 'e');
    WriteText("lines.txt", "first\r\nsecond\n\r\n" + longLine + "\n" + exact + "\r\nmid\rdle\nlast");
    NullKit kit;
    int handle = kit.OpenFileForRead("lines.txt", 0);
    ASSERT_NE(handle, 0);
    // A buffer of 128 holds 127 characters and the closing zero, so 300 x's come out as 127 + 127
    // + 46. The line of exactly 127 must take its line end with it, or an empty line would follow.
    // A lone \r stays in the text, and the last line needs no line end.
    const std::vector<std::string> expected = {"first", "second", "", std::string(127, 'x'), std::string(127, 'x'),
                                               std::string(46, 'x'), exact, "mid\rdle", "last"};
    char buffer[128];
    for (const std::string& line : expected) {
        // Old text is overwritten with # so that a missing closing zero or a leftover from the
        // previous line shows in the comparison.
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(kit.ReadLine(buffer, 128, handle), 0) << line;
        EXPECT_EQ(std::string(buffer), line);
    }
    EXPECT_EQ(kit.ReadLine(buffer, 128, handle), -1);
    EXPECT_EQ(kit.ReadLine(buffer, 128, handle), -1);
    EXPECT_EQ(kit.CloseFile(handle), 0);
    EXPECT_EQ(kit.ReadLine(buffer, 128, handle), -1);  // closed
    EXPECT_EQ(kit.OpenFileForRead("missing.ini", 0), 0);
    WriteText("empty.txt", "");
    // An empty file still opens, with a handle that is not 0, and reports its end at the first
    // read; a missing file gives handle 0.
    int empty = kit.OpenFileForRead("empty.txt", 0);
    ASSERT_NE(empty, 0);
    EXPECT_EQ(kit.ReadLine(buffer, 128, empty), -1);
}

TEST_F(FilesTest, HostFilesMapBackslashesAndReadUpToTheirSize) {
    NullKit kit;
    EXPECT_TRUE(kit.HostCreateDirectory("data"));
    EXPECT_TRUE(kit.HostCreateDirectory("data"));  // already there
    WriteText("blocker", "a file");
    EXPECT_FALSE(kit.HostCreateDirectory("blocker\\sub"));
    EXPECT_TRUE(kit.HostWriteFile("data\\playData.dat", "\x01\x02\x03\x04", 4));
    EXPECT_EQ(ReadText("data/playData.dat"), std::string("\x01\x02\x03\x04"));
    unsigned char buffer[8] = {};
    // The result is the number of bytes read, the smaller of file size and room: 4 with room for
    // 8, 2 with room for 2. A missing file gives -1.
    EXPECT_EQ(kit.HostReadFile("data\\playData.dat", buffer, 8), 4);
    EXPECT_EQ(buffer[3], 4);
    EXPECT_EQ(kit.HostReadFile("data\\playData.dat", buffer, 2), 2);
    EXPECT_EQ(kit.HostReadFile("data\\missing.dat", buffer, 8), -1);
    EXPECT_EQ(FolderListing("data"), std::vector<std::string>{"playData.dat"});  // no temporary left behind
    // A new file gets the usual mode, a replaced one keeps its own.
    namespace fs = std::filesystem;
    // The umask is fixed so that the expected mode does not depend on who runs the test: 0666
    // without 022 is 0644.
    mode_t mask = umask(022);
    EXPECT_TRUE(kit.HostWriteFile("data\\fresh.dat", "x", 1));
    umask(mask);
    EXPECT_EQ(fs::status("data/fresh.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // 0640 differs from the 0644 a new file would get here, so a replacement that lost the old
    // mode would be noticed.
    fs::permissions("data/playData.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(kit.HostWriteFile("data\\playData.dat", "\x05", 1));
    EXPECT_EQ(fs::status("data/playData.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FilesTest, FailedHostWriteLeavesTheOldFileWhole) {
    NullKit kit;
    WriteText("data/playData.dat", "old!");
    // A parent that is a regular file: the write cannot even start.
    EXPECT_FALSE(kit.HostWriteFile("data\\playData.dat\\inner", "new!", 4));
    // A write that fails half-way: the file size limit cuts it off.
    struct sigaction ignore {}, previous {};
    // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write return an error instead. It is ignored before the limit drops and restored
    // after the limit is back.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, but could not raise a lowered hard limit.
    limit = saved;
    limit.rlim_cur = 2;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Twenty bytes against a limit of two. The result is checked later because the limit holds for
    // every file this process writes, which may include the test's own output.
    bool written = kit.HostWriteFile("data\\playData.dat", "a longer new content", 20);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText("data/playData.dat"), "old!");
    // The failed write must also clear away whatever it had begun, leaving the old file alone in
    // the folder.
    EXPECT_EQ(FolderListing("data"), std::vector<std::string>{"playData.dat"});
    // And when nothing is in the way the file is replaced.
    EXPECT_TRUE(kit.HostWriteFile("data\\playData.dat", "new!", 4));
    EXPECT_EQ(ReadText("data/playData.dat"), "new!");
}

}  // namespace
