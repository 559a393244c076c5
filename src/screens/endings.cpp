#include "screens/endings.h"

// Stubs: filled in with the endings.
void BadEnding() {}
void TrueEnding() {}
