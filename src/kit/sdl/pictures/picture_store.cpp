// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/picture_store.h"

#include <algorithm>
#include <cstdio>

#include "kit/files/loose_files.h"
#include "kit/sdl/pictures/draw_state.h"
#include "kit/sdl/pictures/png_header.h"

namespace {

// Pictures of at least this many pixels wait in their files until drawn.
constexpr long LARGE_FROM_PIXELS = 640L * 480L;
// A texture made ahead takes about this many bytes of its pixels a frame.
constexpr int UPLOAD_BYTES_A_FRAME = 1 << 20;

// An empty static texture the size of the pixels, blended and sampled by
// nearest pixel until a draw says otherwise.
SDL_Texture* EmptyTextureFor(SDL_Renderer* renderer, const SDL_Surface* pixels) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

// A texture of the pixels (EmptyTextureFor, filled); frees the pixels.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* pixels, int* width, int* height) {
    if (!pixels) return nullptr;
    SDL_Texture* texture = EmptyTextureFor(renderer, pixels);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
        *width = pixels->w;
        *height = pixels->h;
    }
    SDL_FreeSurface(pixels);
    return texture;
}

SDL_Texture* DecodeTexture(SDL_Renderer* renderer, const std::vector<unsigned char>& bytes, uint32_t key, int* width,
                           int* height, PictureFacts* facts) {
    return TextureOf(renderer, DecodePicturePixels(bytes, key, facts), width, height);
}

}  // namespace

void PictureStore::Open(SDL_Renderer* newRenderer, SDL_Texture* newScreen) {
    renderer = newRenderer;
    screen = newScreen;
    framesShown = 0;
}

void PictureStore::Clear() {
    decoder.Stop();
    for (Picture& picture : pictures) Release(picture);
    pictures.clear();
    frames.clear();
    renderer = nullptr;
    screen = nullptr;
}

void PictureStore::Release(Picture& picture) {
    if (picture.uploading) SDL_FreeSurface(picture.uploading);
    picture.uploading = nullptr;
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    if (picture.inverted) SDL_DestroyTexture(picture.inverted);
    picture.texture = nullptr;
    picture.inverted = nullptr;
}

// The size from the file's ends; a large picture is left in its file, a
// small one goes to the decoder (or is decoded here when its size cannot be
// told beforehand).
bool PictureStore::LoadPicture(const char* name, Picture& picture) {
    picture.name = name;
    picture.key = key;
    std::vector<unsigned char> head, tail;
    uint64_t size = 0;
    if (!files.Peek(name, PNG_HEAD_BYTES, PNG_TAIL_BYTES, head, tail, &size)) return false;
    if (PngSize(head, tail, size, &picture.width, &picture.height) &&
        static_cast<long>(picture.width) * picture.height >= LARGE_FROM_PIXELS) {
        picture.fileName = name;
        return true;
    }
    std::vector<unsigned char> bytes;
    if (!files.ReadWhole(name, MAX_PICTURE_FILE_BYTES, bytes)) return false;
    if (PngSize(bytes, &picture.width, &picture.height)) {
        picture.decodeJob = decoder.Add(std::move(bytes), key);
        return true;
    }
    picture.texture = DecodeTexture(renderer, bytes, key, &picture.width, &picture.height, &picture.facts);
    return picture.texture != nullptr;
}

int PictureStore::Load(const char* name, int count, int across, int width, int height, int* handles) {
    if (!renderer || !name) return -1;
    Picture picture;
    if (!LoadPicture(name, picture)) return -1;
    pictures.push_back(std::move(picture));
    const int index = static_cast<int>(pictures.size()) - 1;
    const Picture& loaded = pictures.back();
    for (int i = 0; i < count; ++i) {
        SDL_Rect source = width == 0 ? SDL_Rect{0, 0, loaded.width, loaded.height}
                                     : SDL_Rect{(i % across) * width, (i / across) * height, width, height};
        frames.push_back({index, source});
        handles[i] = static_cast<int>(frames.size());
    }
    return 0;
}

const PictureStore::Frame* PictureStore::Find(int handle) const {
    if (handle <= 0 || handle > static_cast<int>(frames.size())) return nullptr;
    return &frames[static_cast<size_t>(handle - 1)];
}

SDL_Texture* PictureStore::Pixels(int index) {
    Picture& picture = pictures[static_cast<size_t>(index)];
    picture.lastSeen = framesShown;
    if (picture.uploading) UploadRows(picture, picture.height);  // drawn before it was all there
    if (picture.texture) return picture.texture;
    int width = 0, height = 0;
    std::string problem;
    if (picture.decodeJob >= 0) {  // a small picture: its pixels come from the decoder
        SDL_Surface* pixels = decoder.Take(picture.decodeJob, &picture.facts);
        picture.decodeJob = -1;
        picture.texture = TextureOf(renderer, pixels, &width, &height);
        problem = pixels ? "" : picture.facts.problem;
    } else if (!picture.fileName.empty()) {
        std::vector<unsigned char> bytes;
        const bool read = files.ReadWhole(picture.fileName, MAX_PICTURE_FILE_BYTES, bytes);
        if (read) picture.texture = DecodeTexture(renderer, bytes, picture.key, &width, &height, &picture.facts);
        problem = read ? picture.facts.problem : "it cannot be read";
    } else {
        return nullptr;  // broken, and said so
    }
    if (picture.texture && (width != picture.width || height != picture.height)) {
        SDL_DestroyTexture(picture.texture);  // the file changed since its size was read: draw nothing
        picture.texture = nullptr;
        problem = "it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels now, " +
                  std::to_string(picture.width) + " x " + std::to_string(picture.height) + " when it was loaded";
    }
    if (!picture.texture) {
        picture.fileName.clear();  // a broken file is not tried again every frame
        if (problem.empty()) problem = std::string("its texture cannot be made: ") + SDL_GetError();
        SayNotShown(picture, problem);
    }
    return picture.texture;
}

void PictureStore::Prefetch(int index, bool inverted) {
    Picture& picture = pictures[static_cast<size_t>(index)];
    picture.lastSeen = framesShown;
    if (inverted) {
        // Read and made on the decoder's thread (a small picture's at its first use).
        if (!picture.inverted && picture.invertJob < 0 && !picture.fileName.empty())
            picture.invertJob = decoder.Add(files.Reader(picture.fileName, MAX_PICTURE_FILE_BYTES), picture.key, true, true);
    }
    if (picture.texture) return;
    if (picture.decodeJob >= 0) {  // a small picture still queued in load order
        decoder.Hurry(picture.decodeJob);
        return;
    }
    if (picture.fileName.empty()) return;  // a broken file
    picture.decodeJob = decoder.Add(files.Reader(picture.fileName, MAX_PICTURE_FILE_BYTES), picture.key, true);
}

int PictureStore::ScaleAhead(int index, const SDL_Rect& source, int width, int height) {
    const Picture& picture = pictures[static_cast<size_t>(index)];
    if (picture.name.empty() || width <= 0 || height <= 0) return -1;
    const int pictureWidth = picture.width, pictureHeight = picture.height;
    auto scale = [source, width, height, pictureWidth, pictureHeight](SDL_Surface* pixels) -> SDL_Surface* {
        SDL_Surface* scaled = nullptr;
        if (pixels->w == pictureWidth && pixels->h == pictureHeight)
            scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled && SDL_SoftStretchLinear(pixels, &source, scaled, nullptr) != 0) {
            SDL_FreeSurface(scaled);
            scaled = nullptr;
        }
        SDL_FreeSurface(pixels);
        return scaled;
    };
    return decoder.Add(files.Reader(picture.name, MAX_PICTURE_FILE_BYTES), picture.key, true, false, scale);
}

SDL_Texture* PictureStore::IfReady(int index) const {
    const Picture& picture = pictures[static_cast<size_t>(index)];
    return picture.uploading ? nullptr : picture.texture;
}

SDL_Texture* PictureStore::Inverted(int index) {
    SDL_Texture* plain = Pixels(index);
    if (!plain) return nullptr;
    Picture& picture = pictures[static_cast<size_t>(index)];
    if (picture.inverted) return picture.inverted;
    if (picture.invertJob >= 0) {  // asked for ahead
        SDL_Surface* pixels = decoder.Take(picture.invertJob, nullptr);
        picture.invertJob = -1;
        if (pixels && pixels->w == picture.width && pixels->h == picture.height) {
            picture.inverted = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 picture.width, picture.height);
            if (picture.inverted) SDL_UpdateTexture(picture.inverted, nullptr, pixels->pixels, pixels->pitch);
        }
        if (pixels) SDL_FreeSurface(pixels);
        if (picture.inverted) return picture.inverted;
    }
    // Copy the picture unchanged into a scratch target, read it back and invert it.
    SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             picture.width, picture.height);
    if (!scratch) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    SDL_SetRenderTarget(renderer, scratch);
    TextureLook{}.ApplyTo(plain);  // unblended and untinted
    SDL_RenderCopy(renderer, plain, nullptr, nullptr);
    int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), picture.width * 4);
    SDL_SetRenderTarget(renderer, screen);
    SDL_DestroyTexture(scratch);
    if (read != 0) return nullptr;
    InvertPixels(pixels.data(), pixels.size());
    picture.inverted = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                         picture.height);
    if (picture.inverted) SDL_UpdateTexture(picture.inverted, nullptr, pixels.data(), picture.width * 4);
    return picture.inverted;
}

// Moves the next rows of a texture made ahead into it; the pixels are let go
// with the last row.
void PictureStore::UploadRows(Picture& picture, int rows) {
    SDL_Surface* pixels = picture.uploading;
    const int count = std::min(rows, pixels->h - picture.uploadedRows);
    const SDL_Rect band{0, picture.uploadedRows, pixels->w, count};
    SDL_UpdateTexture(picture.texture, &band,
                      static_cast<unsigned char*>(pixels->pixels) + picture.uploadedRows * pixels->pitch, pixels->pitch);
    picture.uploadedRows += count;
    if (picture.uploadedRows < pixels->h) return;
    SDL_FreeSurface(pixels);
    picture.uploading = nullptr;
}

// A picture that does not decode is drawn as nothing, and said once (its
// file is not tried again).
void PictureStore::SayNotShown(const Picture& picture, const std::string& why) {
    std::fprintf(stderr, "hazelnook: the picture %s is not shown: %s\n", HostPath(picture.name.c_str()).c_str(),
                 why.c_str());
    std::fflush(stderr);
}

// The texture of a picture asked for and decoded in time, made at the end of
// frames: made at once, its pixels moved in a band a frame (a big picture's
// whole copy would cost one frame several milliseconds), so its first draw
// costs nothing more.
void PictureStore::MakeAhead(Picture& picture) {
    SDL_Surface* pixels = decoder.Take(picture.decodeJob, &picture.facts);
    picture.decodeJob = -1;
    // Pixels of another size than the header said are not drawn.
    const bool sized = pixels && pixels->w == picture.width && pixels->h == picture.height;
    if (sized) picture.texture = EmptyTextureFor(renderer, pixels);
    if (!picture.texture) {
        SayNotShown(picture, !pixels  ? picture.facts.problem
                             : !sized ? "its size changed since it was loaded"
                                      : std::string("its texture cannot be made: ") + SDL_GetError());
        SDL_FreeSurface(pixels);
        picture.fileName.clear();  // a broken file is not tried again
        return;
    }
    picture.uploading = pixels;
    picture.uploadedRows = 0;
}

void PictureStore::EndFrame() {
    // A texture made ahead still taking its pixels takes the next band; else
    // one more is begun, of a picture asked for and decoded in time.
    bool uploading = false;
    for (Picture& picture : pictures) {
        if (!picture.uploading) continue;
        UploadRows(picture, std::max(1, UPLOAD_BYTES_A_FRAME / picture.uploading->pitch));
        uploading = true;
        break;
    }
    for (size_t index = 0; index < pictures.size() && !uploading; ++index) {
        Picture& picture = pictures[index];
        if (!picture.texture && picture.decodeJob >= 0 && picture.lastSeen == framesShown &&
            decoder.Done(picture.decodeJob)) {
            MakeAhead(picture);
            break;
        }
    }
    ++framesShown;
    for (Picture& picture : pictures) {
        if (picture.fileName.empty() || framesShown - picture.lastSeen < UNSEEN_FRAMES) continue;
        Release(picture);
        for (int* job : {&picture.decodeJob, &picture.invertJob}) {  // asked for, never drawn
            if (*job >= 0) decoder.Drop(*job);
            *job = -1;
        }
    }
}
