#include "frame/record.h"

// Stubs: filled in with the play record.
bool ReadPlayRecord() { return false; }
void WritePlayRecord() {}
