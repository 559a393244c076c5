#include "present/hud.h"

// Stubs: filled in with the head-up display.
void DrawNumber(int, int, double, double, double) {}
void DrawNumberPadded(int, const int*, double, double, double) {}
void DrawComboGauge() {}
void DrawComboBalloon(const EffectRecord&) {}
void DrawHud() {}
