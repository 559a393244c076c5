// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar: months, years and seasons of a play.
#pragma once

struct CalendarState {
    int month = 3;
    int year = 1;
    int season = 0;  // 0 spring, 1 summer, 2 autumn, 3 winter
    int monthsElapsed = 0;
};

int SeasonOfMonth(int month);
void AdvanceMonth();
