#include "apps/setup/model/key_names.h"

#include "kit/sdl/input/key_table.h"

std::string KeyName(int code) {
    if (code == 0) return "none";
    for (int i = 0; i < KEY_TABLE_SIZE; ++i)
        if (KEY_TABLE[i].code == code) {
            const char* name = SDL_GetScancodeName(KEY_TABLE[i].scancode);
            if (name != nullptr && name[0] != '\0') return name;
        }
    return "code " + std::to_string(code);
}

int CodeOfScancode(SDL_Scancode scancode) {
    for (int i = 0; i < KEY_TABLE_SIZE; ++i)
        if (KEY_TABLE[i].scancode == scancode) return KEY_TABLE[i].code;
    return 0;
}
