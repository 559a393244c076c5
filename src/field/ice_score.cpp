#include "field/ice_score.h"

// Stubs: filled in with ice and scoring.
void CIce::Update() {}
int FindFullIceRow() { return -1; }
void ClearIceRow(int) {}
void RemoveIceBlock(CIce&) {}
void AwardPoints(int, int, int, double) {}
void AddToComboGauge(int) {}
