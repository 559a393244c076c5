# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes a PNG file as a C++ source of its bytes (the window's icon, built
# into the SDL kit):
#   cmake -DINPUT=icon.png -DOUTPUT=window_icon_png.cpp -P embed_png.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REPEAT "0x..," 16 sixteen_bytes)  # sixteen to a line
string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n    " body "${body}")
file(WRITE ${OUTPUT}
"// Made at build time from the icon tools/genicon draws (tools/genicon/embed_png.cmake).
#include \"kit/sdl/window/window_icon.h\"

const unsigned char WINDOW_ICON_PNG[] = {
    ${body}
};
const size_t WINDOW_ICON_PNG_BYTES = ${bytes};
")
