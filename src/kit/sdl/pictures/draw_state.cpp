// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/draw_state.h"

#include "kit/kit.h"

// Translates the draw state into SDL's terms. MixFor picks the blending, opacity and inversion for
// the blend mode, and ColourFor builds on it to give shapes a finished colour, while TextureLook
// carries the same kind of settings from one texture to another.
DrawState::Mix DrawState::MixFor(SDL_BlendMode unblended) const {
    switch (blendMode) {
    case BLEND_ALPHA: return {SDL_BLENDMODE_BLEND, Clamp255(blendValue), false};
    case BLEND_ADD: return {SDL_BLENDMODE_ADD, Clamp255(blendValue), false};
    case BLEND_INVERT: return {SDL_BLENDMODE_BLEND, Clamp255(blendValue), true};
    default: return {unblended, 255, false};
    }
}

bool DrawState::DrawsNothing() const {
    // Only the modes that use blendValue as opacity count; in other modes MixFor draws at 255
    // whatever the value is.
    return (blendMode == BLEND_ALPHA || blendMode == BLEND_ADD || blendMode == BLEND_INVERT) && blendValue <= 0;
}

DrawState::ShapeColour DrawState::ColourFor(unsigned color) const {
    const Mix mix = MixFor(SDL_BLENDMODE_NONE);
    // The colour is read as 0xRRGGBB and each channel scaled by its brightness, rounding down: 200
    // at brightness 128 gives 100.
    ShapeColour shape{static_cast<Uint8>(((color >> 16) & 255) * brightness[0] / 255),
                      static_cast<Uint8>(((color >> 8) & 255) * brightness[1] / 255),
                      static_cast<Uint8>((color & 255) * brightness[2] / 255), mix.alpha, mix.blend};
    // Inversion works on the tinted channel, so that 100 becomes 155.
    if (mix.inverted) {
        shape.red = static_cast<Uint8>(255 - shape.red);
        shape.green = static_cast<Uint8>(255 - shape.green);
        shape.blue = static_cast<Uint8>(255 - shape.blue);
    }
    return shape;
}

TextureLook TextureLook::Of(SDL_Texture* texture) {
    TextureLook look;
    SDL_GetTextureBlendMode(texture, &look.blend);
    SDL_GetTextureAlphaMod(texture, &look.alpha);
    SDL_GetTextureColorMod(texture, &look.red, &look.green, &look.blue);
    return look;
}

void TextureLook::ApplyTo(SDL_Texture* texture) const {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, red, green, blue);
}
