// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A kit backend for tests: it draws and plays nothing, records every call
// with its arguments, and answers as its outside world (fake_world.h), which
// a test sets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/fake/fake_world.h"

struct KitCall {
    std::string op;
    std::vector<double> args;  // numeric arguments in call order (handles included)
    std::string text;          // path, caption or formatted text, if any ("a|b" for two)
};

class FakeKit : public FakeWorld {
public:
    // --- what was asked ---
    std::vector<KitCall> calls;
    bool recording = true;

    void Clear() { calls.clear(); }
    // Calls whose op equals the given name, in order.
    std::vector<KitCall> Calls(const std::string& op) const;
    int Count(const std::string& op) const;

    // Every call: recorded, then answered by the world.
#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) \
    returns name parameters override {                                 \
        Record(#name).With arguments;                                  \
        return FakeWorld::name arguments;                              \
    }
#include "kit/operations.h"
#undef KIT_OPERATION

private:
    // One call being recorded: numbers go to args, texts to text; buffers,
    // out-parameters and callbacks are not arguments.
    class Recording {
    public:
        Recording(FakeKit& kit, const char* op) : kit(kit), call{op, {}, {}} {}
        template <class... Arguments>
        void With(Arguments&&... arguments) {
            (Add(std::forward<Arguments>(arguments)), ...);
            if (kit.recording) kit.calls.push_back(std::move(call));
        }

    private:
        void Add(int value) { call.args.push_back(value); }
        void Add(unsigned value) { call.args.push_back(value); }
        void Add(double value) { call.args.push_back(value); }
        void Add(const char* text) { AddText(text ? text : ""); }
        void Add(const std::string& text) { AddText(text); }
        void Add(std::string&) {}
        void Add(const UpdateDecision&) {}
        template <class T>
        void Add(T*) {}
        void AddText(const std::string& text);
        FakeKit& kit;
        KitCall call;
        bool hasText = false;
    };
    Recording Record(const char* op) { return Recording(*this, op); }
};

// Installs a fresh FakeKit for the lifetime of the object (tests).
class FakeKitScope {
public:
    FakeKitScope();
    ~FakeKitScope();
    FakeKit kit;
private:
    KitBackend* previous;
};
