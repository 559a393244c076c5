// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Our packed archive of the data tree, "gameData.ris": written by the packer,
// read by the game's file layer.
//
// Layout (all numbers little-endian):
//   "HZRIS1\0\0"                               8 bytes, plain
//   u32 entry count
//   per entry: u16 name length, name bytes, u32 data offset, u32 data size
//   entry data, back to back
// Everything after the magic is scrambled: the byte at file offset p is XORed
// with key[(p - 8) % key length] (an empty key leaves the bytes plain).
// Names are relative paths below the data tree with '/' separators
// ("image/gamemain/nuts/nuts.png"); they are looked up ignoring ASCII case.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

constexpr char ARCHIVE_MAGIC[8] = {'H', 'Z', 'R', 'I', 'S', '1', '\0', '\0'};
// The key the game uses; the environment variable HAZELNOOK_ARCHIVE_KEY
// replaces it (and whatever the game sets) when present.
constexpr const char* DEFAULT_ARCHIVE_KEY = "quiltmop";
constexpr const char* ARCHIVE_KEY_VARIABLE = "HAZELNOOK_ARCHIVE_KEY";

struct ArchiveEntry {
    std::string name;
    std::vector<unsigned char> data;
};

// Writes an archive; false (and error filled) on failure.
bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries,
                  const std::string& key, std::string* error);

class Archive {
public:
    ~Archive();
    // False when the file is not there or is not a whole archive; Problem
    // then says what is wrong with the file ("cannot be read: ..." or "is
    // damaged: ..."; empty when there is no such file).
    bool Open(const std::string& path, const std::string& key);
    const std::string& Problem() const { return problem; }
    bool Contains(const std::string& name) const;
    // An entry of at most maxBytes; false when it is larger or cannot be read.
    bool Read(const std::string& name, size_t maxBytes, std::vector<unsigned char>& bytes) const;
    // The first headCount and last tailCount bytes of an entry (fewer if it is
    // shorter) and its whole size.
    bool Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
              std::vector<unsigned char>& tail, uint64_t* size) const;
    size_t EntryCount() const { return entries.size(); }

private:
    struct Entry { uint32_t offset; uint32_t size; };
    void Unscramble(unsigned char* bytes, size_t count, uint64_t fileOffset) const;
    std::FILE* file = nullptr;
    std::string key;
    std::map<std::string, Entry> entries;  // by lower-case name
    std::string problem;
};
