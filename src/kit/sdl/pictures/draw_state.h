// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the game's draws mix with the screen, as it last set them: the blend
// mode and its value, the brightness (a tint of every draw) and the sampling
// of scaled and turned pictures.
#pragma once
#include <SDL.h>

#include <algorithm>

inline Uint8 Clamp255(int value) { return static_cast<Uint8>(std::clamp(value, 0, 255)); }

struct DrawState {
    int filter = 1;  // 0: nearest pixel, else linear
    int blendMode = 0;
    int blendValue = 255;
    Uint8 brightness[3] = {255, 255, 255};

    // How a draw lands under the blend mode: a draw with no blend mode of its
    // own blends with `unblended`.
    struct Mix {
        SDL_BlendMode blend;
        Uint8 alpha;
        bool inverted;  // the colours inverted
    };
    Mix MixFor(SDL_BlendMode unblended) const;
    // A blended draw at no opacity leaves the screen as it was.
    bool DrawsNothing() const;
    bool Untinted() const { return brightness[0] == 255 && brightness[1] == 255 && brightness[2] == 255; }

    // The colour, blending and opacity of a plain shape or of text.
    struct ShapeColour {
        Uint8 red, green, blue, alpha;
        SDL_BlendMode blend;
    };
    ShapeColour ColourFor(unsigned color) const;
};

// The blending, opacity and tint a texture is set to draw with: a kept copy
// drawn in a picture's place takes the picture's.
struct TextureLook {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 255, red = 255, green = 255, blue = 255;

    static TextureLook Of(SDL_Texture* texture);
    void ApplyTo(SDL_Texture* texture) const;
};
