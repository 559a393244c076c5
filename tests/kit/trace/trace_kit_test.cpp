// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The trace layer in front of the recording fake: how each argument is
// written, which calls are traced, and that every call still reaches the
// backend behind it unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "kit/trace/trace_kit.h"

namespace {

// A trace in front of a fake, installed as the kit for the test's lifetime;
// a whole picture, a divided one and a sound are loaded as the game loads them.
struct TraceFixture : ::testing::Test {
    // Declared before the trace, which takes a reference to it: members are built in this order
    // and destroyed in reverse, so the trace does not outlive its backend.
    FakeKit fake;
    TraceKit trace{fake};
    // The backend that was installed before this test. TearDown puts it back, since the fixture's
    // own trace and fake are destroyed with the test.
    KitBackend* previous = nullptr;
    // Handles filled in by SetUp. The array has one slot for each of the 11 frames, so digits[10]
    // is the last frame and is written as "#10".
    int nuts = 0, digits[11] = {}, music = 0;

    void SetUp() override {
        // The trace goes in first so that the loads below pass through it; it can then write a
        // path where a later call gives a handle. The expected lines show that path without its
        // leading "gameData\".
        previous = SetKitBackend(&trace);
        nuts = LoadImage("gameData\\image/gamemain/nuts/nuts.png");
        LoadDividedImage("gameData\\image/gamemain/system/numFont.png", 11, 1, 11, 32, 32, digits);
        music = LoadSound("gameData\\sound/bgm/play02.mp3", 3, -1);
    }
    void TearDown() override { SetKitBackend(previous); }

    // The calls of one pass as the trace writes them.
    std::string Pass(const std::function<void()>& calls) {
        // Writing starts here, so what a test did before, such as the loads in SetUp, stays out of
        // the line.
        trace.BeginPasses();
        calls();
        std::string line = trace.TakePassLine(7);
        std::string head = "{\"pass\":7,\"calls\":[";
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        // Drops the head and the closing "]}", leaving what stands between the outer brackets. A
        // line {"pass":7,"calls":[["ClearScreen"]]} gives ["ClearScreen"], and a pass without
        // traced calls gives an empty string.
        return line.substr(head.size(), line.size() - head.size() - 2);
    }
};

TEST_F(TraceFixture, EachOperationWritesItsArgumentsInTheirForms) {
    // The calls capture nothing and get the fixture as an argument, so they read its handles when
    // they run. The written form is compared whole; a case that makes two calls expects two arrays
    // with a comma between them.
    struct Case { const char* name; std::function<void(TraceFixture&)> call; std::string written; };
    const Case cases[] = {
        {"whole picture by its path", [](TraceFixture& t) { DrawImage(0, 0, t.nuts, 1); },
         R"(["DrawImage",0,0,"image/gamemain/nuts/nuts.png",1])"},
        {"frame of a divided picture, counted from 0", [](TraceFixture& t) { DrawImage(-3, 480, t.digits[10], 0); },
         R"(["DrawImage",-3,480,"image/gamemain/system/numFont.png#10",0])"},
        {"first frame keeps its #0", [](TraceFixture& t) { DrawImageStretched(1, 2, 3, 4, t.digits[0], 1); },
         R"(["DrawImageStretched",1,2,3,4,"image/gamemain/system/numFont.png#0",1])"},
        {"whole doubles keep a fraction; flips as passed",
         [](TraceFixture& t) { DrawImageRotated(216, -25, 1.0, 0.0, t.nuts, 1, 1, 0); },
         R"(["DrawImageRotated",216,-25,1.0,0.0,"image/gamemain/nuts/nuts.png",1,1,0])"},
        {"doubles in the shortest form that reads back",
         [](TraceFixture& t) { DrawImageRotated(0, 0, 0.1 + 0.2, 3.141592, t.nuts, 1, 0, 0); },
         R"(["DrawImageRotated",0,0,0.30000000000000004,3.141592,"image/gamemain/nuts/nuts.png",1,0,0])"},
        {"negative zero and a large scale", [](TraceFixture& t) { DrawImageRotated(0, 0, 1e21, -0.0, t.nuts, 1, 0, 0); },
         R"(["DrawImageRotated",0,0,1e+21,-0.0,"image/gamemain/nuts/nuts.png",1,0,0])"},
        {"float centres widened to the double they are",
         [](TraceFixture& t) { DrawImageRotatedF(400.0f, static_cast<float>(-242.9), 0.7, 0.0, t.digits[3], 1, 0, 1); },
         R"(["DrawImageRotatedF",400.0,-242.89999389648438,0.7,0.0,"image/gamemain/system/numFont.png#3",1,0,1])"},
        {"colour from MakeColor", [](TraceFixture&) { DrawRect(530, 232, 540, 212, MakeColor(255, 255, 0), 1); },
         R"(["DrawRect",530,232,540,212,"#ffff00",1])"},
        {"colour with leading zeros", [](TraceFixture&) { DrawRect(0, 0, 640, 480, MakeColor(1, 2, 3), 0); },
         R"(["DrawRect",0,0,640,480,"#010203",0])"},
        {"colour value passed directly (255 is blue)", [](TraceFixture&) { DrawText(60, 276, 255, "%d", 14); },
         R"(["DrawText",60,276,"#0000ff","14"])"},
        {"text as drawn, format applied", [](TraceFixture&) { DrawText(10, 460, MakeColor(196, 196, 196), "PRESS Z KEY"); },
         R"(["DrawText",10,460,"#c4c4c4","PRESS Z KEY"])"},
        {"text with quotes, backslash and a control character",
         [](TraceFixture&) { DrawText(0, 0, 0, "%s", "a\"b\\c\td"); },
         R"(["DrawText",0,0,"#000000","a\"b\\c\u0009d"])"},
        {"blend", [](TraceFixture&) { SetDrawBlend(BLEND_INVERT, 255); }, R"(["SetDrawBlend",10,255])"},
        {"brightness", [](TraceFixture&) { SetDrawBrightness(255, 255, 0); }, R"(["SetDrawBrightness",255,255,0])"},
        {"filter", [](TraceFixture&) { SetDrawFilter(1); }, R"(["SetDrawFilter",1])"},
        {"clear and flip", [](TraceFixture&) { ClearScreen(); FlipScreen(); }, R"(["ClearScreen"],["FlipScreen"])"},
        {"screenshot", [](TraceFixture&) { SaveScreenImage(0, 0, 640, 480, "Save.bmp", 0, 80, 1, -1); },
         R"(["SaveScreenImage",0,0,640,480,"Save.bmp",0,80,1,-1])"},
        {"sound by its path", [](TraceFixture& t) { PlaySound(t.music, PLAY_LOOP, 1); },
         R"(["PlaySound","sound/bgm/play02.mp3",3,1])"},
        {"volume before the sound", [](TraceFixture& t) { SetSoundVolume(91, t.music); },
         R"(["SetSoundVolume",91,"sound/bgm/play02.mp3"])"},
        {"stop", [](TraceFixture& t) { StopSound(t.music); }, R"(["StopSound","sound/bgm/play02.mp3"])"},
        {"a handle no load gave out stays a number", [](TraceFixture&) { DrawImage(0, 0, -1, 1); PlaySound(-1, 1, 1); },
         R"(["DrawImage",0,0,-1,1],["PlaySound",-1,1,1])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pass([&] { c.call(*this); }), c.written);
    }
}

TEST_F(TraceFixture, QueriesLoadsAndStartUpCallsAreNotTraced) {
    std::string line = Pass([&] {
        int width = 0, height = 0;
        // The results of these queries are not looked at; the test is only about what they leave
        // in the trace. The calls run between BeginPasses and TakePassLine, where a drawing call
        // would be written.
        GetImageSize(digits[0], &width, &height);
        SetDrawTarget(DRAW_TARGET_BACK);
        LoadImage("gameData\\image/background/tittle.png");
        unsigned char keys[KEY_COUNT];
        GetKeyStates(keys);
        GetMilliseconds(0);
        ProcessMessages();
        SetWindowCaption("Hazelnook");
        MakeColor(1, 2, 3);
    });
    // Empty here means that the pass line was there with an empty list of calls, as Pass has cut
    // off the text around it.
    EXPECT_EQ(line, "");
}

TEST_F(TraceFixture, CallsBeforeThePassesAreNotWrittenAndEachPassStartsEmpty) {
    // Both of these are calls the trace writes during a pass, so their absence below comes from
    // their place before BeginPasses, not from their kind.
    SetSoundVolume(50, music);  // start-up: a sound's level
    DrawImage(0, 0, nuts, 1);
    trace.BeginPasses();
    ClearScreen();
    EXPECT_EQ(trace.TakePassLine(0), R"({"pass":0,"calls":[["ClearScreen"]]})");
    // Taking a line also empties it: the ClearScreen of pass 0 does not come back in pass 1. The
    // pass number is the one handed in.
    EXPECT_EQ(trace.TakePassLine(1), R"({"pass":1,"calls":[]})");
}

TEST_F(TraceFixture, EveryCallReachesTheBackendBehindUnchanged) {
    // Tracing is on while the calls are forwarded, so a handle or text changed for the written
    // form would show up in the backend's arguments.
    trace.BeginPasses();
    // Forgets what the fake recorded during SetUp, so that the three calls below are numbers 0 to
    // 2.
    fake.Clear();
    DrawImageRotatedF(1.5f, 2.5f, 0.8, 0.25, digits[4], 1, 0, 1);
    DrawText(3, 4, MakeColor(9, 8, 7), "%05d", 42);
    PlaySound(music, PLAY_ONCE, 0);
    ASSERT_EQ(fake.calls.size(), 3u);
    EXPECT_EQ(fake.calls[0].op, "DrawImageRotatedF");
    // The backend gets the number of the handle, not the path the trace writes. The centres 1.5
    // and 2.5 are exact as floats, so comparing them as doubles needs no tolerance.
    EXPECT_EQ(fake.calls[0].args, (std::vector<double>{1.5, 2.5, 0.8, 0.25, double(digits[4]), 1, 0, 1}));
    EXPECT_EQ(fake.calls[1].text, "00042");
    EXPECT_EQ(fake.calls[2].args, (std::vector<double>{double(music), 1, 0}));
    // Answers must come back through the trace too: 32 is the frame width given to
    // LoadDividedImage in SetUp.
    int width = 0, height = 0;
    GetImageSize(digits[0], &width, &height);
    EXPECT_EQ(width, 32);
}

TEST_F(TraceFixture, AFlipWithoutWaitingReachesTheBackendAndIsTracedAsAFlip) {
    fake.presentRefreshRate = 59;
    std::string line = Pass([&] {
        EXPECT_EQ(GetPresentRefreshRate(), 59);
        // Cleared after the refresh rate query, so that only the flip is counted.
        fake.Clear();
        FlipScreenWithoutWait();
        // A failed ASSERT leaves only this lambda; the check of the written line still runs.
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].op, "FlipScreenWithoutWait");
    });
    // Both kinds of flip are written under one name, so a trace does not depend on whether
    // presents wait.
    EXPECT_EQ(line, R"(["FlipScreen"])");
}

// Arguments any operation can take: zeros, a name, a text, room to write in,
// and a decision that keeps the file as it is.
struct SampleArguments {
    // Shared by the pointer arguments other than const char*. It has the size and alignment for
    // KEY_COUNT ints, which also covers one byte per key.
    alignas(int) unsigned char room[KEY_COUNT * sizeof(int)] = {};
    std::string text;
    UpdateDecision keep = [](const std::string*, std::string&) { return UpdateChoice::Keep; };

    // T is the exact parameter type, references included, so a reference parameter binds to a
    // member that lives through the call.
    template <class T>
    T Get() {
        // The order matters: const char* is also a pointer and const UpdateDecision& is also a
        // reference, so each must be tested before the general branch that would catch it.
        if constexpr (std::is_same_v<T, const char*>) return "sample.txt";
        else if constexpr (std::is_pointer_v<T>) return reinterpret_cast<T>(&room[0]);
        else if constexpr (std::is_same_v<T, const UpdateDecision&>) return keep;
        else if constexpr (std::is_reference_v<T>) return text;
        else return T{};
    }
};

// The parameter types are deduced from the member pointer, and the pack makes one Get call for
// each of them. An operation without parameters is called with none.
template <class Returns, class... Parameters>
void CallWithSamples(KitBackend& kit, Returns (KitBackend::*operation)(Parameters...), SampleArguments& samples) {
    (kit.*operation)(samples.Get<Parameters>()...);
}

// Each operation of the kit's list, called on the trace while it traces,
// reaches the backend behind it as itself (the fake records it by its name).
TEST_F(TraceFixture, EveryOperationReachesTheBackendBehindAsItself) {
    // A plain function pointer is enough, as the lambdas below capture nothing. The include
    // expands to one row for each KIT_OPERATION entry, so an operation added to that list is
    // tested without a change here, as long as Get can supply its parameter types.
    struct Operation { const char* name; void (*call)(KitBackend&, SampleArguments&); };
    const Operation operations[] = {
#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) \
    {#name, [](KitBackend& kit, SampleArguments& samples) { CallWithSamples(kit, &KitBackend::name, samples); }},
#include "kit/operations.h"
#undef KIT_OPERATION
    };
    trace.BeginPasses();
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // New for each operation, because one may write into the room or the text and the next
        // should start from zeros again.
        SampleArguments samples;
        fake.Clear();
        operation.call(trace, samples);
        // Exactly one call: none would mean the trace kept it to itself, two that it forwarded it
        // twice. The assertion also guards the index below.
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].op, operation.name);
    }
}

}  // namespace
