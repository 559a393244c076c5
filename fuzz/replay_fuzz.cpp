// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Replay and input scripts: any text. The parser must end without a fault and
// either give a message naming the file and a line, or a script that written
// back out (header and pass lines) parses to the same script. The same text
// as a file, read line by line through the real file layer, gives the same
// passes one at a time, or the same error (or a line over the cap).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "program/replay.h"
#include "fuzz_support.h"
#include "kit/backend.h"
#include "kit/fake/fake_kit.h"
#include "kit/files/caps.h"
#include "kit/kit.h"

namespace {
std::set<int> KeySet(const ReplayPass& pass) { return {pass.keys.begin(), pass.keys.end()}; }

// The kit's real line reader under the fake.
class LineFileKit : public FakeKit {
public:
    int HostOpenLines(const char* path, std::string& reason) override { return NullKit::HostOpenLines(path, reason); }
    int HostReadLine(int handle, std::string& line, std::string& reason) override {
        return NullKit::HostReadLine(handle, line, reason);
    }
    bool HostCloseFile(int handle, std::string& reason) override { return NullKit::HostCloseFile(handle, reason); }
};

bool HasLongLine(const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t length = end - start;
        if (length > 0 && end < text.size() && text[end - 1] == '\r') --length;
        if (length > MAX_TEXT_LINE_BYTES) return true;
        start = end + 1;
    }
    return false;
}

// The file streamed: the same passes as parsed in memory (parsedOk), or an error.
void CheckStreamed(const std::string& text, bool parsedOk, const ReplayScript& parsed) {
    WriteWhole("in.txt", reinterpret_cast<const unsigned char*>(text.data()), text.size());
    LineFileKit kit;
    kit.recording = false;
    KitBackend* previous = SetKitBackend(&kit);
    const bool longLine = HasLongLine(text);
    std::string error;
    long long count = 0;
    bool checked = CheckReplayFile("in.txt", count, error);
    FUZZ_CHECK(checked == (parsedOk && !longLine && !parsed.passes.empty()));
    if (!checked) FUZZ_CHECK(error.rfind("in.txt:", 0) == 0);
    if (checked) {
        FUZZ_CHECK(count == static_cast<long long>(parsed.passes.size()));
        ReplayFile file;
        FUZZ_CHECK(file.Open("in.txt", error));
        FUZZ_CHECK(file.Heading().seed == parsed.seed);
        ReplayPass pass;
        size_t index = 0;
        while (file.Next(pass, error) > 0) {
            FUZZ_CHECK(index < parsed.passes.size());
            FUZZ_CHECK(pass.keys == parsed.passes[index].keys && pass.pad1 == parsed.passes[index].pad1);
            ++index;
        }
        FUZZ_CHECK(index == parsed.passes.size());
    }
    SetKitBackend(previous);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterScratchFolder();
    std::string text(reinterpret_cast<const char*>(data), size);
    ReplayScript script;
    std::string error;
    bool parsed = ParseReplay(text, "in.txt", script, error);
    CheckStreamed(text, parsed, script);
    if (!parsed) {
        FUZZ_CHECK(error.rfind("in.txt:", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(error.empty());

    std::string again;
    if (script.seed && script.bindings) again = ReplayHeader(*script.seed, *script.bindings) + "\n";
    for (const ReplayPass& pass : script.passes) {
        for (int code : pass.keys) FUZZ_CHECK(code >= 0 && code < 256);
        again += ReplayPassLine(pass) + "\n";
    }
    ReplayScript reread;
    FUZZ_CHECK(ParseReplay(again, "again.txt", reread, error));
    FUZZ_CHECK(reread.passes.size() == script.passes.size());
    for (size_t i = 0; i < script.passes.size(); ++i) {
        FUZZ_CHECK(KeySet(reread.passes[i]) == KeySet(script.passes[i]));
        FUZZ_CHECK(reread.passes[i].pad1 == script.passes[i].pad1);
    }
    if (script.bindings)
        for (int code : {script.bindings->swap, script.bindings->pause, script.bindings->left,
                         script.bindings->right, script.bindings->up, script.bindings->down})
            FUZZ_CHECK(code >= 0 && code < 256);
    if (script.seed && script.bindings) {
        FUZZ_CHECK(reread.seed == script.seed);
        const KeyBindings &a = *script.bindings, &b = *reread.bindings;
        FUZZ_CHECK(a.swap == b.swap && a.pause == b.pause && a.left == b.left && a.right == b.right &&
                   a.up == b.up && a.down == b.down);
    }
    return 0;
}
