/*
 * Gives the effect calls empty bodies, so spawning, updating, drawing and resetting effects
 * changes no state, and a search for a free popup answers 0.
 */
#include "present/effects.h"

const int SCORE_MARK_SLOT = 0;

// Stubs: filled in with the effects.
int FindFreePopup() { return 0; }
void SpawnParticleBurst(int, int, int, double, double, double) {}
void SpawnNutFragments(int, int, int, double, double, double) {}
void SpawnHeart(int, int, double) {}
void SpawnScorePopup(int, int, int, double, int) {}
void SpawnComboBalloon() {}
void SpawnSeasonParticle(int, double, double, double, PictureRef) {}
void UpdateSparks() {}
void UpdatePopups() {}
void UpdateSeasonParticles() {}
void DrawSeasonParticles() {}
void DrawSparks() {}
void DrawPopup(const EffectRecord&) {}
void ResetEffects() {}
void ResetEffectsForTitle() {}
void ResetEffectsForNewPlay() {}
