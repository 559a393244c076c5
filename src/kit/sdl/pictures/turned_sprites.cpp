#include "kit/sdl/pictures/turned_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/picture_store.h"

size_t TurnedSprites::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<int>()(key.image);
    auto mix = [&hash](size_t value) { hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<const void*>()(key.from));
    mix(std::hash<float>()(key.width));
    mix(std::hash<float>()(key.height));
    mix(std::hash<double>()(key.degrees));
    mix(static_cast<size_t>(key.flip * 4 + key.mode));
    mix(static_cast<size_t>(key.added));
    return hash;
}

namespace {
// How an additive draw's opacity and tint name its capture; alpha-blended
// captures are untinted and take the draw's look at each copy.
long long AddedLook(const TextureLook& look) {
    if (look.blend != SDL_BLENDMODE_ADD) return -1;
    return static_cast<long long>(look.alpha) << 24 | look.red << 16 | look.green << 8 | look.blue;
}
}  // namespace

SDL_Texture* TurnedSprites::Find(SDL_Renderer* renderer, SDL_Texture* target, int image, SDL_Texture* from,
                                 const SDL_Rect& source, const SDL_FRect& destination, double degrees,
                                 SDL_RendererFlip flip, const TextureLook& look, SDL_Rect* box, SDL_Rect* place) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(from, &mode);
    Key key{image, from, destination.w, destination.h, degrees, static_cast<int>(flip), static_cast<int>(mode),
            AddedLook(look)};
    auto found = turns.find(key);
    if (found == turns.end()) {
        turns.emplace(key, Turned{nullptr, {}, 0, 0, framesShown, 1});
        return nullptr;
    }
    Turned& turned = found->second;
    if (turned.lastSeen != framesShown) ++turned.framesSeen;
    turned.lastSeen = framesShown;
    if (turned.failed) return nullptr;
    if (!turned.texture && !Capture(renderer, target, key, source, look, turned)) return nullptr;
    if (key.added >= 0)
        TextureLook{SDL_BLENDMODE_ADD}.ApplyTo(turned.texture);  // opacity and tint are in its pixels
    else
        look.ApplyTo(turned.texture);
    *box = SDL_Rect{0, 0, turned.box.w, turned.box.h};
    // The renderer places a turned draw at the destination's corner cut to
    // whole pixels, plus the turned picture's own offset; the capture had its
    // corner at the origin.
    place->x = static_cast<int>(destination.x) - turned.originX + turned.box.x;
    place->y = static_cast<int>(destination.y) - turned.originY + turned.box.y;
    place->w = turned.box.w;
    place->h = turned.box.h;
    return turned.texture;
}

namespace {
// Kept textures spare at most, beyond them let go.
constexpr size_t MAX_SPARES = 64;
// Captures' textures are made in whole blocks of this many pixels a side.
constexpr int SPARE_BLOCK = 16;

long Area(SDL_Texture* texture) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return static_cast<long>(width) * height;
}
}  // namespace

bool TurnedSprites::Capture(SDL_Renderer* renderer, SDL_Texture* target, const Key& key, const SDL_Rect& source,
                            const TextureLook& look, Turned& turned) {
    turned.failed = true;
    if (!(key.width >= 1.0f && key.height >= 1.0f && key.width < 4096.0f && key.height < 4096.0f)) return false;
    const int side = static_cast<int>(std::ceil(std::hypot(key.width, key.height))) + 8;
    turned.originX = (side - static_cast<int>(key.width)) / 2;
    turned.originY = (side - static_cast<int>(key.height)) / 2;
    if (!Scratch(side)) return false;
    SDL_Texture* copy = CopyOf(renderer, target, key.image, key.from);
    if (!copy) return false;
    // The corner side x side of the scratch picture cleared, and the turn
    // copied unblended and untinted; or opaque black, and the turn added with
    // the draw's opacity and tint.
    const bool added = key.added >= 0;
    const uint32_t nothing = added ? 0xFF000000u : 0u;
    const SDL_Rect square{0, 0, side, side};
    SDL_FillRect(scratch, &square, nothing);
    (added ? look : TextureLook{}).ApplyTo(copy);
    SDL_SetTextureScaleMode(copy, static_cast<SDL_ScaleMode>(key.mode));
    SDL_FRect at{static_cast<float>(turned.originX), static_cast<float>(turned.originY), key.width, key.height};
    if (SDL_RenderCopyExF(capturer, copy, &source, &at, key.degrees, nullptr, static_cast<SDL_RendererFlip>(key.flip)) != 0 ||
        SDL_RenderFlush(capturer) != 0)
        return false;

    const int pitch = scratch->pitch / 4;
    const uint32_t* pixels = static_cast<const uint32_t*>(scratch->pixels);
    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (pixels[static_cast<size_t>(y * pitch + x)] != nothing) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) left = top = right = bottom = 0;  // nothing shows: a 1-pixel box that changes nothing
    turned.box = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    turned.texture = Texture(renderer, turned.box.w, turned.box.h);
    if (!turned.texture) return false;
    keptPixels += Area(turned.texture);
    const SDL_Rect corner{0, 0, turned.box.w, turned.box.h};
    SDL_UpdateTexture(turned.texture, &corner, &pixels[static_cast<size_t>(top * pitch + left)], scratch->pitch);
    turned.failed = false;
    return true;
}

// The picture's pixels as a texture of the capturing renderer, read from the
// game's renderer at the first capture of the picture.
SDL_Texture* TurnedSprites::CopyOf(SDL_Renderer* renderer, SDL_Texture* target, int image, SDL_Texture* from) {
    PixelsCopy& copy = copies[{image, from}];
    copy.lastSeen = framesShown;
    if (copy.texture) return copy.texture;
    int width = 0, height = 0;
    if (SDL_QueryTexture(from, nullptr, nullptr, &width, &height) != 0 || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* read = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!read) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const TextureLook look = TextureLook::Of(from);
    SDL_SetRenderTarget(renderer, read);
    TextureLook{}.ApplyTo(from);
    int done = SDL_RenderCopy(renderer, from, nullptr, nullptr);
    if (done == 0) done = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    SDL_SetRenderTarget(renderer, target);
    look.ApplyTo(from);
    SDL_DestroyTexture(read);
    if (done != 0) return nullptr;
    copy.texture = SDL_CreateTexture(capturer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (copy.texture) SDL_UpdateTexture(copy.texture, nullptr, pixels.data(), width * 4);
    return copy.texture;
}

// A texture for a capture of width x height (at its corner): the smallest
// spare that holds it, or a new one.
SDL_Texture* TurnedSprites::Texture(SDL_Renderer* renderer, int width, int height) {
    auto best = spares.end();
    long bestArea = 0;
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        int w = 0, h = 0;
        SDL_QueryTexture(*it, nullptr, nullptr, &w, &h);
        const long area = static_cast<long>(w) * h;
        if (w >= width && h >= height && (best == spares.end() || area < bestArea)) {
            best = it;
            bestArea = area;
        }
    }
    // Made a little larger (to whole blocks of SPARE_BLOCK pixels), it takes
    // more later captures: the fountain's groups grow a pixel at a time.
    auto rounded = [](int side) { return (side + SPARE_BLOCK - 1) / SPARE_BLOCK * SPARE_BLOCK; };
    if (best == spares.end())
        return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, rounded(width),
                                 rounded(height));
    SDL_Texture* spare = *best;
    spares.erase(best);
    return spare;
}

void TurnedSprites::LetGo(SDL_Texture* texture) {
    if (!texture) return;
    keptPixels -= Area(texture);
    spares.push_back(texture);
    if (spares.size() > MAX_SPARES) {
        SDL_DestroyTexture(spares.front());
        spares.erase(spares.begin());
    }
}

// One scratch surface, and the renderer drawing into it, serve every capture
// (a frame in play or on the title makes many): it grows to the largest turn
// seen and stays until Clear().
bool TurnedSprites::Scratch(int side) {
    if (scratch && scratchSide >= side) return true;
    if (capturer) SDL_DestroyRenderer(capturer);  // its textures go with it
    copies.clear();
    if (scratch) SDL_FreeSurface(scratch);
    capturer = nullptr;
    scratchSide = std::max(side, 64);
    scratch = SDL_CreateRGBSurfaceWithFormat(0, scratchSide, scratchSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scratch) capturer = SDL_CreateSoftwareRenderer(scratch);
    if (!capturer) {
        if (scratch) SDL_FreeSurface(scratch);
        scratch = nullptr;
        scratchSide = 0;
    }
    return capturer != nullptr;
}

// A turn is named by the picture's handle as well as its texture: a texture
// let go and made again at the same address for the same handle holds the
// same pixels, so a kept turn never outlives what it shows.
void TurnedSprites::EndFrame() {
    ++framesShown;
    for (auto it = turns.begin(); it != turns.end();) {
        const Turned& turned = it->second;
        const int keptFor = turned.texture && turned.framesSeen == 1 ? 2 : UNSEEN_FRAMES;
        if (framesShown - turned.lastSeen >= keptFor) {
            LetGo(it->second.texture);
            it = turns.erase(it);
        } else {
            ++it;
        }
    }
    if (keptPixels > KEPT_PIXELS) {
        // Over the budget: the turns drawn longest ago go first.
        std::vector<std::pair<int, Key>> kept;
        for (const auto& [key, turned] : turns)
            if (turned.texture) kept.emplace_back(turned.lastSeen, key);
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [lastSeen, key] : kept) {
            if (keptPixels <= KEPT_PIXELS) break;
            auto found = turns.find(key);
            LetGo(found->second.texture);
            turns.erase(found);
        }
    }
    for (auto it = copies.begin(); it != copies.end();) {
        if (framesShown - it->second.lastSeen >= UNSEEN_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TurnedSprites::Count() const {
    return static_cast<size_t>(
        std::count_if(turns.begin(), turns.end(), [](const auto& entry) { return entry.second.texture != nullptr; }));
}

void TurnedSprites::Clear() {
    for (auto& [key, turned] : turns)
        if (turned.texture) SDL_DestroyTexture(turned.texture);
    turns.clear();
    keptPixels = 0;
    for (SDL_Texture* spare : spares) SDL_DestroyTexture(spare);
    spares.clear();
    copies.clear();  // their textures go with the capturing renderer
    if (capturer) SDL_DestroyRenderer(capturer);
    capturer = nullptr;
    if (scratch) SDL_FreeSurface(scratch);
    scratch = nullptr;
    scratchSide = 0;
    framesShown = 0;
}
