// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/calendar.h"

#include "game/field/ice_score.h"
#include "game/state.h"
#include "kit/kit.h"
#include "game/present/assets.h"
#include "game/present/music.h"

namespace {
constexpr int LAST_YEAR = 4;
constexpr int LAST_MONTH = 12;
constexpr int LAST_YEAR_BONUS = 1000000;
}  // namespace

// Spring March-May, summer June-August, autumn September-November, winter
// December-February.
int SeasonOfMonth(int month) {
    if (month >= 3 && month <= 5) return 0;
    if (month >= 6 && month <= 8) return 1;
    if (month >= 9 && month <= 11) return 2;
    return 3;
}

// One month on, every tenth pair; the calendar stops at December of year 4.
void AdvanceMonth() {
    if (game.year == LAST_YEAR && game.month == LAST_MONTH) return;
    game.monthsElapsed += 1;
    game.month += 1;
    if (game.month > 12) {
        game.year += 1;
        game.month = 1;
    }

    int season = SeasonOfMonth(game.month);
    if (season != game.season) PlaySound(assets.sounds.power24, PLAY_ONCE, 1);
    game.season = season;

    if (game.month != 1) return;
    if (game.year == 2) {
        SwitchMusic(assets.music[MUSIC_PLAY01]);
        game.musicFade = 1.0;
    }
    if (game.year == 3) {
        SwitchMusic(assets.music[MUSIC_GREEN_SKY]);
        game.musicFade = 1.0;
    }
    if (game.year == LAST_YEAR) {
        // The last year: the end of the play becomes a clear, a bonus, a full
        // gauge, and every ice block that is not being steered melts away.
        game.endingKind = 1;
        SwitchMusic(assets.music[MUSIC_XMAS]);
        game.score += LAST_YEAR_BONUS;
        AddToComboGauge(game.comboGauge < 150 ? 2000 : 1000);
        for (CIce& ice : game.icePool) {
            if (ice.active && ice.state != STATE_CONTROLLED) RemoveIceBlock(ice);
        }
    }
}
