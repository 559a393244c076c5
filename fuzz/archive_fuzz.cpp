// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The packed data tree gameData.ris, corrupt in any way: opening it and
// reading from it through the file layer must end without a fault and
// without asking for more memory than the file holds; an entry either reads
// whole or not at all (nor beyond the reader's cap), and a name the archive
// lacks comes from the folder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "kit/files/archive.h"
#include "kit/files/file_layer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterScratchFolder();
    WriteWhole("gameData.ris", data, size);
    static const unsigned char loose[] = {'l', 'o', 'o', 's', 'e'};
    WriteWhole("gameData/image/loose.png", loose, sizeof loose);

    Archive archive;
    bool opened = archive.Open("gameData.ris", DEFAULT_ARCHIVE_KEY);
    const char* names[] = {"image/a.png", "sound/b.mp3", "image/loose.png", ""};
    for (const char* name : names) {
        std::vector<unsigned char> bytes;
        bool read = archive.Read(name, MAX_PICTURE_FILE_BYTES, bytes);
        FUZZ_CHECK(!read || opened);
        FUZZ_CHECK(!read || bytes.size() <= size);
        // A cap smaller than the entry: nothing is read.
        std::vector<unsigned char> small;
        FUZZ_CHECK(!archive.Read(name, 3, small) || (small.size() <= 3 && read));
    }
    FUZZ_CHECK(archive.EntryCount() <= MAX_ARCHIVE_ENTRIES);

    FileLayer files;
    files.UseArchive(true);
    std::vector<unsigned char> bytes;
    bool found = files.ReadWhole("gameData\\image/loose.png", MAX_PICTURE_FILE_BYTES, bytes);
    FUZZ_CHECK(found);
    if (!archive.Contains("image/loose.png")) FUZZ_CHECK(bytes == std::vector<unsigned char>(loose, loose + 5));
    files.ReadWhole("gameData\\sound/b.mp3", MAX_PICTURE_FILE_BYTES, bytes);
    return 0;
}
