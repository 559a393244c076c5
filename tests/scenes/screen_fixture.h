// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The screens under test, driven the way the game drives them: one main-loop
// pass per frame, keys held in the fake keyboard.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/state.h"
#include "game/input.h"
#include "program/main_loop.h"
#include "game/present/music.h"
#include "scenes/story.h"
#include "scenes/title.h"
#include "support/game_fixture.h"

class ScreenFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        InitTitleState();
        InitStoryState();
        kit.Clear();
    }

    // One pass of the main loop (no frame pacing).
    void Pass() { RunMainLoopPass(kitInput, false); }

    // One frame with Z up, then the frame in which it goes down (the press);
    // the fake's record then holds the press frame only.
    void PressZ() {
        HoldKey(KEY_Z, false);
        Pass();
        kit.Clear();
        HoldKey(KEY_Z);
        Pass();
        HoldKey(KEY_Z, false);
    }

    int Music(MusicId id) const { return assets.music[id].handle; }

    // Calls of the given op whose argument at position index equals value.
    std::vector<KitCall> CallsWith(const std::string& op, size_t index, double value) const {
        std::vector<KitCall> out;
        for (const KitCall& c : kit.calls)
            if (c.op == op && c.args.size() > index && c.args[index] == value) out.push_back(c);
        return out;
    }

    // Position in the record of the first call of op with args[index] == value; -1 when none.
    int IndexOf(const std::string& op, size_t index, double value) const {
        for (size_t i = 0; i < kit.calls.size(); ++i) {
            const KitCall& c = kit.calls[i];
            if (c.op == op && c.args.size() > index && c.args[index] == value) return static_cast<int>(i);
        }
        return -1;
    }

    // Times a sound was started looped (a music switch) or once.
    int LoopedPlays(int handle) const {
        int n = 0;
        for (const KitCall& c : CallsWith("PlaySound", 0, handle)) n += c.args[1] == static_cast<int>(PLAY_LOOP);
        return n;
    }
    int OncePlays(int handle) const {
        int n = 0;
        for (const KitCall& c : CallsWith("PlaySound", 0, handle)) n += c.args[1] == static_cast<int>(PLAY_ONCE);
        return n;
    }

    // The draws of one picture handle.
    std::vector<KitCall> Draws(int handle) const { return CallsWith("DrawImage", 2, handle); }

    // The blend (mode, value) in force at the first draw of a picture handle:
    // the last SetDrawBlend before it, or (-1, -1) when there is none.
    std::pair<int, int> BlendAtDraw(int handle, const std::string& op = "DrawImage", size_t handleIndex = 2) const {
        int at = IndexOf(op, handleIndex, handle);
        if (at < 0) return {-2, -2};
        for (int i = at - 1; i >= 0; --i)
            if (kit.calls[i].op == "SetDrawBlend")
                return {static_cast<int>(kit.calls[i].args[0]), static_cast<int>(kit.calls[i].args[1])};
        return {-1, -1};
    }

    bool PromptShown() const {
        for (const KitCall& c : kit.Calls("DrawText"))
            if (c.text == "PRESS Z KEY") return true;
        return false;
    }
};
