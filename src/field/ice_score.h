// Ice (crushing, full rows, removal), points and the combo gauge.
#pragma once

#include "field/objects.h"

int FindFullIceRow();
void ClearIceRow(int row);
void RemoveIceBlock(CIce& ice);
void AwardPoints(int points, int x, int y, double size);
void AddToComboGauge(int delta);
