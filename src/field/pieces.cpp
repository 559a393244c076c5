#include "field/pieces.h"

// Stubs: filled in with the falling pairs.
void SpawnPieces() {}
void ControlPieces() {}
void FallPiece(CBlock&) {}
