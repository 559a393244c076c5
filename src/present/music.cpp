#include "present/music.h"

// Stubs: filled in with the music control.
void SwitchMusic(MusicTrack&) {}
void StopCurrentMusic() {}
void ApplyMusicVolume(double) {}
