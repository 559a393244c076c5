// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/picture_drawer.h"

#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "kit/sdl/pictures/added_pixels.h"

namespace {
// Pictures drawn scaled to at least this many pixels keep a scaled copy.
constexpr long SCALED_COPY_FROM_PIXELS = 128L * 128L;
// Pictures enlarged to cover more than this many screens are cut to what shows.
constexpr float CUT_FROM_SCREENS = 2.0f;
}  // namespace

void PictureDrawer::Open(SDL_Renderer* newRenderer, SDL_Texture* newScreen, bool keep, SDL_Surface* pixels) {
    renderer = newRenderer;
    screen = newScreen;
    keepCopies = keep;
    screenPixels = pixels;
}

void PictureDrawer::Clear() {
    turnedSprites.Clear();
    scaledCopies.Clear();
    expectedScales.clear();
    renderer = nullptr;
    screen = nullptr;
    screenPixels = nullptr;
}

void PictureDrawer::EndFrame() {
    MakeExpectedScale();
    scaledCopies.EndFrame();
    turnedSprites.EndFrame();
}

int PictureDrawer::Draw(int handle, int transparent, const SDL_FRect& destination, double degrees,
                        SDL_RendererFlip flip) {
    const PictureStore::Frame* frame = pictures.Find(handle);
    if (!frame || !renderer) return -1;
    if (state.DrawsNothing()) return 0;
    SDL_Texture* texture = Prepare(*frame, transparent);
    if (!texture) return 0;
    if (degrees != 0.0 || flip != SDL_FLIP_NONE) {
        if (!DrawKeptTurn(handle, *frame, texture, destination, degrees, flip))
            SDL_RenderCopyExF(renderer, texture, &frame->source, &destination, degrees, nullptr, flip);
    } else if (!DrawVisiblePart(*frame, texture, destination) && !DrawKeptScale(handle, *frame, texture, destination)) {
        DrawUnturned(*frame, texture, destination);
    }
    return 0;
}

// The picture's texture (or its inverted copy) set to draw under the draw state.
SDL_Texture* PictureDrawer::Prepare(const PictureStore::Frame& frame, int transparent) {
    const DrawState::Mix mix = state.MixFor(transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Texture* chosen = mix.inverted ? pictures.Inverted(frame.picture) : pictures.Pixels(frame.picture);
    if (!chosen) return nullptr;
    SDL_SetTextureBlendMode(chosen, mix.blend);
    SDL_SetTextureAlphaMod(chosen, mix.alpha);
    SDL_SetTextureColorMod(chosen, state.brightness[0], state.brightness[1], state.brightness[2]);
    SDL_SetTextureScaleMode(chosen, state.filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return chosen;
}

void PictureDrawer::ExpectScaled(int handle, int width, int height) {
    const SDL_ScaleMode mode = state.filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    for (const ExpectedScale& expected : expectedScales)
        if (expected.handle == handle && expected.width == width && expected.height == height && expected.mode == mode)
            return;
    expectedScales.push_back({handle, width, height, mode});
}

// At the end of a frame, one scaled copy asked for ahead is begun, of a
// picture whose pixels are all there (the copy of a picture still on its way
// waits for a later frame): it is made on the decoder's thread from the
// picture's file, or here if that failed. The rest are only kept from being
// let go, and a copy made aside is taken when it is done.
void PictureDrawer::MakeExpectedScale() {
    bool made = false;
    for (const ExpectedScale& expected : expectedScales) {
        const PictureStore::Frame* frame = pictures.Find(expected.handle);
        SDL_Texture* texture = frame ? pictures.IfReady(frame->picture) : nullptr;
        // Unsmoothed draws are left to SDL when they are wholly on the screen,
        // which a hint cannot tell: only smoothed ones are made ahead.
        if (!texture || expected.mode != SDL_ScaleModeLinear || !KeepsScale(*frame, expected.width, expected.height))
            continue;
        const int handle = expected.handle, width = expected.width, height = expected.height;
        if (scaledCopies.Keep(renderer, handle, texture, width, height, expected.mode) || made) continue;
        made = true;
        const int job = scaledCopies.FailedAside(handle, texture, width, height, expected.mode)
                            ? -1
                            : pictures.ScaleAhead(frame->picture, frame->source, width, height);
        if (job >= 0)
            scaledCopies.Await(handle, texture, width, height, expected.mode, job);
        else
            scaledCopies.Make(renderer, screen, handle, texture, frame->source, width, height, expected.mode);
    }
    expectedScales.clear();
}

// Whether a draw of frame at width x height is one that keeps a scaled copy
// (the filter and the place aside).
bool PictureDrawer::KeepsScale(const PictureStore::Frame& frame, int width, int height) const {
    return keepCopies && (width != frame.source.w || height != frame.source.h) && width > 0 && height > 0 &&
           static_cast<long>(width) * height >= SCALED_COPY_FROM_PIXELS;
}

// A large scaled draw from a kept copy; false when it is to be drawn the usual way.
bool PictureDrawer::DrawKeptScale(int handle, const PictureStore::Frame& frame, SDL_Texture* texture,
                                  const SDL_FRect& destination) {
    const int width = static_cast<int>(destination.w), height = static_cast<int>(destination.h);
    // (SDL scales with nearest sampling on its own way when the whole draw is
    // on the screen; only that case is left to it.)
    const int left = static_cast<int>(destination.x), top = static_cast<int>(destination.y);
    const bool wholeOnScreen = left >= 0 && top >= 0 && left + width <= SCREEN_WIDTH && top + height <= SCREEN_HEIGHT;
    if (!KeepsScale(frame, width, height) || (state.filter == 0 && wholeOnScreen)) return false;
    const TextureLook look = TextureLook::Of(texture);
    SDL_Texture* scaled = scaledCopies.Find(renderer, screen, handle, texture, frame.source, width, height);
    if (!scaled) {
        look.ApplyTo(texture);
        return false;
    }
    look.ApplyTo(scaled);
    SDL_FRect whole{destination.x, destination.y, static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyF(renderer, scaled, nullptr, &whole);
    return true;
}

// A picture scaled far beyond the screen (a zoom) drawn from the part of it
// that shows, with one more source pixel on each side for the smoothing;
// false when it is to be drawn whole. SDL's software renderer scales a draw
// that leaves the screen into a scratch picture of its whole size first:
// eight times the screen's width and height at the end of a zoom, a hundred
// milliseconds of a frame, for pixels nobody sees. The smoothing's sample
// points of the part fall a fraction of a source pixel from those of the
// whole, so edges may differ by a shade; nothing moves.
bool PictureDrawer::DrawVisiblePart(const PictureStore::Frame& frame, SDL_Texture* texture,
                                    const SDL_FRect& destination) {
    const float screenArea = static_cast<float>(SCREEN_WIDTH) * SCREEN_HEIGHT;
    if (!keepCopies || destination.w <= static_cast<float>(frame.source.w) ||
        destination.w * destination.h <= CUT_FROM_SCREENS * screenArea)
        return false;
    const float left = std::max(destination.x, 0.0f), top = std::max(destination.y, 0.0f);
    const float right = std::min(destination.x + destination.w, static_cast<float>(SCREEN_WIDTH));
    const float bottom = std::min(destination.y + destination.h, static_cast<float>(SCREEN_HEIGHT));
    if (right <= left || bottom <= top) return true;  // nothing of it shows
    const float across = destination.w / static_cast<float>(frame.source.w);
    const float down = destination.h / static_cast<float>(frame.source.h);
    const int firstColumn = std::max(0, static_cast<int>(std::floor((left - destination.x) / across)) - 1);
    const int endColumn = std::min(frame.source.w, static_cast<int>(std::ceil((right - destination.x) / across)) + 1);
    const int firstRow = std::max(0, static_cast<int>(std::floor((top - destination.y) / down)) - 1);
    const int endRow = std::min(frame.source.h, static_cast<int>(std::ceil((bottom - destination.y) / down)) + 1);
    const SDL_Rect part{frame.source.x + firstColumn, frame.source.y + firstRow, endColumn - firstColumn,
                        endRow - firstRow};
    const SDL_FRect at{destination.x + static_cast<float>(firstColumn) * across,
                       destination.y + static_cast<float>(firstRow) * down, static_cast<float>(part.w) * across,
                       static_cast<float>(part.h) * down};
    SDL_RenderCopyF(renderer, texture, &part, &at);
    return true;
}

// A turned or mirrored draw from a kept turn; false when it is to be drawn the usual way.
bool PictureDrawer::DrawKeptTurn(int handle, const PictureStore::Frame& frame, SDL_Texture* texture,
                                 const SDL_FRect& destination, double degrees, SDL_RendererFlip flip) {
    if (!keepCopies) return false;
    const TextureLook look = TextureLook::Of(texture);
    if (look.blend != SDL_BLENDMODE_BLEND && look.blend != SDL_BLENDMODE_ADD) return false;
    SDL_Rect box, place;
    const uint32_t* added = nullptr;
    SDL_Texture* turned = turnedSprites.Find(renderer, screen, handle, texture, frame.source, destination, degrees,
                                             flip, look, &box, &place, screenPixels ? &added : nullptr);
    if (!turned) return false;
    if (added) {
        // Added onto the screen's pixels by hand, after what was drawn before it.
        SDL_RenderFlush(renderer);
        AddPixels(screenPixels, place.x, place.y, added, place.w, place.h, place.w);
    } else {
        SDL_RenderCopy(renderer, turned, &box, &place);
    }
    return true;
}

void PictureDrawer::DrawUnturned(const PictureStore::Frame& frame, SDL_Texture* texture,
                                 const SDL_FRect& destination) {
    const bool onWholePixels = destination.w == static_cast<float>(frame.source.w) &&
                               destination.h == static_cast<float>(frame.source.h) &&
                               destination.x == std::floor(destination.x) && destination.y == std::floor(destination.y);
    if (onWholePixels) {
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        Uint8 alpha = 0;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureAlphaMod(texture, &alpha);
        const PictureFacts& facts = pictures.Facts(frame.picture);
        // Linear sampling lands on pixel centres here and gives the picture's
        // own pixels: nearest sampling gives the same, and costs a software
        // OpenGL a quarter of the reads.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        // An opaque picture blended at full opacity, untinted, looks the same
        // copied: the cheaper copy is used.
        if (facts.opaque && state.Untinted() && blend == SDL_BLENDMODE_BLEND && alpha == 255) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        } else if (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) {
            // Blending leaves the screen alone under clear pixels: only the
            // box of the pixels that show is drawn.
            SDL_Rect shown;
            if (!SDL_IntersectRect(&frame.source, &facts.visible, &shown)) return;
            SDL_FRect at{destination.x + static_cast<float>(shown.x - frame.source.x),
                         destination.y + static_cast<float>(shown.y - frame.source.y), static_cast<float>(shown.w),
                         static_cast<float>(shown.h)};
            SDL_RenderCopyF(renderer, texture, &shown, &at);
            return;
        }
    }
    SDL_RenderCopyF(renderer, texture, &frame.source, &destination);
}
