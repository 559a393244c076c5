// The real file layer of the kit: loose files of the host, the game's data
// tree under "gameData\" and our packed archive "gameData.ris". Plain C++ and
// POSIX only (no SDL), so that the headless backend and the packer share it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// --- loose files of the host --------------------------------------------

// The game writes Windows-style names ("data\playData.dat"): every backslash
// becomes a '/'.
std::string HostPath(const char* path);
// The name of a file below the data tree as the game's catalogue writes it:
// "gameData\image/gamemain/nuts/nuts.png" is "image/gamemain/nuts/nuts.png".
// A name outside the data tree comes back as its host path.
std::string DataTreePath(const char* name);
// -1 when the file cannot be opened, otherwise the number of bytes read.
int ReadLooseFile(const char* path, void* buffer, int size);
// The whole file; false when it cannot be opened or a read fails.
bool ReadWholeLooseFile(const char* path, std::string& bytes);
// Writes a temporary file beside the target, flushes and syncs it, then renames
// it over the target: the old file stays whole on any failure (and the
// temporary is removed).
bool WriteLooseFileSafely(const char* path, const void* data, int size);
// mkdir; a directory that already exists counts as success.
bool CreateLooseDirectory(const char* path);

// --- the archive ----------------------------------------------------------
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
    bool Open(const std::string& path, const std::string& key);
    bool Contains(const std::string& name) const;
    bool Read(const std::string& name, std::vector<unsigned char>& bytes) const;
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
};

// --- the game's file layer --------------------------------------------------

class FileLayer {
public:
    FileLayer();
    void UseArchive(bool on);
    void SetArchiveKey(const std::string& key);
    void SetArchiveExtension(const std::string& extension);

    // Reads a whole file named as the game names it: "gameData\image/..." is
    // looked up in the archive first (when in use and present), then below the
    // folder gameData/; any other name is a loose file.
    bool ReadWhole(const std::string& name, std::vector<unsigned char>& bytes);
    // The first headCount and last tailCount bytes of the file ReadWhole would
    // read (fewer if it is shorter) and its whole size, without reading the
    // rest: enough to tell a picture's size or a sound's kind.
    bool Peek(const std::string& name, size_t headCount, size_t tailCount, std::vector<unsigned char>& head,
              std::vector<unsigned char>& tail, uint64_t* size);

    int OpenForRead(const std::string& name);  // 0 when it cannot be opened
    // The next line without its line end (LF or CR LF), at most size - 1
    // characters, terminated; the rest of a longer line comes with the next
    // read. 0 when a line was read, -1 at the end of the file.
    int ReadLine(char* buffer, int size, int handle);
    int Close(int handle);

private:
    Archive* CurrentArchive();
    bool useArchive = false;
    std::string key;
    std::string extension = "ris";
    bool archiveTried = false;
    std::unique_ptr<Archive> archive;
    struct OpenText { std::vector<unsigned char> bytes; size_t position = 0; };
    std::map<int, OpenText> openFiles;
    int nextHandle = 1;
};
