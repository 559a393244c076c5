// The bad and the true ending, the latter with its staff roll.
#pragma once

void BadEnding();
void TrueEnding();
