// The play record file data/playData.dat: the best score, 4 bytes little-endian.
#pragma once

struct RecordState {
    int bestScore = 0;
};

// Reads the best score; false when the file cannot be read. A file shorter
// than 4 bytes leaves the best score as it was.
bool ReadPlayRecord();
// Stores the best score; a failure sends one message to the debug output.
void WritePlayRecord();
