// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/field/calendar.h"

#include <map>

#include "game/field/ice_score.h"
#include "support/game_fixture.h"

namespace {

// Advances the game calendar from a new game and checks the date, season, sounds, music and
// last-year award that come with a step. StepTo brings the shared game to just before the step
// under test, and the test then makes that AdvanceMonth call itself. Plays reads the calls
// recorded by the fixture's kit, so a test that counts sounds calls kit.Clear() right before the
// measured step. Tests that call StepTo again go on from the month already reached, because the
// count lives in game.monthsElapsed.
class CalendarTest : public GameFixture {
protected:
    int Plays(int handle) const {
        int count = 0;
        // The comparison adds 0 or 1, so other sounds recorded in the same step do not disturb the
        // count.
        for (const KitCall& call : kit.Calls("PlaySound")) count += call.args[0] == handle;
        return count;
    }

    // Steps the calendar up to (not including) step n, counting from a new game.
    void StepTo(int n) {
        // StepTo(10) on a new game makes nine calls and leaves monthsElapsed at 9, so the caller's
        // next AdvanceMonth is step 10. A target already reached makes no call.
        for (int step = game.monthsElapsed; step < n - 1; ++step) AdvanceMonth();
    }
};

TEST_F(CalendarTest, SeasonsOfTheMonths) {
    // Entry 0 is filler so that a month number indexes the table directly. December shares season
    // 3 with January and February, which puts the four changes in months 3, 6, 9 and 12.
    const int expected[13] = {-1, 3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(SeasonOfMonth(month), expected[month]) << month;
}

TEST_F(CalendarTest, TimelineFromMarchOfYearOneToDecemberOfYearFour) {
    // Step n comes with pair 10 n.
    const std::map<int, std::pair<int, int>> marks = {
        {10, {1, 2}}, {22, {1, 3}}, {34, {1, 4}}, {45, {12, 4}}};
    int power24 = assets.sounds.power24;
    for (int step = 1; step <= 50; ++step) {
        SCOPED_TRACE(step);
        // AdvanceMonth overwrites the season, so the old value has to be kept to tell whether this
        // step changed it.
        int seasonBefore = game.season;
        kit.Clear();
        AdvanceMonth();
        // The calendar stops at step 45, December of year 4. Steps 46 to 50 check that further
        // calls leave the count and the date as they are.
        int stepsTaken = step <= 45 ? step : 45;
        EXPECT_EQ(game.monthsElapsed, stepsTaken);
        auto mark = marks.find(step);
        if (mark != marks.end()) {
            EXPECT_EQ(game.month, mark->second.first);
            EXPECT_EQ(game.year, mark->second.second);
        }
        EXPECT_EQ(game.season, SeasonOfMonth(game.month));
        // The season sound only when the season changes.
        bool changed = game.season != seasonBefore;
        EXPECT_EQ(Plays(power24), changed ? 1 : 0);
        // After the stop the month stays 12 while the season no longer changes, so the link
        // between change and month holds up to step 45 only.
        if (step <= 45) {
            EXPECT_EQ(changed, game.month == 3 || game.month == 6 || game.month == 9 || game.month == 12);
        }
        if (step > 45) {
            EXPECT_TRUE(kit.calls.empty());
        }
    }
    EXPECT_EQ(game.month, 12);
    EXPECT_EQ(game.year, 4);
}

TEST_F(CalendarTest, NewYearsSwitchTheMusicAndResetTheFadeInYearsTwoAndThree) {
    struct Case {
        int step;
        MusicId track;
        double fadeAfter;  // with a fade of 0.25 before the step
    };
    const Case cases[] = {
        {10, MUSIC_PLAY01, 1.0},
        {22, MUSIC_GREEN_SKY, 1.0},
        {34, MUSIC_XMAS, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The cases share one game: after step 10 this makes 11 more calls, up to step 21, and the
        // measured call below is step 22.
        StepTo(c.step);
        EXPECT_EQ(game.endingKind, 0);
        // A value that is neither silent nor full shows the difference between a fade put back to
        // 1.0 and one left alone, as in the third case.
        game.musicFade = 0.25;
        kit.Clear();
        AdvanceMonth();
        ASSERT_EQ(game.monthsElapsed, c.step);
        EXPECT_EQ(game.currentMusic, &assets.music[c.track]);
        EXPECT_DOUBLE_EQ(game.musicFade, c.fadeAfter);
        // The new theme starts looped, from the start, at its full play volume.
        MusicTrack& track = assets.music[c.track];
        auto plays = kit.Calls("PlaySound");
        ASSERT_EQ(plays.size(), 1u);  // January brings no season sound
        EXPECT_EQ(plays[0].args, (std::vector<double>{double(track.handle), PLAY_LOOP, 1}));
        EXPECT_EQ(kit.soundVolume[track.handle], track.playVolume);
    }
    // Other months leave the music alone.
    kit.Clear();
    // This is step 35, a February, which brings neither a new year nor a new season.
    AdvanceMonth();
    EXPECT_EQ(game.currentMusic, &assets.music[MUSIC_XMAS]);
    EXPECT_EQ(kit.Count("StopSound"), 0);
}

TEST_F(CalendarTest, LastYearBonusFullGaugeAndTheMelt) {
    StepTo(34);
    game.score = 2000000;
    game.comboCount = 7;
    game.comboGauge = 100;
    CIce& resting = PlaceIce(0, 0);
    CIce& withNut = PlaceIce(1, 0, true);
    // The half pixel makes the nut's position telling: it must appear at the exact column x, not
    // at the shifted x of its block.
    withNut.x += 0.5;
    CIce& stacked = PlaceIce(0, 1);
    CIce& falling = PlaceIce(3, 4);
    falling.falling = true;
    falling.y += 10.25;
    CIce& steered = PlaceIce(2, 9);
    // A block still being steered is the one kind of ice here that the melt must pass over.
    steered.state = STATE_CONTROLLED;
    kit.Clear();

    AdvanceMonth();

    EXPECT_EQ(game.year, 4);
    EXPECT_EQ(game.month, 1);
    EXPECT_EQ(game.endingKind, 1);
    // The bonus is 1000000 on top of the 2000000 set above, so points for the four melted blocks
    // would show as a surplus.
    EXPECT_EQ(game.score, 3000000);  // no points for the melted ice
    EXPECT_EQ(game.comboGauge, 600);
    EXPECT_EQ(game.comboCount, 7);
    for (CIce* ice : {&resting, &withNut, &stacked, &falling}) EXPECT_FALSE(ice->active);
    EXPECT_TRUE(steered.active);
    EXPECT_EQ(Plays(assets.sounds.freeze10), 4);
    // The block that held a nut leaves it in its cell.
    ASSERT_TRUE(game.nutPool[0].active);
    EXPECT_EQ(game.nutPool[0].x, ColumnX(1));
    EXPECT_EQ(game.nutPool[0].y, RowY(0));
    EXPECT_FALSE(game.nutPool[1].active);
}

TEST_F(CalendarTest, TheLastYearBonusComesOnce) {
    StepTo(34);
    game.comboGauge = 200;
    AdvanceMonth();
    EXPECT_EQ(game.comboGauge, 600);
    // Starting from step 34, the first 11 of these calls reach step 45 and the other nine do
    // nothing. A bonus paid again in a later month would push the score past 1000000.
    for (int step = 0; step < 20; ++step) AdvanceMonth();
    EXPECT_EQ(game.monthsElapsed, 45);
    EXPECT_EQ(game.score, 1000000);
    EXPECT_EQ(game.endingKind, 1);
}

}  // namespace
