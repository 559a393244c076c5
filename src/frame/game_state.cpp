/*
 * Owns the single global game record; resetting assigns a freshly default-built one.
 */
#include "frame/game_state.h"

GameState game;

void ResetGameState() { game = GameState{}; }
