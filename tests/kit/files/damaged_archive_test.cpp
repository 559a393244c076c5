// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged gameData.ris whose directory promises more than the file holds:
// reading such an entry fails without asking for the promised memory (the
// fuzzer found a 68-byte archive asking for a gigabyte), the game's file layer
// falls back to the folder, and whole entries still read. One that cannot be
// opened at all is said to be damaged, and how, once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "kit/files/archive.h"
#include "kit/files/file_layer.h"

// Every allocation of this program is watched: the largest request is kept,
// and one above 64 MB fails as the machine would. (The compiler cannot see
// that this new and delete belong together once inlined.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
size_t largestRequest = 0;
}
void* operator new(size_t size) {
    if (size > largestRequest) largestRequest = size;
    if (size > (size_t{64} << 20)) throw std::bad_alloc();
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return block;
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

struct Entry {
    std::string name;
    uint32_t offset, size;
};

// An archive with the given directory and `body` bytes after it (scrambled
// with the game's key like a real one, or with key).
std::string MakeArchive(const std::vector<Entry>& entries, const std::string& body,
                        const std::string& key = DEFAULT_ARCHIVE_KEY) {
    std::string plain;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) plain += static_cast<char>(v >> (8 * i));
    };
    u32(static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        plain += static_cast<char>(e.name.size());
        plain += static_cast<char>(e.name.size() >> 8);
        plain += e.name;
        u32(e.offset);
        u32(e.size);
    }
    plain += body;
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(plain[i] ^ key[i % key.size()]);
    return std::string(ARCHIVE_MAGIC, sizeof ARCHIVE_MAGIC) + plain;
}

class DamagedArchive : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hazelnook-archive-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
        unsetenv(ARCHIVE_KEY_VARIABLE);
    }
    void TearDown() override {
        if (chdir("/") != 0) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

TEST_F(DamagedArchive, EntriesPastTheEndFailWithoutTheirMemory) {
    // Directory: 4 + 3 * (2 + 11 + 8) = 67 bytes after the magic, data from 75.
    const uint32_t data = 8 + 4 + 3 * (2 + 11 + 8);
    std::ofstream("gameData.ris", std::ios::binary)
        << MakeArchive({{"image/a.png", data, 5}, {"image/b.png", data + 2, 1000000000u}, {"image/c.png", 0xFFFFFFF0u, 0x20}},
                       "whole");
    Archive archive;
    ASSERT_TRUE(archive.Open("gameData.ris", DEFAULT_ARCHIVE_KEY));
    struct Case {
        const char* name;
        bool reads;
        std::string bytes;
    };
    const Case cases[] = {
        {"image/a.png", true, "whole"},   // ends exactly at the end of the file
        {"image/b.png", false, ""},       // promises a gigabyte
        {"image/c.png", false, ""},       // offset and size beyond 32 bits together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        largestRequest = 0;
        std::vector<unsigned char> bytes;
        EXPECT_EQ(archive.Read(c.name, MAX_PICTURE_FILE_BYTES, bytes), c.reads);
        if (c.reads) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        }
        EXPECT_LT(largestRequest, size_t{1} << 20);
    }

    // The game's file layer takes a damaged entry from the folder instead.
    std::filesystem::create_directories("gameData/image");
    std::ofstream("gameData/image/b.png", std::ios::binary) << "from the folder";
    FileLayer files;
    files.UseArchive(true);
    std::vector<unsigned char> bytes;
    largestRequest = 0;
    ASSERT_TRUE(files.ReadWhole("gameData\\image/b.png", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from the folder");
    EXPECT_LT(largestRequest, size_t{1} << 20);
}

TEST_F(DamagedArchive, TheFuzzersArchiveReadsNothing) {
    // The input the fuzzer found, as it was: an archive header, a garbled
    // directory and a second header inside it.
    const unsigned char found[] = {
        0x48, 0x5a, 0x52, 0x49, 0x53, 0x31, 0x00, 0x00, 0x73, 0x75, 0x69, 0x6c, 0x7f, 0x6d, 0x06, 0x1d, 0x10,
        0x12, 0x0c, 0x43, 0x15, 0x43, 0x1f, 0x1e, 0x16, 0x43, 0x69, 0x6c, 0x74, 0x65, 0x6f, 0x70, 0x71, 0x7e,
        0x69, 0x1f, 0x1b, 0x18, 0x01, 0x14, 0x5e, 0x17, 0x47, 0x01, 0x04, 0x5e, 0x51, 0x70, 0x71, 0x48, 0x5a,
        0x52, 0x49, 0x53, 0x31, 0x00, 0x00, 0x73, 0x72, 0x69, 0x6c, 0x7b, 0x6d, 0x86, 0x90, 0x06};
    std::ofstream("gameData.ris", std::ios::binary).write(reinterpret_cast<const char*>(found), sizeof found);
    Archive archive;
    ASSERT_TRUE(archive.Open("gameData.ris", DEFAULT_ARCHIVE_KEY));
    ASSERT_GT(archive.EntryCount(), 0u);
    largestRequest = 0;
    std::vector<unsigned char> bytes;
    for (const char* name : {"image/a.png", "sound/b.mp3", "sound/\x0f.mp3"}) archive.Read(name, MAX_PICTURE_FILE_BYTES, bytes);
    EXPECT_LT(largestRequest, size_t{1} << 20);
}

// The archive's bytes cut at `at`.
std::string Cut(const std::string& archive, size_t at) { return archive.substr(0, at); }

// The archive's bytes with those from `at` (after the mark) replaced by
// plain, scrambled with the game's key as the archive's own are.
std::string Put(std::string archive, size_t at, std::string plain) {
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(plain[i] ^ DEFAULT_ARCHIVE_KEY[(at + i - sizeof ARCHIVE_MAGIC) % 8]);
    return archive.replace(at, plain.size(), plain);
}

std::string U32(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

TEST_F(DamagedArchive, AnArchiveThatDoesNotOpenSaysWhatIsWrong) {
    const std::string whole = MakeArchive({{"image/a.png", 8 + 4 + 2 + 11 + 8, 5}}, "whole");
    std::string badMark = whole;
    badMark[5] = '2';
    struct Case {
        const char* what;
        std::string bytes;  // of gameData.ris; "folder" makes it a folder
        const char* said;   // a part of Problem()
    };
    const Case cases[] = {
        {"its mark damaged", badMark, "is damaged: it does not begin with the archive mark HZRIS1"},
        {"only its mark", Cut(whole, 10), "is damaged: it ends before its entry count"},
        {"an entry count too large", Put(whole, 8, U32(70000)),
         "is damaged: its entry count says 70000, more than the 65536 an archive holds"},
        {"more entries counted than listed", Put(Cut(whole, 8 + 4 + 2 + 11 + 8), 8, U32(2)),
         "is damaged: its list of entries ends early, at entry 2 of 2"},
        {"a name longer than a name can be", Put(whole, 12, "\xff\x7f"),
         "is damaged: entry 1 of 1 has a name of 32767 bytes"},
        {"scrambled with another key", MakeArchive({{"image/a.png", 33, 5}}, "whole", "another"),
         "or it was scrambled with another key"},
        {"a folder", "folder", "cannot be read: a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        std::filesystem::remove_all("gameData.ris", ignored);
        if (c.bytes == "folder")
            std::filesystem::create_directory("gameData.ris");
        else
            std::ofstream("gameData.ris", std::ios::binary) << c.bytes;
        Archive archive;
        EXPECT_FALSE(archive.Open("gameData.ris", DEFAULT_ARCHIVE_KEY));
        EXPECT_NE(archive.Problem().find(c.said), std::string::npos) << archive.Problem();
        EXPECT_EQ(archive.EntryCount(), 0u);
    }

    // No archive at all is nothing wrong; a whole one opens.
    std::filesystem::remove_all("gameData.ris");
    Archive archive;
    EXPECT_FALSE(archive.Open("gameData.ris", DEFAULT_ARCHIVE_KEY));
    EXPECT_EQ(archive.Problem(), "");
    std::ofstream("gameData.ris", std::ios::binary) << whole;
    EXPECT_TRUE(archive.Open("gameData.ris", DEFAULT_ARCHIVE_KEY));
    EXPECT_EQ(archive.Problem(), "");
}

TEST_F(DamagedArchive, TheFileLayerSaysOnceThatTheArchiveIsNotUsed) {
    std::filesystem::create_directories("gameData/image");
    std::ofstream("gameData/image/a.png", std::ios::binary) << "from the folder";
    std::vector<unsigned char> bytes;
    {  // No archive: nothing said.
        FileLayer files;
        files.UseArchive(true);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(files.ReadWhole("gameData\\image/a.png", MAX_PICTURE_FILE_BYTES, bytes));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    std::ofstream("gameData.ris", std::ios::binary) << "HZRIS2" << std::string(20, '\0');
    FileLayer files;
    files.UseArchive(true);
    files.SetArchiveKey(DEFAULT_ARCHIVE_KEY);
    files.SetArchiveExtension("ris");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(files.ReadWhole("gameData\\image/a.png", MAX_PICTURE_FILE_BYTES, bytes));
    EXPECT_FALSE(files.ReadWhole("gameData\\image/b.png", MAX_PICTURE_FILE_BYTES, bytes));
    files.SetArchiveKey(DEFAULT_ARCHIVE_KEY);  // looked for again, not said again
    EXPECT_FALSE(files.ReadWhole("gameData\\image/c.png", MAX_PICTURE_FILE_BYTES, bytes));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "hazelnook: gameData.ris is damaged: it does not begin with the archive mark HZRIS1; it is not used "
              "(files are looked for in the folder gameData)\n");
}

}  // namespace
