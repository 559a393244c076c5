// Replay and input scripts: any text. The parser must end without a fault and
// either give a message naming the file and a line, or a script that written
// back out (header and pass lines) parses to the same script.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "program/replay.h"
#include "fuzz_support.h"
#include "kit/kit.h"

namespace {
std::set<int> KeySet(const ReplayPass& pass) { return {pass.keys.begin(), pass.keys.end()}; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ReplayScript script;
    std::string error;
    if (!ParseReplay(text, "in.txt", script, error)) {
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
    if (script.seed && script.bindings) {
        FUZZ_CHECK(reread.seed == script.seed);
        const KeyBindings &a = *script.bindings, &b = *reread.bindings;
        FUZZ_CHECK(a.swap == b.swap && a.pause == b.pause && a.left == b.left && a.right == b.right &&
                   a.up == b.up && a.down == b.down);
    }
    return 0;
}
