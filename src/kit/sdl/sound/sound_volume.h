// The kit's volume scale: volume v (0..255) sounds at 50 x log10(v / 255) dB,
// never below -100 dB; v <= 0 is silent.
#pragma once

// The linear gain (0..1) of a kit volume.
double KitVolumeGain(int volume);

// The gain a sound plays at: the kit volume's gain times the player's own
// setting (0..100 % of the amplitude, clamped) for music or for effects.
double PlayedGain(int volume, int playerPercent);

// Scales `length` bytes of mixed samples in the mixer's sample format
// (16-bit or float) by gain; a gain of 1 or more leaves them alone.
void ApplyGain(void* samples, int length, float gain, int format);
