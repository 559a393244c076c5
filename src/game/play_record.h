// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play record file data/playData.dat: the best score, 4 bytes little-endian.
#pragma once

struct RecordState {
    int bestScore = 0;
};

// Reads the best score; false when the file cannot be read. A file shorter
// than 4 bytes leaves the best score as it was. A file that is there but
// cannot be read is reported once a run (on the debug output).
bool ReadPlayRecord();
// Stores the best score when it is higher than what the file holds at that
// moment (read again under a lock shared with other copies of the game); a
// file that is there but cannot be read is never replaced. A failure sends
// one message to the debug output.
void WritePlayRecord();
