#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's key table (keys.js) from the desktop kit's own:
src/kit/sdl/input/key_table.cpp maps each DirectInput code to an SDL scancode;
a browser names the same physical key by KeyboardEvent.code, which follows
the same USB usage, so each SDL name below has its one web name.

    make_key_table.py KEY_TABLE_CPP OUT_JS
"""
import re
import sys

# SDL2 scancode names (without SDL_SCANCODE_) whose web name is not one of
# the patterns in web_code().
WEB_NAMES = {
    "ESCAPE": "Escape", "MINUS": "Minus", "EQUALS": "Equal", "BACKSPACE": "Backspace", "TAB": "Tab",
    "LEFTBRACKET": "BracketLeft", "RIGHTBRACKET": "BracketRight", "RETURN": "Enter", "LCTRL": "ControlLeft",
    "SEMICOLON": "Semicolon", "APOSTROPHE": "Quote", "GRAVE": "Backquote", "LSHIFT": "ShiftLeft",
    "BACKSLASH": "Backslash", "COMMA": "Comma", "PERIOD": "Period", "SLASH": "Slash", "RSHIFT": "ShiftRight",
    "KP_MULTIPLY": "NumpadMultiply", "LALT": "AltLeft", "SPACE": "Space", "CAPSLOCK": "CapsLock",
    "NUMLOCKCLEAR": "NumLock", "SCROLLLOCK": "ScrollLock", "KP_MINUS": "NumpadSubtract", "KP_PLUS": "NumpadAdd",
    "KP_PERIOD": "NumpadDecimal", "NONUSBACKSLASH": "IntlBackslash", "INTERNATIONAL1": "IntlRo",
    "INTERNATIONAL2": "KanaMode", "INTERNATIONAL3": "IntlYen", "INTERNATIONAL4": "Convert",
    "INTERNATIONAL5": "NonConvert", "KP_COMMA": "NumpadComma", "AUDIOPREV": "MediaTrackPrevious", "CUT": "Cut",
    "AUDIONEXT": "MediaTrackNext", "KP_ENTER": "NumpadEnter", "RCTRL": "ControlRight", "AUDIOMUTE": "AudioVolumeMute",
    "AUDIOPLAY": "MediaPlayPause", "AUDIOSTOP": "MediaStop", "VOLUMEDOWN": "AudioVolumeDown",
    "VOLUMEUP": "AudioVolumeUp", "AC_HOME": "BrowserHome", "KP_DIVIDE": "NumpadDivide",
    "PRINTSCREEN": "PrintScreen", "RALT": "AltRight", "PAUSE": "Pause", "HOME": "Home", "UP": "ArrowUp",
    "PAGEUP": "PageUp", "LEFT": "ArrowLeft", "RIGHT": "ArrowRight", "END": "End", "DOWN": "ArrowDown",
    "PAGEDOWN": "PageDown", "INSERT": "Insert", "DELETE": "Delete", "LGUI": "MetaLeft", "RGUI": "MetaRight",
    "APPLICATION": "ContextMenu", "POWER": "Power", "SLEEP": "Sleep", "AC_SEARCH": "BrowserSearch",
    "AC_BOOKMARKS": "BrowserFavorites", "AC_REFRESH": "BrowserRefresh", "AC_STOP": "BrowserStop",
    "AC_FORWARD": "BrowserForward", "AC_BACK": "BrowserBack", "MEDIASELECT": "MediaSelect",
}


def web_code(sdl_name):
    if re.fullmatch(r"[A-Z]", sdl_name):
        return "Key" + sdl_name
    if re.fullmatch(r"[0-9]", sdl_name):
        return "Digit" + sdl_name
    if re.fullmatch(r"F[0-9]+", sdl_name):
        return sdl_name
    if re.fullmatch(r"KP_[0-9]", sdl_name):
        return "Numpad" + sdl_name[3:]
    return WEB_NAMES.get(sdl_name)


def main(source, out):
    with open(source, encoding="utf-8") as f:
        pairs = re.findall(r"\{\s*(0x[0-9A-Fa-f]+)\s*,\s*SDL_SCANCODE_([A-Z0-9_]+)\s*\}", f.read())
    if not pairs:
        sys.exit(f"{source}: no key mappings found")
    unknown = [name for _, name in pairs if web_code(name) is None]
    if unknown:
        sys.exit(f"{source}: no web name for SDL_SCANCODE_{', SDL_SCANCODE_'.join(unknown)}")
    lines = [
        "// SPDX-FileCopyrightText: 2026 The Hazelnook developers",
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Made by web/tools/make_key_table.py from src/kit/sdl/input/key_table.cpp: do not edit.",
        "// KeyboardEvent.code -> the DirectInput code the game reads.",
        "export const KEY_CODES = {",
    ]
    lines += [f"  {web_code(name)}: {int(code, 16)}," for code, name in pairs]
    lines.append("};")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
