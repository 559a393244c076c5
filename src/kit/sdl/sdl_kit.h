// The kit on SDL2 with SDL2_image and SDL2_mixer: the backend the game runs on.
//
// Environment variables it honours:
//   HAZELNOOK_RENDER_DRIVER   force an SDL render driver ("software", "opengl",
//                             ...; SDL_RENDER_DRIVER works too). Without it a
//                             software OpenGL (llvmpipe, softpipe) is dropped for
//                             SDL's own software renderer, which is far cheaper;
//                             with no GPU device node at all OpenGL is not tried.
//   HAZELNOOK_ARCHIVE_KEY     the archive key (see file_layer.h).
//   HAZELNOOK_TEST_QUIT_AFTER_FRAMES=N
//                             after the Nth FlipScreen a quit request is posted,
//                             as if the window had been closed (for tests).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/files/file_layer.h"
#include "kit/sdl/picture_decoder.h"
#include "kit/sdl/turned_sprites.h"

struct SdlKitOptions {
    int windowScale = 1;  // whole-number scale of the window (window mode)
    // The player's volumes (0..100 %) on top of every volume the game sets:
    // music is whatever the game plays looped, effects everything else.
    int musicPercent = 100;
    int effectsPercent = 100;
};

class SdlKit : public KitBackend {
public:
    explicit SdlKit(SdlKitOptions options = {});
    ~SdlKit() override;

    // host
    int AskYesNoCancel(const char* caption, const char* text) override;
    void HostSleep(int milliseconds) override;
    void HostDebugOutput(const char* text) override;
    bool HostCreateDirectory(const char* path) override;
    int HostReadFile(const char* path, void* buffer, int size) override;
    bool HostWriteFile(const char* path, const void* data, int size) override;

    // window and kit
    int SelectDisplay(int index) override;
    int ChangeWindowMode(int windowed) override;
    int GetMousePosition(int* x, int* y) override;
    int SetWindowPosition(int x, int y) override;
    int SetRunWhenInactive(int flag) override;
    int SetDesktopCompositionOff(int flag) override;
    int SelectGraphicsApi(int api) override;
    int SetWindowCaption(const char* caption) override;
    int SetSystemKeysOff(int flag, const char* hookLibrary) override;
    int KitInit() override;
    int KitEnd() override;
    int ProcessMessages() override;

    // file layer
    int UseArchive(int flag) override;
    int SetArchiveKey(const char* key) override;
    int SetArchiveExtension(const char* extension) override;
    int OpenFileForRead(const char* path, int mode) override;
    int ReadLine(char* buffer, int size, int handle) override;
    int CloseFile(int handle) override;

    // pictures
    int SetTransparentColor(int red, int green, int blue) override;
    int LoadImage(const char* name) override;
    int LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                         int* handles) override;
    int GetImageSize(int handle, int* width, int* height) override;

    // drawing
    int SetDrawTarget(int target) override;
    int SetDrawFilter(int mode) override;
    int ClearScreen() override;
    int DrawImage(int x, int y, int handle, int transparent) override;
    int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                         int flipY) override;
    int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                          int flipY) override;
    int SetDrawBlend(int mode, int value) override;
    int SetDrawBrightness(int red, int green, int blue) override;
    int DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) override;
    int DrawText(int x, int y, unsigned color, const std::string& text) override;
    int FlipScreen() override;
    int SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                        int jpegSampling, int pngLevel) override;

    // input
    int GetKeyStates(unsigned char* states) override;
    int GetPadState(int pad) override;
    int GetPadButtons(int pad) override;

    // sound
    int LoadSound(const char* name, int buffers, int sharedHandle) override;
    int SetSoundVolume(int volume, int handle) override;
    int PlaySound(int handle, int mode, int fromStart) override;
    int StopSound(int handle) override;

    // clock
    int GetMilliseconds() override;

    // --- for tests and tools -------------------------------------------------
    // The back buffer as 0x00RRGGBB pixels, row by row (empty before KitInit).
    std::vector<uint32_t> ReadBackBuffer();
    // Name of the SDL render driver in use ("" before KitInit).
    std::string RendererName() const;
    // Channels of a sound handle that are playing right now.
    int PlayingChannels(int handle) const;
    // Whether the sound device opened (false: the game runs silently).
    bool AudioOpen() const { return audioOpen; }
    // The gain a sound's next samples get (the game's volume and the player's).
    float SoundGain(int handle) const;
    // Whether the window covers the screen now (Alt+Enter switches).
    bool FullScreen() const { return !windowed; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* inverted = nullptr;  // colours inverted, made on first use
        int width = 0, height = 0;
        std::string fileName;                   // a large picture's file, read and decoded at the first draw
        uint32_t key = 0;                       // the transparent colour at load
        int decodeJob = -1;                     // a small picture's pixels, still with the decoder
        int lastDrawn = 0;                      // framesShown at the last draw
        PictureFacts facts;                     // opaque, and the box of the pixels that show
        SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    };
    // A picture drawn again and again at one size (the season tree) is scaled
    // once and then copied: SDL would scale it into a scratch surface on every
    // draw, the same pixels.
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;  // the picture at width x height (null: not made yet)
        SDL_Texture* from = nullptr;     // the texture it is scaled from (plain or inverted)
        int width = 0, height = 0;
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        int lastDrawn = 0;  // framesShown at the last draw
    };
    struct Image {
        int texture;  // index into textures
        SDL_Rect source;
        ScaledCopy scaled;
    };
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // null when there is no sound device
        std::string streamedName;             // a long MP3, decoded while it plays (then no chunk)
        std::vector<unsigned char> streamed;  // its bytes, read at its first play
        std::vector<int> channels;   // the channels this sound owns
        size_t nextChannel = 0;      // round robin when all are busy
        float gain = 1.0f;
        int volume = 255;     // the game's last volume for it
        bool looped = false;  // last played looped: music, under the player's music volume
    };

    // video
    bool CreateRenderer();
    void ChooseKeptCopies();
    int LoadFrames(const char* name, int count, int across, int width, int height, int* handles);
    SDL_Texture* LoadTextureFromBytes(const std::vector<unsigned char>& bytes, int* width, int* height);
    SDL_Texture* Decoded(Texture& texture);
    void ReleaseIdleTextures();
    const Image* FindImage(int handle) const;
    Image* FindImage(int handle);
    SDL_Texture* ScaledCopyOf(Image& image, SDL_Texture* from, int width, int height);
    void ReleaseScaledCopy(Image& image);
    SDL_Texture* PrepareImage(const Image& image, int transparent);
    SDL_Texture* InvertedTexture(Texture& texture);
    void DrawImageAt(Image& image, int transparent, const SDL_FRect& destination, double degrees,
                     SDL_RendererFlip flip);
    void BuildFontTexture();
    struct ShapeColour {
        int red, green, blue, alpha;
        SDL_BlendMode blend;
    };
    ShapeColour ColourFor(unsigned color) const;
    void DestroyVideo();

    // audio
    void OpenAudio();
    void CloseAudio();
    static void GainEffect(int channel, void* stream, int length, void* userData);
    int PlayStreamed(int handle, bool loop);
    void StopStreamed();
    int streamingHandle = 0;  // the streamed sound playing now (0: none)

    // input
    void HandleFullScreenKey(const SDL_KeyboardEvent& key);
    void ToggleFullScreen();
    SDL_Scancode fullScreenEnter = SDL_SCANCODE_UNKNOWN;  // the Enter of an Alt+Enter, while held
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);

    SdlKitOptions options;
    FileLayer files;

    // set-up before KitInit
    int displayIndex = 0;
    bool windowed = true;
    bool positionGiven = false;
    int windowX = 0, windowY = 0;
    std::string caption = "Hazelnook";
    bool initialised = false;

    // video state
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    SDL_Texture* fontTexture = nullptr;
    SDL_Texture* upscaled = nullptr;  // whole-multiple copy for fractional screen scales
    int upscaledMultiple = 0;
    std::vector<Texture> textures;
    std::vector<Image> images;  // handle h is images[h - 1]
    TurnedSprites turnedSprites;
    PictureDecoder decoder;
    bool keepCopies = false;  // scaled and turned copies are kept (software renderer)
    uint32_t transparentColour = 0x00FF00;
    int filterMode = 1;
    int blendMode = 0;
    int blendValue = 255;
    Uint8 brightness[3] = {255, 255, 255};
    int framesShown = 0;
    // the clock: milliseconds since the kit was made, and the last reading
    std::chrono::steady_clock::time_point clockStart = std::chrono::steady_clock::now();
    int64_t lastClockReading = -1;
    int quitAfterFrames = -1;
    bool quitRequested = false;

    // audio state
    bool audioOpen = false;
    std::vector<Sound> sounds;  // handle h is sounds[h - 1]
    std::vector<std::unique_ptr<std::atomic<float>>> channelGain;

    // pads, in the order they were plugged in
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        SDL_Joystick* joystick;
    };
    std::vector<Pad> pads;
};
