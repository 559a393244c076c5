// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/input_source.h"

#include "kit/kit.h"

namespace {
// Fills a pass's InputFrame from the kit's devices, a replay or a held set of keys; RecordingInput
// wraps another source and records its result. Sources only add presses to a frame the caller has
// cleared, except that the focus pause may lift the pause key for one pass. Key code 0 means
// unbound, so it is refused here along with codes outside the key array.
bool ValidCode(int code) { return code > 0 && code < KEY_COUNT; }

void Press(const ReplayPass& pass, InputFrame& frame) {
    for (int code : pass.keys) frame.keys[code] = 1;
    if (pass.pad1) frame.pad = PAD_INPUT_1;
}
}  // namespace

void AddPadButtonKeys(int buttons, const KeyBindings& bindings, unsigned char* keys) {
    auto press = [keys](int code) {
        if (ValidCode(code)) keys[code] = 1;
    };
    if (buttons & PAD_BUTTON_LEFT) press(bindings.left);
    if (buttons & PAD_BUTTON_RIGHT) press(bindings.right);
    if (buttons & PAD_BUTTON_UP) press(bindings.up);
    if (buttons & PAD_BUTTON_DOWN) press(bindings.down);
    if (buttons & PAD_BUTTON_SOUTH) {
        press(bindings.swap);
        press(KEY_Z);
    }
    if (buttons & PAD_BUTTON_START) press(bindings.pause);
}

void KitInput::Read(InputFrame& frame, const InputContext& context) {
    GetKeyStates(frame.keys);
    frame.pad = GetPadState(1);
    AddPadButtonKeys(GetPadButtons(1), context.bindings, frame.keys);
    // Runs last, so that releasing the pause key also undoes a press folded in from the pad's
    // Start button.
    PressPauseOnFocusLoss(frame, context);
}

void KitInput::PressPauseOnFocusLoss(InputFrame& frame, const InputContext& context) {
    const int pause = context.bindings.pause;
    const bool playRunning = context.playRunning && ValidCode(pause);
    // The focus loss is asked for first, so it is taken in each pass even when focusPause is off.
    if (TakeWindowFocusLoss() != 0 && focusPause) pausePending = true;
    if (!pausePending) return;
    if (!playRunning) {
        pausePending = false;
        return;
    }
    // The pending press stays set, giving a pass with the key up before the new press.
    if (context.pauseDown) {
        // Still down from the last pass: let it go now, press it in the next.
        frame.keys[pause] = 0;
        return;
    }
    frame.keys[pause] = 1;
    pausePending = false;
}

ReplayInput::ReplayInput(const ReplayScript& script) {
    // The script is held by reference and must outlive this source; next lives inside the closure.
    source = [&script, next = size_t(0)](ReplayPass& pass) mutable {
        if (next >= script.passes.size()) return false;
        pass = script.passes[next++];
        return true;
    };
    // Reads one pass ahead, so Finished is already true for an empty replay.
    Fetch();
}

ReplayInput::ReplayInput(ReplayFile& file) {
    source = [&file](ReplayPass& pass) {
        std::string error;
        return file.Next(pass, error) > 0;
    };
    Fetch();
}

void ReplayInput::Fetch() {
    ReplayPass pass;
    if (source(pass)) {
        pending = std::move(pass);
    } else {
        pending.reset();
        // Once ended, the original source is not asked again.
        source = [](ReplayPass&) { return false; };
    }
}

void ReplayInput::Read(InputFrame& frame, const InputContext&) {
    // A separate array keeps real keys other than Escape out of the replayed frame.
    unsigned char real[KEY_COUNT] = {};
    GetKeyStates(real);
    if (pending) {
        Press(*pending, frame);
        Fetch();
    }
    if (real[KEY_ESCAPE]) frame.keys[KEY_ESCAPE] = 1;
}

void HeldInput::Read(InputFrame& frame, const InputContext&) { Press(held, frame); }

void RecordingInput::Read(InputFrame& frame, const InputContext& context) {
    inner.Read(frame, context);
    recorder.Add(PassOf(frame));
}
