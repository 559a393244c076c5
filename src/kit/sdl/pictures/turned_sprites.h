// Turned and mirrored pictures drawn again at the same size and angle (the
// sparks and fragments frozen on the screen after a play, a squirrel facing
// left, the sparks of one burst, which share size and turn, the nut fragments,
// whose angle follows their age, so each new fragment takes the angles the
// ones before it took) are turned once and then copied. A turn drawn in more
// than one frame is kept until it goes UNSEEN_FRAMES frames without a draw;
// one drawn in a single frame (the title fountain's groups of nuts, each
// group at a new size every frame) is let go after the next frame. When the
// kept turns hold more than KEPT_PIXELS pixels, those drawn longest ago go.
//
// SDL's software renderer turns a picture into a scratch picture on every
// draw and blends that onto the screen. Here the scratch picture of a draw
// seen again is kept: it is captured by drawing the same turn (same size,
// angle, mirroring and sampling, at a whole-pixel spot) into a cleared
// picture without blending, which leaves exactly the turned pixels, cut to the
// box of the pixels that are not fully clear. Copying that box with the draw's
// own blending and tint gives the pixels the turned draw gives; only blending
// that leaves the screen alone where the picture is clear (alpha and additive)
// may use it.
//
// The capture is drawn by a second software renderer of our own into a plain
// surface (the same drawing code, so the same pixels), from a copy of the
// picture's pixels read once per picture: a capture switches no render
// target and reads nothing back, and the title's fountain (ten new turns a
// frame) and the play's bursts cost no more than the turn itself. A kept
// turn's texture goes, when it is let go, to spares that later captures of
// the same size or smaller fill again instead of making textures.
//
// An additive draw adds to the screen what it would add to black, whatever is
// under it. Its turn is captured already added, opacity and tint included,
// onto opaque black: the copy then adds those pixels as they are, with no
// opacity or tint of its own, which skips the blender's per-pixel multiplies,
// a good part of an additive copy's cost. Such a capture belongs to its
// opacity and tint, so they are part of what names it.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/sdl/pictures/draw_state.h"

class TurnedSprites {
public:
    // The kept turn of this draw, or null when it must be drawn the usual way
    // (first sight, or it could not be captured). look is how the draw mixes
    // with the screen (alpha or additive blending). target is the render
    // target to return to after a capture. On success *place gets where the
    // returned box goes on the screen for a draw at destination, and the
    // returned texture is set to be copied there.
    SDL_Texture* Find(SDL_Renderer* renderer, SDL_Texture* target, int image, SDL_Texture* from,
                      const SDL_Rect& source, const SDL_FRect& destination, double degrees, SDL_RendererFlip flip,
                      const TextureLook& look, SDL_Rect* box, SDL_Rect* place);
    // Called once a frame: turns not drawn for UNSEEN_FRAMES frames are let go.
    void EndFrame();
    // How many turns are captured and kept.
    size_t Count() const;
    // The kept turns' textures hold at most this many pixels after EndFrame.
    static constexpr long KEPT_PIXELS = 1L << 20;
    // Lets every kept turn go (before the renderer goes).
    void Clear();

private:
    struct Key {
        int image;
        SDL_Texture* from;
        float width, height;
        double degrees;
        int flip;
        int mode;
        long long added;  // an additive draw's opacity and tint (-1: alpha blending)
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Turned {
        SDL_Texture* texture = nullptr;  // null until captured
        SDL_Rect box{};                  // the part of the capture that is not fully clear (at texture's corner)
        int originX = 0, originY = 0;    // where the capture draw was placed
        int lastSeen = 0;                // framesShown at the last draw
        int framesSeen = 1;              // frames with a draw of it
        bool failed = false;             // capture failed: draw the usual way
    };
    struct PixelsCopy {
        SDL_Texture* texture = nullptr;  // the picture's pixels, in the capturing renderer
        int lastSeen = 0;
    };
    bool Capture(SDL_Renderer* renderer, SDL_Texture* target, const Key& key, const SDL_Rect& source,
                 const TextureLook& look, Turned& turned);
    bool Scratch(int side);
    SDL_Texture* CopyOf(SDL_Renderer* renderer, SDL_Texture* target, int image, SDL_Texture* from);
    SDL_Texture* Texture(SDL_Renderer* renderer, int width, int height);
    void LetGo(SDL_Texture* texture);
    std::unordered_map<Key, Turned, KeyHash> turns;
    SDL_Surface* scratch = nullptr;             // where turns are captured, scratchSide square
    SDL_Renderer* capturer = nullptr;           // the software renderer drawing into scratch
    int scratchSide = 0;
    std::map<std::pair<int, SDL_Texture*>, PixelsCopy> copies;  // by the picture's handle and texture
    std::vector<SDL_Texture*> spares;           // textures of turns let go, for captures of their size
    long keptPixels = 0;  // of the kept turns' textures
    int framesShown = 0;
};
