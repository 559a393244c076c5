// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hazelnook-pack: packs a folder (normally the data tree gameData/) into the
// kit's archive, so that the game reads its pictures and sounds from
// gameData.ris instead of loose files.
//
//   hazelnook-pack [--key KEY] OUT.ris DIR
//
// Entry names are the paths below DIR with '/' separators, in sorted order.
// The key defaults to $HAZELNOOK_ARCHIVE_KEY, else the game's own key.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/files/archive.h"

namespace fs = std::filesystem;

namespace {

int Usage(std::FILE* out, int code) {
    std::fprintf(out,
                 "usage: hazelnook-pack [--key KEY] OUT.ris DIR\n"
                 "Packs every file below DIR into the archive OUT.ris.\n"
                 "  --key KEY  scrambling key (default: $%s, else the game's key)\n",
                 ARCHIVE_KEY_VARIABLE);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const char* keyVariable = std::getenv(ARCHIVE_KEY_VARIABLE);
    std::string key = keyVariable ? keyVariable : DEFAULT_ARCHIVE_KEY;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") return Usage(stdout, 0);
        if (argument == "--key") {
            if (i + 1 >= argc) return Usage(stderr, 2);
            key = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "hazelnook-pack: unknown option %s\n", argument.c_str());
            return Usage(stderr, 2);
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2) return Usage(stderr, 2);
    const std::string& output = positional[0];
    fs::path folder = positional[1];

    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::fprintf(stderr, "hazelnook-pack: %s is not a folder\n", folder.c_str());
        return 1;
    }
    std::vector<ArchiveEntry> entries;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        ArchiveEntry entry;
        entry.name = it->path().lexically_relative(folder).generic_string();
        std::ifstream in(it->path(), std::ios::binary);
        entry.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "hazelnook-pack: cannot read %s\n", it->path().c_str());
            return 1;
        }
        entries.push_back(std::move(entry));
    }
    if (error) {
        std::fprintf(stderr, "hazelnook-pack: cannot list %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(entries.begin(), entries.end(),
              [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.name < b.name; });
    std::string why;
    if (!WriteArchive(output, entries, key, &why)) {
        std::fprintf(stderr, "hazelnook-pack: %s\n", why.c_str());
        return 1;
    }
    size_t total = 0;
    for (const ArchiveEntry& entry : entries) total += entry.data.size();
    std::printf("packed %zu files (%zu bytes) into %s\n", entries.size(), total, output.c_str());
    return 0;
}
