// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A kit backend in front of another one that writes the kit-call trace: for
// every pass of the main loop one JSON line {"pass":N,"calls":[...]} listing,
// in call order, the drawing and sound calls the game made (each as
// ["Operation",arguments...]). Every call goes on to the backend behind it
// unchanged. Images and sounds are named by the paths they were loaded from,
// below the data tree ("image/gamemain/nuts/nuts.png", a frame of a divided
// image as "path#k"); it learns them from the load calls, so it must be in
// front before anything is loaded.
#pragma once

#include <cstdio>
#include <string>
#include <unordered_map>

#include "kit/forwarding_kit.h"
#include "kit/json_writer.h"

class TraceKit : public ForwardingKit {
public:
    explicit TraceKit(KitBackend& behind) : ForwardingKit(behind) {}
    ~TraceKit() override;

    // Creates or empties the trace file; false, with the reason, when it
    // cannot be written.
    bool Open(const std::string& path, std::string& error);
    // Calls from now on belong to passes; earlier ones (start-up) are not traced.
    void BeginPasses() { tracing = true; }
    // The line of the pass that just ended; the next pass starts empty.
    std::string TakePassLine(int pass);
    // Writes that line to the trace file.
    void EndPass(int pass);
    // Flushes and closes the file; false when any write failed.
    bool Close();

    // The calls it writes (TRACED in kit/operations.h) and those it learns
    // names from (NAMES); every other call goes on untouched.
#define KIT_TRACE_TRACED(returns, name, parameters) returns name parameters override;
#define KIT_TRACE_NAMES(returns, name, parameters) returns name parameters override;
#define KIT_TRACE_UNTRACED(returns, name, parameters)
#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) KIT_TRACE_##trace(returns, name, parameters)
#include "kit/operations.h"
#undef KIT_OPERATION
#undef KIT_TRACE_UNTRACED
#undef KIT_TRACE_NAMES
#undef KIT_TRACE_TRACED

private:
    class Call;
    bool tracing = false;
    std::string calls;  // this pass's calls, comma-separated
    JsonWriter callWriter{calls};
    std::unordered_map<int, std::string> imageNames;
    std::unordered_map<int, std::string> soundNames;
    std::FILE* file = nullptr;
    bool writeFailed = false;
};
