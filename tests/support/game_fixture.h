// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh game for each test: program-start state, the fake kit installed,
// every asset "loaded" by the fake, the object list built and reset, the
// effect pools empty and the random source seeded with 1. The calls made
// while setting up are cleared from the fake's record.
#pragma once

#include <gtest/gtest.h>

#include "game/chance.h"
#include "game/field/objects.h"
#include "game/input.h"
#include "game/present/assets.h"
#include "game/present/effects.h"
#include "game/state.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "program/input_source.h"
#include "program/main_loop.h"
#include "scenes/play.h"

class GameFixture : public ::testing::Test {
protected:
    FakeKitScope scope;
    FakeKit& kit = scope.kit;

    void SetUp() override {
        ResetGameState();
        framePacer = FramePacer{};
        vsyncPacer = VsyncPacer{};
        assets = Assets{};
        LoadAllImages();
        LoadAllSounds();
        BuildObjectList();
        ResetAllBlocks();
        ResetEffects();
        SeedRandom(1);
        kit.Clear();
    }

    // Board fixtures: an active resting object at a column (0-5) and row (0 = floor).
    CNuts& PlaceNut(int column, int row) { return Place(game.nutPool, column, row, KIND_NUT); }
    CIce& PlaceIce(int column, int row, bool withNut = false) {
        return Place(game.icePool, column, row, withNut ? KIND_ICE_NUT : KIND_ICE);
    }
    CRis& PlaceRis(int column, int row, Kind facing = KIND_RIS_FRONT) { return Place(game.risPool, column, row, facing); }

    template <typename T, int N>
    T& Place(T (&pool)[N], int column, int row, Kind kind) {
        for (T& o : pool) {
            if (o.active) continue;
            ResetBlock(o);
            o.active = true;
            o.state = STATE_REST;
            o.x = ColumnX(column);
            o.y = RowY(row);
            o.kind = kind;
            return o;
        }
        throw std::runtime_error("pool full");
    }

    // The snapshot of the fake kit's keyboard and pad, taken as the main loop takes it.
    void TakeKitSnapshot() {
        InputFrame frame;
        kitInput.Read(frame, CurrentInputContext());
        TakeInputSnapshot(frame);
    }
    KitInput kitInput;

    // Sets a key down (or up) in the fake keyboard for the next snapshot.
    void HoldKey(int code, bool down = true) { kit.keys[code] = down ? 1 : 0; }
};
