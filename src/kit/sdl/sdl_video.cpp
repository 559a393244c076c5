// The SDL kit's pictures: renderer choice, the 640 x 480 back buffer, image
// loading (colour key, divided images), every draw, text, flip and screenshots.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kit/kit.h"
#include "kit/sdl/bitmap_font.h"
#include "kit/sdl/picture_decoder.h"
#include "kit/sdl/sdl_kit.h"

namespace {

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// An OpenGL renderer that is really a CPU rasteriser (Mesa llvmpipe, softpipe)
// costs far more than SDL's own software renderer.
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetStringFunction = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned GL_RENDERER_NAME = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software)) return true;
    return false;
}

// Without a GPU device node an OpenGL driver can only rasterise on the CPU:
// then the (costly) probe of the OpenGL renderer is skipped.
bool HasGpuDevice() {
    std::error_code error;
    for (const char* node : {"/dev/nvidia0", "/dev/dxg"})
        if (std::filesystem::exists(node, error)) return true;
    return std::filesystem::is_directory("/dev/dri", error) &&
           std::filesystem::directory_iterator("/dev/dri", error) != std::filesystem::directory_iterator();
}

Uint8 Clamp255(int value) { return static_cast<Uint8>(std::clamp(value, 0, 255)); }

// Pictures of at least this many pixels (640 x 480) are decoded when first
// drawn and released again after IDLE_FRAMES frames without a draw.
constexpr long LAZY_FROM_PIXELS = 640L * 480L;
constexpr int IDLE_FRAMES = 300;

// The width and height a PNG declares in its header, if it looks like a whole
// PNG (signature, header first, end chunk last), from its first 24 and last 8
// bytes and its size.
bool PngSize(const std::vector<unsigned char>& head, const std::vector<unsigned char>& tail, uint64_t size, int* width,
             int* height) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 45 || head.size() < 24 || tail.size() < 8 || std::memcmp(head.data(), SIGNATURE, 8) != 0 ||
        std::memcmp(&head[12], "IHDR", 4) != 0 || std::memcmp(&tail[tail.size() - 8], "IEND", 4) != 0)
        return false;
    auto big = [&](size_t at) {
        return (static_cast<uint32_t>(head[at]) << 24) | (static_cast<uint32_t>(head[at + 1]) << 16) |
               (static_cast<uint32_t>(head[at + 2]) << 8) | head[at + 3];
    };
    if (big(16) > 16384 || big(20) > 16384) return false;
    *width = static_cast<int>(big(16));
    *height = static_cast<int>(big(20));
    return *width > 0 && *height > 0;
}

bool PngSize(const std::vector<unsigned char>& bytes, int* width, int* height) {
    if (bytes.size() < 45) return false;
    std::vector<unsigned char> head(bytes.begin(), bytes.begin() + 24), tail(bytes.end() - 8, bytes.end());
    return PngSize(head, tail, bytes.size(), width, height);
}

// A static texture of the pixels, blended and sampled by nearest pixel until
// a draw says otherwise; frees the pixels.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* pixels, int* width, int* height) {
    if (!pixels) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        *width = pixels->w;
        *height = pixels->h;
    }
    SDL_FreeSurface(pixels);
    return texture;
}

SDL_Texture* DecodeTexture(SDL_Renderer* renderer, const std::vector<unsigned char>& bytes, uint32_t key, int* width,
                           int* height, PictureFacts* facts = nullptr) {
    return TextureOf(renderer, DecodePicturePixels(bytes, key, facts), width, height);
}

}  // namespace

// --- renderer ------------------------------------------------------------------

bool SdlKit::CreateRenderer() {
    // Draws are queued and handed to the driver together, as SDL does when it
    // picks the renderer itself (naming one turns that off); far cheaper on a
    // software OpenGL. SDL_RENDER_BATCHING in the environment still decides.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const char* forced = std::getenv("HAZELNOOK_RENDER_DRIVER");
    if (!forced || !*forced) forced = std::getenv("SDL_RENDER_DRIVER");
    if (forced && *forced) {
        int index = DriverIndex(forced);
        if (index < 0) {
            std::fprintf(stderr, "hazelnook: no render driver named '%s'\n", forced);
        } else {
            if (std::strcmp(forced, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_TARGETTEXTURE);
            if (renderer) return true;
            std::fprintf(stderr, "hazelnook: render driver '%s' failed: %s\n", forced, SDL_GetError());
        }
    } else if (HasGpuDevice()) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer && IsSoftwareOpenGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (renderer) return true;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, DriverIndex("software"), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    return renderer != nullptr;
}

// Kept scaled and turned copies reproduce the software renderer's own
// scratch pictures; other renderers draw straight.
void SdlKit::ChooseKeptCopies() {
    keepCopies = RendererName() == "software";
}

std::string SdlKit::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "";
    return info.name;
}

void SdlKit::DestroyVideo() {
    decoder.Stop();
    turnedSprites.Clear();
    for (Image& image : images) ReleaseScaledCopy(image);
    for (Texture& texture : textures) {
        if (texture.texture) SDL_DestroyTexture(texture.texture);
        if (texture.inverted) SDL_DestroyTexture(texture.inverted);
    }
    textures.clear();
    images.clear();
    if (fontTexture) SDL_DestroyTexture(fontTexture);
    if (upscaled) SDL_DestroyTexture(upscaled);
    upscaled = nullptr;
    upscaledMultiple = 0;
    if (backBuffer) SDL_DestroyTexture(backBuffer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    fontTexture = nullptr;
    backBuffer = nullptr;
    renderer = nullptr;
    window = nullptr;
}

// --- images ----------------------------------------------------------------------

int SdlKit::SetTransparentColor(int red, int green, int blue) {
    transparentColour = (static_cast<uint32_t>(red & 255) << 16) | (static_cast<uint32_t>(green & 255) << 8) |
                        static_cast<uint32_t>(blue & 255);
    return 0;
}

SDL_Texture* SdlKit::LoadTextureFromBytes(const std::vector<unsigned char>& bytes, int* width, int* height) {
    return DecodeTexture(renderer, bytes, transparentColour, width, height);
}

// A large picture stays in its file until it is first drawn, and goes back to
// it after it has not been drawn for a while: start-up reads only the sizes of
// the story, ending and staff-roll pictures, and they take memory only while
// shown.
SDL_Texture* SdlKit::Decoded(Texture& texture) {
    texture.lastDrawn = framesShown;
    if (texture.texture) return texture.texture;
    int width = 0, height = 0;
    if (texture.decodeJob >= 0) {  // a small picture: its pixels come from the decoder
        SDL_Surface* pixels = decoder.Take(texture.decodeJob, &texture.facts);
        texture.decodeJob = -1;
        texture.texture = TextureOf(renderer, pixels, &width, &height);
        if (texture.texture && (width != texture.width || height != texture.height)) {
            SDL_DestroyTexture(texture.texture);  // the header lied: draw nothing
            texture.texture = nullptr;
        }
        return texture.texture;
    }
    if (texture.fileName.empty()) return nullptr;
    std::vector<unsigned char> bytes;
    if (files.ReadWhole(texture.fileName, bytes))
        texture.texture = DecodeTexture(renderer, bytes, texture.key, &width, &height, &texture.facts);
    if (texture.texture && (width != texture.width || height != texture.height)) {
        SDL_DestroyTexture(texture.texture);  // the header lied: draw nothing
        texture.texture = nullptr;
    }
    if (!texture.texture) texture.fileName.clear();  // a broken file is not tried again every frame
    return texture.texture;
}

void SdlKit::ReleaseIdleTextures() {
    for (Texture& texture : textures) {
        if (texture.fileName.empty() || !texture.texture || framesShown - texture.lastDrawn < IDLE_FRAMES) continue;
        SDL_DestroyTexture(texture.texture);
        if (texture.inverted) SDL_DestroyTexture(texture.inverted);
        texture.texture = nullptr;
        texture.inverted = nullptr;
    }
    for (Image& image : images)
        if (image.scaled.from && framesShown - image.scaled.lastDrawn >= IDLE_FRAMES) ReleaseScaledCopy(image);
}

int SdlKit::LoadImage(const char* name) {
    int handle = -1;
    LoadFrames(name, 1, 1, 0, 0, &handle);
    return handle;
}

int SdlKit::LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                             int* handles) {
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (count <= 0 || across <= 0 || down <= 0 || width <= 0 || height <= 0) return -1;
    return LoadFrames(name, count, across, width, height, handles);
}

// Loads a picture and cuts count frames of width x height from it, left to
// right and then downwards; width 0 makes one frame of the whole picture.
int SdlKit::LoadFrames(const char* name, int count, int across, int width, int height, int* handles) {
    if (!renderer || !name) return -1;
    Texture texture;
    std::vector<unsigned char> head, tail;
    uint64_t size = 0;
    if (!files.Peek(name, 24, 8, head, tail, &size)) return -1;
    if (PngSize(head, tail, size, &texture.width, &texture.height) &&
        static_cast<long>(texture.width) * texture.height >= LAZY_FROM_PIXELS) {
        texture.fileName = name;  // read and decoded at the first draw
        texture.key = transparentColour;
    } else {
        std::vector<unsigned char> bytes;
        if (!files.ReadWhole(name, bytes)) return -1;
        if (PngSize(bytes, &texture.width, &texture.height)) {
            texture.decodeJob = decoder.Add(std::move(bytes), transparentColour);
        } else {
            texture.texture =
                DecodeTexture(renderer, bytes, transparentColour, &texture.width, &texture.height, &texture.facts);
        }
    }
    if (!texture.texture && texture.fileName.empty() && texture.decodeJob < 0) return -1;
    textures.push_back(std::move(texture));
    int textureIndex = static_cast<int>(textures.size()) - 1;
    const Texture& loaded = textures.back();
    for (int i = 0; i < count; ++i) {
        SDL_Rect source = width == 0 ? SDL_Rect{0, 0, loaded.width, loaded.height}
                                     : SDL_Rect{(i % across) * width, (i / across) * height, width, height};
        images.push_back({textureIndex, source, ScaledCopy{}});
        handles[i] = static_cast<int>(images.size());
    }
    return 0;
}

const SdlKit::Image* SdlKit::FindImage(int handle) const {
    if (handle <= 0 || handle > static_cast<int>(images.size())) return nullptr;
    return &images[static_cast<size_t>(handle - 1)];
}

SdlKit::Image* SdlKit::FindImage(int handle) {
    return const_cast<Image*>(static_cast<const SdlKit*>(this)->FindImage(handle));
}

int SdlKit::GetImageSize(int handle, int* width, int* height) {
    const Image* image = FindImage(handle);
    if (width) *width = image ? image->source.w : 0;
    if (height) *height = image ? image->source.h : 0;
    return image ? 0 : -1;
}

// --- drawing -----------------------------------------------------------------------

int SdlKit::SetDrawTarget(int) { return 0; }  // the back buffer is the only target

int SdlKit::SetDrawFilter(int mode) {
    filterMode = mode;
    return 0;
}

int SdlKit::SetDrawBlend(int mode, int value) {
    blendMode = mode;
    blendValue = value;
    return 0;
}

int SdlKit::SetDrawBrightness(int red, int green, int blue) {
    brightness[0] = Clamp255(red);
    brightness[1] = Clamp255(green);
    brightness[2] = Clamp255(blue);
    return 0;
}

int SdlKit::ClearScreen() {
    if (!renderer) return -1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return 0;
}

SDL_Texture* SdlKit::InvertedTexture(Texture& texture) {
    if (texture.inverted) return texture.inverted;
    // Copy the picture unchanged into a scratch target, read it back and invert it.
    SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             texture.width, texture.height);
    if (!scratch) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height));
    SDL_SetRenderTarget(renderer, scratch);
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_RenderCopy(renderer, texture.texture, nullptr, nullptr);
    int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), texture.width * 4);
    SDL_SetRenderTarget(renderer, backBuffer);
    SDL_DestroyTexture(scratch);
    if (read != 0) return nullptr;
    for (uint32_t& pixel : pixels)
        if (pixel >> 24) pixel ^= 0x00FFFFFF;
    texture.inverted = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         texture.width, texture.height);
    if (texture.inverted) SDL_UpdateTexture(texture.inverted, nullptr, pixels.data(), texture.width * 4);
    return texture.inverted;
}

// Sets blending, opacity, brightness and sampling for one draw of an image.
SDL_Texture* SdlKit::PrepareImage(const Image& image, int transparent) {
    Texture& texture = textures[static_cast<size_t>(image.texture)];
    SDL_Texture* chosen = Decoded(texture);
    if (!chosen) return nullptr;
    SDL_BlendMode blend = transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    int alpha = 255;
    switch (blendMode) {
    case BLEND_ALPHA:
        blend = SDL_BLENDMODE_BLEND;
        alpha = blendValue;
        break;
    case BLEND_ADD:
        blend = SDL_BLENDMODE_ADD;
        alpha = blendValue;
        break;
    case BLEND_INVERT:
        blend = SDL_BLENDMODE_BLEND;
        alpha = blendValue;
        chosen = InvertedTexture(texture);
        break;
    default:
        break;
    }
    if (!chosen) return nullptr;
    SDL_SetTextureBlendMode(chosen, blend);
    SDL_SetTextureAlphaMod(chosen, Clamp255(alpha));
    SDL_SetTextureColorMod(chosen, brightness[0], brightness[1], brightness[2]);
    SDL_SetTextureScaleMode(chosen, filterMode ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return chosen;
}

// Pictures drawn scaled to at least this many pixels keep a scaled copy.
constexpr long SCALED_COPY_FROM_PIXELS = 128L * 128L;

// The picture scaled to width x height exactly as SDL scales it for a draw
// (the whole source rectangle into a scratch picture of the destination's
// size, without blending or tint), made at the second draw in a row at the
// same size from the same texture with the same sampling; null otherwise.
SDL_Texture* SdlKit::ScaledCopyOf(Image& image, SDL_Texture* from, int width, int height) {
    ScaledCopy& copy = image.scaled;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(from, &mode);
    if (copy.from != from || copy.width != width || copy.height != height || copy.mode != mode) {
        ReleaseScaledCopy(image);
        copy.from = from;
        copy.width = width;
        copy.height = height;
        copy.mode = mode;
        copy.lastDrawn = framesShown;
        return nullptr;
    }
    copy.lastDrawn = framesShown;
    if (copy.texture) return copy.texture;
    SDL_Texture* scaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    SDL_SetRenderTarget(renderer, scaled);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    int drawn = SDL_RenderCopy(renderer, from, &image.source, nullptr);
    SDL_SetRenderTarget(renderer, backBuffer);
    if (drawn != 0) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    copy.texture = scaled;
    return scaled;
}

void SdlKit::ReleaseScaledCopy(Image& image) {
    if (image.scaled.texture) SDL_DestroyTexture(image.scaled.texture);
    image.scaled = ScaledCopy{};
}

void SdlKit::DrawImageAt(Image& image, int transparent, const SDL_FRect& destination, double degrees,
                         SDL_RendererFlip flip) {
    if ((blendMode == BLEND_ALPHA || blendMode == BLEND_ADD || blendMode == BLEND_INVERT) && blendValue <= 0) return;
    SDL_Texture* texture = PrepareImage(image, transparent);
    if (!texture) return;
    int width = static_cast<int>(destination.w), height = static_cast<int>(destination.h);
    // (SDL scales with nearest sampling on its own way when the whole draw is
    // on the screen; only that case is left to it.)
    const int left = static_cast<int>(destination.x), top = static_cast<int>(destination.y);
    const bool wholeOnScreen = left >= 0 && top >= 0 && left + width <= SCREEN_WIDTH && top + height <= SCREEN_HEIGHT;
    if (keepCopies && degrees == 0.0 && flip == SDL_FLIP_NONE &&
        (width != image.source.w || height != image.source.h) && width > 0 && height > 0 &&
        static_cast<long>(width) * height >= SCALED_COPY_FROM_PIXELS && (filterMode != 0 || !wholeOnScreen)) {
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        Uint8 alpha = 255, red = 255, green = 255, blue = 255;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureAlphaMod(texture, &alpha);
        SDL_GetTextureColorMod(texture, &red, &green, &blue);
        if (SDL_Texture* scaled = ScaledCopyOf(image, texture, width, height)) {
            SDL_SetTextureBlendMode(scaled, blend);
            SDL_SetTextureAlphaMod(scaled, alpha);
            SDL_SetTextureColorMod(scaled, red, green, blue);
            SDL_FRect whole{destination.x, destination.y, static_cast<float>(width), static_cast<float>(height)};
            SDL_RenderCopyF(renderer, scaled, nullptr, &whole);
            return;
        }
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_SetTextureColorMod(texture, red, green, blue);
    }
    if (degrees == 0.0 && flip == SDL_FLIP_NONE) {
        const bool onWholePixels = destination.w == static_cast<float>(image.source.w) &&
                                   destination.h == static_cast<float>(image.source.h) &&
                                   destination.x == std::floor(destination.x) &&
                                   destination.y == std::floor(destination.y);
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        Uint8 alpha = 0;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureAlphaMod(texture, &alpha);
        const PictureFacts& facts = textures[static_cast<size_t>(image.texture)].facts;
        if (onWholePixels) {
            // Linear sampling lands on pixel centres here and gives the
            // picture's own pixels: nearest sampling gives the same, and costs
            // a software OpenGL a quarter of the reads.
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
            // An opaque picture blended at full opacity, untinted, looks the
            // same copied: the cheaper copy is used.
            if (facts.opaque && brightness[0] == 255 && brightness[1] == 255 && brightness[2] == 255 &&
                blend == SDL_BLENDMODE_BLEND && alpha == 255) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            } else if (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) {
                // Blending leaves the screen alone under clear pixels: only the
                // box of the pixels that show is drawn.
                SDL_Rect shown;
                if (!SDL_IntersectRect(&image.source, &facts.visible, &shown)) return;
                SDL_FRect at{destination.x + static_cast<float>(shown.x - image.source.x),
                             destination.y + static_cast<float>(shown.y - image.source.y),
                             static_cast<float>(shown.w), static_cast<float>(shown.h)};
                SDL_RenderCopyF(renderer, texture, &shown, &at);
                return;
            }
        }
        SDL_RenderCopyF(renderer, texture, &image.source, &destination);
    } else {
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(texture, &blend);
        if (keepCopies && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD)) {
            Uint8 alpha = 255, red = 255, green = 255, blue = 255;
            SDL_GetTextureAlphaMod(texture, &alpha);
            SDL_GetTextureColorMod(texture, &red, &green, &blue);
            SDL_Rect box, place;
            SDL_Texture* turned =
                turnedSprites.Find(renderer, backBuffer, static_cast<int>(&image - images.data()), texture,
                                   image.source, destination, degrees, flip, &box, &place);
            if (turned) {
                SDL_SetTextureBlendMode(turned, blend);
                SDL_SetTextureAlphaMod(turned, alpha);
                SDL_SetTextureColorMod(turned, red, green, blue);
                SDL_RenderCopy(renderer, turned, &box, &place);
                return;
            }
            SDL_SetTextureBlendMode(texture, blend);
            SDL_SetTextureAlphaMod(texture, alpha);
            SDL_SetTextureColorMod(texture, red, green, blue);
        }
        SDL_RenderCopyExF(renderer, texture, &image.source, &destination, degrees, nullptr, flip);
    }
}

int SdlKit::DrawImage(int x, int y, int handle, int transparent) {
    Image* image = FindImage(handle);
    if (!image || !renderer) return -1;
    SDL_FRect destination{static_cast<float>(x), static_cast<float>(y), static_cast<float>(image->source.w),
                          static_cast<float>(image->source.h)};
    DrawImageAt(*image, transparent, destination, 0.0, SDL_FLIP_NONE);
    return 0;
}

int SdlKit::DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    Image* image = FindImage(handle);
    if (!image || !renderer) return -1;
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_FRect destination{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                          static_cast<float>(y2 - y1)};
    DrawImageAt(*image, transparent, destination, 0.0, static_cast<SDL_RendererFlip>(flip));
    return 0;
}

int SdlKit::DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                              int flipY) {
    Image* image = FindImage(handle);
    if (!image || !renderer) return -1;
    double width = image->source.w * scale;
    double height = image->source.h * scale;
    SDL_FRect destination{static_cast<float>(x - width / 2), static_cast<float>(y - height / 2),
                          static_cast<float>(width), static_cast<float>(height)};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Radians clockwise on the screen; SDL turns clockwise by degrees.
    DrawImageAt(*image, transparent, destination, angle * (180.0 / M_PI), static_cast<SDL_RendererFlip>(flip));
    return 0;
}

int SdlKit::DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                             int flipY) {
    return DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, angle, handle, transparent, flipX,
                             flipY);
}

// Colour, blending and opacity of plain shapes and text under the current
// blend mode and brightness.
SdlKit::ShapeColour SdlKit::ColourFor(unsigned color) const {
    ShapeColour shape{static_cast<int>((color >> 16) & 255) * brightness[0] / 255,
                      static_cast<int>((color >> 8) & 255) * brightness[1] / 255,
                      static_cast<int>(color & 255) * brightness[2] / 255, 255, SDL_BLENDMODE_NONE};
    switch (blendMode) {
    case BLEND_ALPHA:
        shape.blend = SDL_BLENDMODE_BLEND;
        shape.alpha = Clamp255(blendValue);
        break;
    case BLEND_ADD:
        shape.blend = SDL_BLENDMODE_ADD;
        shape.alpha = Clamp255(blendValue);
        break;
    case BLEND_INVERT:
        shape.blend = SDL_BLENDMODE_BLEND;
        shape.alpha = Clamp255(blendValue);
        shape.red = 255 - shape.red;
        shape.green = 255 - shape.green;
        shape.blue = 255 - shape.blue;
        break;
    default:
        break;
    }
    return shape;
}

int SdlKit::DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    if (!renderer) return -1;
    SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (rect.w == 0 || rect.h == 0) return 0;
    ShapeColour shape = ColourFor(color);
    // Blending at no opacity leaves every pixel as it was; at full opacity it
    // is the same as a plain fill, which is far cheaper.
    if (shape.blend != SDL_BLENDMODE_NONE && shape.alpha <= 0) return 0;
    if (shape.blend == SDL_BLENDMODE_BLEND && shape.alpha >= 255) shape.blend = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawBlendMode(renderer, shape.blend);
    SDL_SetRenderDrawColor(renderer, Clamp255(shape.red), Clamp255(shape.green), Clamp255(shape.blue),
                           Clamp255(shape.alpha));
    if (filled) SDL_RenderFillRect(renderer, &rect);
    else SDL_RenderDrawRect(renderer, &rect);
    return 0;
}

void SdlKit::BuildFontTexture() {
    const int width = FONT_GLYPH_COUNT * FONT_CELL_WIDTH;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * FONT_CELL_HEIGHT, 0);
    for (int glyph = 0; glyph < FONT_GLYPH_COUNT; ++glyph)
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (FONT_GLYPHS[glyph][row] & (0x10 >> column))
                    pixels[static_cast<size_t>(row * width + glyph * FONT_CELL_WIDTH + column + 1)] = 0xFFFFFFFF;
    fontTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width,
                                    FONT_CELL_HEIGHT);
    if (!fontTexture) return;
    SDL_UpdateTexture(fontTexture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureScaleMode(fontTexture, SDL_ScaleModeNearest);
}

int SdlKit::DrawText(int x, int y, unsigned color, const std::string& text) {
    if (!renderer || !fontTexture) return -1;
    ShapeColour shape = ColourFor(color);
    SDL_SetTextureBlendMode(fontTexture, shape.blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : shape.blend);
    SDL_SetTextureColorMod(fontTexture, Clamp255(shape.red), Clamp255(shape.green), Clamp255(shape.blue));
    SDL_SetTextureAlphaMod(fontTexture, Clamp255(shape.alpha));
    int penX = x, penY = y;
    for (unsigned char c : text) {
        if (c == '\n') {
            penX = x;
            penY += FONT_LINE_HEIGHT;
            continue;
        }
        if (c >= 0x80 && c < 0xC0) continue;  // inside a multi-byte character: one '?' stands for it
        int glyph = (c >= FONT_FIRST_CHAR && c < FONT_FIRST_CHAR + FONT_GLYPH_COUNT) ? c - FONT_FIRST_CHAR
                                                                                   : '?' - FONT_FIRST_CHAR;
        SDL_Rect source{glyph * FONT_CELL_WIDTH, 0, FONT_CELL_WIDTH, FONT_CELL_HEIGHT};
        SDL_Rect destination{penX, penY, FONT_CELL_WIDTH, FONT_CELL_HEIGHT};
        SDL_RenderCopy(renderer, fontTexture, &source, &destination);
        penX += FONT_CELL_WIDTH;
    }
    return 0;
}

int SdlKit::FlipScreen() {
    if (!renderer) return -1;
    int outputWidth = SCREEN_WIDTH, outputHeight = SCREEN_HEIGHT;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    // The largest picture that fits with its aspect kept, centred (letterboxed).
    double scale = std::min(static_cast<double>(outputWidth) / SCREEN_WIDTH,
                            static_cast<double>(outputHeight) / SCREEN_HEIGHT);
    SDL_Rect destination{0, 0, static_cast<int>(SCREEN_WIDTH * scale), static_cast<int>(SCREEN_HEIGHT * scale)};
    destination.x = (outputWidth - destination.w) / 2;
    destination.y = (outputHeight - destination.h) / 2;
    // Whole-number scales stay crisp with nearest sampling. Otherwise the picture
    // is first blown up with nearest sampling to the largest whole multiple that
    // fits, and only the remaining fraction is sampled linearly: sharp pixels
    // without uneven rows.
    bool exact = scale >= 1.0 && scale == std::floor(scale);
    int multiple = static_cast<int>(std::floor(scale));
    SDL_Texture* source = backBuffer;
    if (!exact && multiple >= 2) {
        if (!upscaled || upscaledMultiple != multiple) {
            if (upscaled) SDL_DestroyTexture(upscaled);
            upscaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         SCREEN_WIDTH * multiple, SCREEN_HEIGHT * multiple);
            upscaledMultiple = multiple;
            if (upscaled) SDL_SetTextureBlendMode(upscaled, SDL_BLENDMODE_NONE);
        }
        if (upscaled) {
            SDL_SetRenderTarget(renderer, upscaled);
            SDL_SetTextureScaleMode(backBuffer, SDL_ScaleModeNearest);
            SDL_RenderCopy(renderer, backBuffer, nullptr, nullptr);
            source = upscaled;
        }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureScaleMode(source, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (destination.w != outputWidth || destination.h != outputHeight) SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, source, nullptr, &destination);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, backBuffer);
    ++framesShown;
    ReleaseIdleTextures();
    turnedSprites.EndFrame();
    if (quitAfterFrames >= 0 && framesShown >= quitAfterFrames) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return 0;
}

std::vector<uint32_t> SdlKit::ReadBackBuffer() {
    std::vector<uint32_t> pixels;
    if (!renderer) return pixels;
    pixels.resize(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), SCREEN_WIDTH * 4) != 0)
        pixels.clear();
    for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}

int SdlKit::SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality, int,
                            int) {
    if (!renderer || !fileName) return -1;
    SDL_Rect area{std::max(0, std::min(x1, x2)), std::max(0, std::min(y1, y2)), 0, 0};
    area.w = std::min(SCREEN_WIDTH, std::max(x1, x2)) - area.x;
    area.h = std::min(SCREEN_HEIGHT, std::max(y1, y2)) - area.y;
    if (area.w <= 0 || area.h <= 0) return -1;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return -1;
    int result = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    // No alpha in the file: a plain 24-bit picture.
    SDL_Surface* plain = result == 0 ? SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    SDL_FreeSurface(shot);
    if (!plain) return -1;
    std::string path = HostPath(fileName);
    if (kind == 2) result = IMG_SavePNG(plain, path.c_str());
    else if (kind == 1) result = IMG_SaveJPG(plain, path.c_str(), jpegQuality);
    else result = SDL_SaveBMP(plain, path.c_str());
    SDL_FreeSurface(plain);
    return result == 0 ? 0 : -1;
}
