// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the game has loaded, and the frames cut from them: a picture
// handle names a frame, a part of one picture.
//
// Loading reads a picture's size only. A small picture's pixels come from
// the decoder's thread; a large one (640 x 480 and up) stays in its file
// until it is first drawn and goes back to it after UNSEEN_FRAMES frames
// without a draw or a hint: start-up reads only the sizes of the story,
// ending and staff-roll pictures, and they take memory only while shown or
// coming. A picture the game says it will draw soon (Prefetch) is decoded on
// the decoder's thread, and its texture made at the end of a frame before its
// first draw (one a frame, its pixels moved in a band of about a megabyte a
// frame; a draw before the last band moves the rest at once). A picture's inverted colours are made at their
// first use, or on the decoder's thread when asked for ahead, and go with the
// picture.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/files/file_layer.h"
#include "kit/sdl/pictures/picture_decoder.h"

// Frames without a draw after which what was made for a draw is let go.
constexpr int UNSEEN_FRAMES = 300;

class PictureStore {
public:
    struct Frame {
        int picture;  // the picture it is cut from
        SDL_Rect source;
    };

    explicit PictureStore(FileLayer& files) : files(files) {}
    ~PictureStore() { Clear(); }
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Pictures are made for this renderer; screen is the render target that
    // is set again after a picture is made by drawing.
    void Open(SDL_Renderer* renderer, SDL_Texture* screen);
    // Lets every picture go (before the renderer goes); handles start again.
    void Clear();
    // See PictureDecoder::SetAfterDecoding (set while no picture is loaded).
    void SetAfterDecoding(std::function<void(size_t)> call) { decoder.SetAfterDecoding(std::move(call)); }

    // The colour (0xRRGGBB) that is clear in pictures loaded from now on.
    void SetKey(uint32_t colour) { key = colour; }
    // Loads a picture and cuts count frames of width x height from it, left
    // to right and then downwards (width 0: one frame of the whole picture).
    // The frames' handles go to handles; -1 when the picture does not load.
    int Load(const char* name, int count, int across, int width, int height, int* handles);

    const Frame* Find(int handle) const;
    // A picture's pixels, made now if need be (null if they do not decode);
    // counts as seen in this frame.
    SDL_Texture* Pixels(int picture);
    // The picture's texture if it is made and holds all its pixels, else null
    // (nothing is made).
    SDL_Texture* IfReady(int picture) const;
    // The same with the colours inverted (clear pixels stay clear).
    SDL_Texture* Inverted(int picture);
    // Whether the picture is opaque, and the box of its pixels that show.
    const PictureFacts& Facts(int picture) const { return pictures[static_cast<size_t>(picture)].facts; }

    // The game will draw the picture soon (inverted: with its colours
    // inverted): its pixels are made on the decoder's thread if they are not
    // there yet, and it counts as seen.
    void Prefetch(int picture, bool inverted);

    // The part source of the picture scaled to width x height with linear
    // sampling, as the renderer scales it, made from its file on the
    // decoder's thread: a job for the decoder (Done, Take, Drop), or -1.
    int ScaleAhead(int picture, const SDL_Rect& source, int width, int height);
    PictureDecoder& Decoder() { return decoder; }

    // Called once a frame: large pictures unseen for a while go back to their files.
    void EndFrame();

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* inverted = nullptr;  // made on first use
        int width = 0, height = 0;
        std::string name;      // as loaded, to say which picture does not decode
        std::string fileName;  // a large picture's file, read and decoded at the first draw
        uint32_t key = 0;      // the clear colour at load
        int decodeJob = -1;    // the picture's pixels, still with the decoder
        int invertJob = -1;    // its inverted pixels, still with the decoder
        int lastSeen = 0;      // framesShown at the last draw
        PictureFacts facts;
        SDL_Surface* uploading = nullptr;  // pixels still going into the texture made ahead
        int uploadedRows = 0;
    };
    bool LoadPicture(const char* name, Picture& picture);
    void Release(Picture& picture);
    void MakeAhead(Picture& picture);
    static void UploadRows(Picture& picture, int rows);
    static void SayNotShown(const Picture& picture, const std::string& why);

    FileLayer& files;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    uint32_t key = 0x00FF00;
    std::vector<Picture> pictures;
    std::vector<Frame> frames;  // handle h is frames[h - 1]
    PictureDecoder decoder;
    int framesShown = 0;
};
