// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/later_files.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "kit/files/archive.h"
#include "kit/files/caps.h"
#include "kit/files/file_layer.h"

namespace {
std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

LaterFiles::LaterFiles() : key(DEFAULT_ARCHIVE_KEY) {}
// Defined here, where Archive is a complete type, as destroying the owned archive requires.
LaterFiles::~LaterFiles() = default;

bool LaterFiles::Expects(FileLayer& files, const char* name, int& width, int& height) {
    if (!indexRead) {
        // Set before reading, so an index that cannot be read is not tried again and every name
        // then counts as not expected.
        indexRead = true;
        std::vector<unsigned char> bytes;
        if (files.ReadWhole(INDEX, MAX_TEXT_FILE_BYTES, bytes)) {
            std::istringstream lines(std::string(bytes.begin(), bytes.end()));
            std::string line;
            while (std::getline(lines, line)) {
                std::istringstream fields(line);
                std::string path;
                Entry entry;
                if (!(fields >> path)) continue;
                fields >> entry.width >> entry.height;
                // Paths are lower-cased here and in the lookup below, so case does not matter; of
                // two lines for the same path the later one wins.
                index[LowerCase(path)] = entry;
            }
        }
    }
    auto found = index.find(LowerCase(DataTreePath(name)));
    // Width and height are left untouched for a name the index does not list.
    if (found == index.end()) return false;
    width = found->second.width;
    height = found->second.height;
    return true;
}

Archive* LaterFiles::Opened() {
    if (archive) return archive.get();
    auto opening = std::make_unique<Archive>();
    const char* keyOverride = std::getenv(ARCHIVE_KEY_VARIABLE);
    // Only an archive that opened is kept; after a failure the next call tries again from the
    // start.
    if (!opening->Open(ARCHIVE, keyOverride ? keyOverride : key)) return nullptr;
    archive = std::move(opening);
    return archive.get();
}

bool LaterFiles::Read(const char* name, size_t maxBytes, std::vector<unsigned char>& bytes) {
    Archive* opened = Opened();
    return opened && opened->Read(DataTreePath(name), maxBytes, bytes);
}
