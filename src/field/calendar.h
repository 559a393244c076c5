// The calendar: months, years and seasons of a play.
#pragma once

int SeasonOfMonth(int month);
void AdvanceMonth();
