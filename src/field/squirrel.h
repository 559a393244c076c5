// The squirrel's own behaviour (CRis::Update) and its drawing.
#pragma once

#include "field/objects.h"

void ChooseFacing(CRis& s);
void WalkToNut(CRis& s);
void EatNut(CRis& s, CNuts& n);
void UpdateCrushed(CRis& s);
void DrawRis(const CRis& s);
