// The keys as the player knows them: a DirectInput code (the numbers of
// key_config.ini) by the name of the key behind it in the kit's key table,
// and the code of a key the player presses.
#pragma once

#include <SDL.h>

#include <string>

// SDL's name of the key behind code ("Z", "Left", "Space"); "none" for 0,
// "code N" for a code the key table does not hold.
std::string KeyName(int code);
// The DirectInput code of a scancode; 0 when the key table has none.
int CodeOfScancode(SDL_Scancode scancode);
