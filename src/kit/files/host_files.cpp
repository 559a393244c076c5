// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/files/host_files.h"

#include <utility>

#include "kit/files/caps.h"

// Gives out integer handles for open host files and passes each call on to the object behind the
// handle. An OpenFile holds either a line reader or an appender, and which pointer is set decides
// whether ReadLine or Append accepts it. Handles count upwards and are not given out again after
// Close, so an old one does not reach a newer file.
int HostFiles::Keep(OpenFile file) {
    int handle = nextHandle++;
    open[handle] = std::move(file);
    return handle;
}

int HostFiles::OpenLines(const char* path, std::string& reason) {
    OpenFile file;
    file.lines = std::make_unique<LooseLineReader>();
    if (!file.lines->Open(path, reason)) return 0;
    return Keep(std::move(file));
}

int HostFiles::ReadLine(int handle, std::string& line, std::string& reason) {
    auto found = open.find(handle);
    if (found == open.end() || !found->second.lines) {
        reason = "not open for reading";
        return -1;
    }
    return found->second.lines->Next(line, MAX_TEXT_LINE_BYTES, reason);
}

int HostFiles::Create(const char* path, std::string& reason) {
    OpenFile file;
    file.appender = std::make_unique<LooseAppender>();
    if (!file.appender->Create(path, reason)) return 0;
    return Keep(std::move(file));
}

bool HostFiles::Append(int handle, const std::string& text, std::string& reason) {
    auto found = open.find(handle);
    if (found == open.end() || !found->second.appender) {
        reason = "not open for writing";
        return false;
    }
    return found->second.appender->Append(text.data(), text.size(), reason);
}

bool HostFiles::Close(int handle, std::string& reason) {
    auto found = open.find(handle);
    if (found == open.end()) return false;
    // Only an appender can report a failure here. The entry is erased either way, and a reader is
    // closed by its destructor.
    bool ok = !found->second.appender || found->second.appender->Close(reason);
    open.erase(found);
    return ok;
}
