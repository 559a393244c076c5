// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where each pass's input comes from. The session owns one source and hands
// what it reads to the game as the pass's snapshot: the kit's keyboard and
// pad, a replay, what a player program holds, or any of them recorded.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/input.h"
#include "program/replay.h"

// What a source may need of the game to decide what the next pass holds,
// handed to it by the main loop: the key bindings (the pad's buttons stand
// for the bound keys), whether a play is running (the play scene, not paused,
// not over) and whether the pause key is down from the last pass. The
// sources never read the game record themselves (CurrentInputContext in
// main_loop.h makes this from it).
struct InputContext {
    KeyBindings bindings;
    bool playRunning = false;
    bool pauseDown = false;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills frame (cleared by the caller) with what is held in the next pass.
    virtual void Read(InputFrame& frame, const InputContext& context) = 0;
};

// The kit's keyboard and joypad 1: the keys, with the pad's buttons folded in
// as the keys they stand for (AddPadButtonKeys), and the pad's bit mask.
// With focusPause, the window losing the focus during a running play (the
// play scene, not paused, not over) presses the pause key for one pass, as
// the player would; the press waits while the pause key is still down from
// the last pass, and is dropped when the play stops running meanwhile.
class KitInput : public InputSource {
public:
    explicit KitInput(bool focusPause = true) : focusPause(focusPause) {}
    void Read(InputFrame& frame, const InputContext& context) override;

private:
    void PressPauseOnFocusLoss(InputFrame& frame, const InputContext& context);
    bool focusPause;
    bool pausePending = false;
};

// A replay's passes one after the other, then nothing; Escape on the real
// keyboard still quits. The passes come from a script in memory or straight
// from a replay file (a line that turns out broken ends the passes).
class ReplayInput : public InputSource {
public:
    explicit ReplayInput(const ReplayScript& script);
    explicit ReplayInput(ReplayFile& file);
    void Read(InputFrame& frame, const InputContext& context) override;
    // True once the pass of the replay's last line has been read.
    bool Finished() const { return !pending.has_value(); }

private:
    void Fetch();
    std::function<bool(ReplayPass&)> source;
    std::optional<ReplayPass> pending;  // the pass the next Read gives
};

// What a player program chose to hold: the same in every pass until it
// chooses again.
class HeldInput : public InputSource {
public:
    void Hold(const ReplayPass& pass) { held = pass; }
    void Read(InputFrame& frame, const InputContext& context) override;

private:
    ReplayPass held;
};

// Another source, with every pass it gives written to a recording at once.
class RecordingInput : public InputSource {
public:
    RecordingInput(InputSource& inner, ReplayRecorder& recorder) : inner(inner), recorder(recorder) {}
    void Read(InputFrame& frame, const InputContext& context) override;

private:
    InputSource& inner;
    ReplayRecorder& recorder;
};

// Presses, in keys, the codes that pad buttons (PadButton bits) stand for:
// the d-pad or left stick the codes bound to left, right, up and down; the
// lower face button the code bound to swap and also Z; Start the code bound
// to pause. Unbound (0) and invalid codes are left alone; nothing is released.
void AddPadButtonKeys(int buttons, const KeyBindings& bindings, unsigned char* keys);
