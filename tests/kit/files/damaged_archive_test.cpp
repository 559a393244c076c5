// A damaged gameData.ris whose directory promises more than the file holds:
// reading such an entry fails without asking for the promised memory (the
// fuzzer found a 68-byte archive asking for a gigabyte), the game's file layer
// falls back to the folder, and whole entries still read.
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
// with the game's key like a real one).
std::string MakeArchive(const std::vector<Entry>& entries, const std::string& body) {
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
    std::string key = DEFAULT_ARCHIVE_KEY;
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

}  // namespace
