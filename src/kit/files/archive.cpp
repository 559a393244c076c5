// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/files/archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kit/files/caps.h"
#include "kit/files/loose_files.h"

namespace {

// Packs named blocks of bytes into one file and reads them back by name. WriteArchive builds a
// table of names, offsets and sizes, puts the data after it and XORs all but the magic with the
// key. Open reads that table into a map keyed by lower-case name, and Contains, Read and Peek look
// names up there, so they find nothing until Open has succeeded. Unscramble works from a file
// offset alone, which lets a range be decoded without the bytes before it.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void PutU16(std::vector<unsigned char>& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 255));
    out.push_back(static_cast<unsigned char>((value >> 8) & 255));
}

// Low half first, which with PutU16 gives little-endian order: 0x12345678 is stored as 78 56 34
// 12.
void PutU32(std::vector<unsigned char>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

}  // namespace

bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries, const std::string& key,
                  std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<unsigned char> table;
    PutU32(table, static_cast<uint32_t>(entries.size()));
    uint64_t tableSize = 4;
    // The data offsets depend on the length of the whole table, so a first pass adds it up before
    // the second writes any offset. A single entry named "a.png" gives 4 + 2 + 5 + 8 = 19 bytes,
    // so its data starts at 8 + 19 = 27.
    for (const ArchiveEntry& entry : entries) {
        if (entry.name.empty() || entry.name.size() > 0xFFFF) return fail("bad entry name '" + entry.name + "'");
        tableSize += 2 + entry.name.size() + 8;
    }
    uint64_t offset = sizeof ARCHIVE_MAGIC + tableSize;
    for (const ArchiveEntry& entry : entries) {
        // Offsets and sizes are stored as u32. The sum is made in 64 bits, so it cannot wrap
        // before the test, and the casts below lose nothing.
        if (offset + entry.data.size() > 0xFFFFFFFFull) return fail("archive larger than 4 GiB");
        PutU16(table, static_cast<uint32_t>(entry.name.size()));
        table.insert(table.end(), entry.name.begin(), entry.name.end());
        PutU32(table, static_cast<uint32_t>(offset));
        PutU32(table, static_cast<uint32_t>(entry.data.size()));
        offset += entry.data.size();
    }
    std::vector<unsigned char> bytes(ARCHIVE_MAGIC, ARCHIVE_MAGIC + sizeof ARCHIVE_MAGIC);
    bytes.insert(bytes.end(), table.begin(), table.end());
    for (const ArchiveEntry& entry : entries) bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
    // The key starts at its first byte right after the magic, the same phase Unscramble works out
    // from a file offset.
    if (!key.empty())
        for (size_t p = sizeof ARCHIVE_MAGIC; p < bytes.size(); ++p)
            bytes[p] ^= static_cast<unsigned char>(key[(p - sizeof ARCHIVE_MAGIC) % key.size()]);
    if (!WriteLooseFileSafely(path.c_str(), bytes.data(), static_cast<int>(bytes.size())))
        return fail("cannot write " + path + ": " + std::strerror(errno));
    return true;
}

Archive::~Archive() {
    if (file) std::fclose(file);
}

// XOR with the same key restores the bytes. fileOffset must not lie inside the magic, or the
// unsigned subtraction wraps. With a key of 5 characters, offset 27 starts at key[(27 - 8) % 5] =
// key[4] and the next byte goes back to key[0].
void Archive::Unscramble(unsigned char* bytes, size_t count, uint64_t fileOffset) const {
    if (key.empty()) return;
    size_t k = static_cast<size_t>((fileOffset - sizeof ARCHIVE_MAGIC) % key.size());
    for (size_t i = 0; i < count; ++i) {
        bytes[i] ^= static_cast<unsigned char>(key[k]);
        if (++k == key.size()) k = 0;
    }
}

// An Archive may be opened again: the old stream, entries and problem are dropped first, so a
// failed Open leaves no entry of the previous file to be found.
bool Archive::Open(const std::string& path, const std::string& archiveKey) {
    if (file) std::fclose(file);
    file = nullptr;
    entries.clear();
    problem.clear();
    key = archiveKey;
    std::string reason;
    const int fd = OpenRegularFile(path, &reason);
    if (fd < 0) {
        // Problem stays empty when there is no such file, which lets the caller tell a missing
        // archive from an unusable one.
        if (LooseFileExists(path.c_str())) problem = "cannot be read: " + reason;
        return false;
    }
    file = ::fdopen(fd, "rb");
    if (!file) {
        // The message is made before close, which may change errno. The descriptor is closed by
        // hand because only a successful fdopen hands it to the stream.
        problem = std::string("cannot be read: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    uint64_t position = 0;
    // Keeps position in step with the stream, so each piece is unscrambled with the key phase of
    // its own offset. The magic, read at position 0, is left as it is.
    auto read = [&](void* out, size_t count) {
        if (std::fread(out, 1, count, file) != count) return false;
        if (position >= sizeof ARCHIVE_MAGIC) Unscramble(static_cast<unsigned char*>(out), count, position);
        position += count;
        return true;
    };
    auto readU16 = [&](uint32_t& value) {
        unsigned char b[2];
        if (!read(b, 2)) return false;
        value = b[0] | (uint32_t(b[1]) << 8);
        return true;
    };
    auto readU32 = [&](uint32_t& value) {
        uint32_t low, high;
        if (!readU16(low) || !readU16(high)) return false;
        value = low | (high << 16);
        return true;
    };
    char magic[sizeof ARCHIVE_MAGIC];
    uint32_t count = 0;
    if (!read(magic, sizeof magic) || std::memcmp(magic, ARCHIVE_MAGIC, sizeof magic) != 0)
        problem = "it does not begin with the archive mark HZRIS1";
    else if (!readU32(count))
        problem = "it ends before its entry count";
    else if (count > MAX_ARCHIVE_ENTRIES)
        problem = "its entry count says " + std::to_string(count) + ", more than the " +
                  std::to_string(MAX_ARCHIVE_ENTRIES) + " an archive holds (or it was scrambled with another key)";
    for (uint32_t i = 0; problem.empty() && i < count; ++i) {
        const std::string which = "entry " + std::to_string(i + 1) + " of " + std::to_string(count);
        uint32_t length = 0;
        Entry entry{};
        if (!readU16(length)) {
            problem = "its list of entries ends early, at " + which;
        } else if (length > MAX_ARCHIVE_NAME_BYTES) {
            problem = which + " has a name of " + std::to_string(length) + " bytes, more than the " +
                      std::to_string(MAX_ARCHIVE_NAME_BYTES) + " a name may have";
        } else {
            std::string name(length, '\0');
            // Names that differ only in ASCII case share one key here: the later entry replaces
            // the earlier, and EntryCount is then lower than the count in the file.
            if (read(name.data(), length) && readU32(entry.offset) && readU32(entry.size))
                entries[Lower(name)] = entry;
            else
                problem = "its list of entries ends early, at " + which;
        }
    }
    if (!problem.empty()) {
        problem = "is damaged: " + problem;
        std::fclose(file);
        file = nullptr;
        entries.clear();
    }
    return problem.empty();
}

bool Archive::Contains(const std::string& name) const { return entries.count(Lower(name)) > 0; }

// Read with pread on the stream's descriptor, which moves no file position:
// the picture decoder's thread reads entries while the game's thread peeks.
bool Archive::Read(const std::string& name, size_t maxBytes, std::vector<unsigned char>& bytes) const {
    auto found = entries.find(Lower(name));
    if (!file || found == entries.end() || found->second.size > maxBytes) return false;
    const int fd = ::fileno(file);
    const Entry& entry = found->second;
    // A damaged directory may promise more than the file holds: check before
    // making room for it.
    struct stat info;
    // Widened to 64 bits because offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits
    // and pass.
    if (::fstat(fd, &info) != 0 || uint64_t(entry.offset) + entry.size > uint64_t(info.st_size)) return false;
    bytes.resize(entry.size);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(entry.offset + done));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file became shorter after fstat. By now bytes is resized and perhaps
        // partly filled, so its contents count only when Read returns true.
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    Unscramble(bytes.data(), bytes.size(), entry.offset);
    return true;
}

// Unlike Read, this moves the stream's file position, so two Peeks of one archive must not run at
// the same time.
bool Archive::Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
                   std::vector<unsigned char>& tail, uint64_t* size) const {
    auto found = entries.find(Lower(name));
    if (!file || found == entries.end()) return false;
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long fileSize = std::ftell(file);
    const Entry& entry = found->second;
    if (fileSize < 0 || uint64_t(entry.offset) + entry.size > uint64_t(fileSize)) return false;
    if (!PeekFileRange(file, entry.offset, entry.size, headCount, tailCount, head, tail)) return false;
    Unscramble(head.data(), head.size(), entry.offset);
    // The tail's offset is counted back from the entry's end by the bytes really returned: 16 tail
    // bytes of a 50-byte entry at offset 100 start at 100 + 50 - 16 = 134.
    Unscramble(tail.data(), tail.size(), uint64_t(entry.offset) + entry.size - tail.size());
    *size = entry.size;
    return true;
}
