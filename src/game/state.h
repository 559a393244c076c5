// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that decides the game's future, in one copyable record: a reset
// is one assignment (ResetGameState) and a look-ahead one copy. Each
// subsystem owns its slice, declared beside its rules; the record is their
// sum, so a rule reads game.score as well as game.month. Asset handles and
// the object list live outside it: they are fixed after start-up.
#pragma once

#include "game/chance.h"
#include "game/field/calendar.h"
#include "game/field/ice_score.h"
#include "game/field/objects.h"
#include "game/field/pieces.h"
#include "game/field/play_step.h"
#include "game/field/squirrel.h"
#include "game/input.h"
#include "game/play_record.h"
#include "game/present/effects.h"
#include "game/present/music.h"
#include "game/screens_state.h"

struct GameState : SceneState,
                   InputState,
                   PlayState,
                   RecordState,
                   FieldState,
                   PairState,
                   SquirrelState,
                   ScoreState,
                   CalendarState,
                   EffectsState,
                   MusicState,
                   ScreensState,
                   ChanceState {};

extern GameState game;

// Back to the values at program start (before start-up has run).
void ResetGameState();
