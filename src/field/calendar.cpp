#include "field/calendar.h"

// Stubs: filled in with the calendar.
int SeasonOfMonth(int) { return 0; }
void AdvanceMonth() {}
