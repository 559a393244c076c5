// The play record file data/playData.dat: the best score.
#pragma once

bool ReadPlayRecord();
void WritePlayRecord();
