#include "field/squirrel.h"

// Stubs: filled in with the squirrel's behaviour.
void CRis::Update() {}
void ChooseFacing(CRis&) {}
void WalkToNut(CRis&) {}
void EatNut(CRis&, CNuts&) {}
void UpdateCrushed(CRis&) {}
void DrawRis(const CRis&) {}
