// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning PNG files into pixels, on a second thread while the game runs.
//
// Loading a picture only reads its file and its size; the pixels are decoded
// by a worker thread in the order the pictures were loaded, except that a
// picture the game will draw soon (Hurry, or added with soon) goes first. The
// first draw of a picture takes its pixels, decoding them right there if the
// worker has not got to it yet (or waiting for the worker if it is at it):
// every picture is ready at its first draw, and neither the start-up nor a
// frame waits for pictures that were asked for in time.
#pragma once
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The pixels of a PNG as ARGB8888 with the key colour (and every fully clear
// pixel) made clear black, so that linear sampling at the edges does not
// bleed the key colour. Null if the file does not decode. *opaque tells
// whether no pixel lets anything through, *visible is the box of the pixels
// that are not fully clear (empty if none), *problem why there are no pixels.
// Safe on any thread.
struct PictureFacts {
    bool opaque = false;
    SDL_Rect visible{0, 0, 1 << 20, 1 << 20};
    std::string problem;
};
SDL_Surface* DecodePicturePixels(const std::vector<unsigned char>& bytes, uint32_t key, PictureFacts* facts);
// Inverts the colours of the pixels that are not fully clear.
void InvertPixels(uint32_t* pixels, size_t count);

class PictureDecoder {
public:
    ~PictureDecoder() { Stop(); }
    // Queues a picture for decoding (soon: before the pictures queued in
    // load order; inverted: with the colours of its pixels that show
    // inverted); returns its job number.
    int Add(std::vector<unsigned char> bytes, uint32_t key, bool soon = false, bool inverted = false);
    // The same for a file still to be read: the worker reads it too (or the
    // caller of Take, if the worker has not got to it), so that asking for a
    // big picture ahead costs the game's thread no reading. A file that
    // cannot be read gives no pixels.
    // then, if given, is done with the decoded pixels on the same thread and
    // its pixels are the job's (it owns and lets go of the ones it is given).
    using Reading = std::function<bool(std::vector<unsigned char>&)>;
    using Then = std::function<SDL_Surface*(SDL_Surface*)>;
    int Add(Reading read, uint32_t key, bool soon = false, bool inverted = false, Then then = {});
    // Moves a job that is still waiting before the ones queued in load order.
    void Hurry(int job);
    // The pixels of a job (the caller owns them; null if the file does not
    // decode). Each job is taken once.
    SDL_Surface* Take(int job, PictureFacts* facts);
    // Whether the worker has decoded the job (Take then does not wait).
    bool Done(int job);
    // Gives a job up: its pixels, made or still to come, are let go.
    void Drop(int job);
    // Stops the worker and lets go of pixels nobody took.
    void Stop();
    // Called on the worker with the size in bytes of each picture's pixels it
    // has decoded, before they are handed out. Set before the first Add.
    void SetAfterDecoding(std::function<void(size_t)> call) { afterDecoding = std::move(call); }

private:
    enum class State { Waiting, Decoding, Done, Taken, Dropped };
    struct Job {
        std::vector<unsigned char> bytes;
        Reading read;  // where the bytes come from, when they are not read yet
        Then then;     // what is made of the pixels, if anything
        uint32_t key = 0;
        bool inverted = false;
        State state = State::Waiting;
        SDL_Surface* pixels = nullptr;
        PictureFacts facts;
    };
    int Queue(Job job, bool soon);
    void Work();
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;  // references stay valid as jobs are added
    size_t next = 0;       // the first job the worker has not looked at
    std::deque<int> soon;  // jobs to decode before the rest, first asked first
    bool stopping = false;
    std::function<void(size_t)> afterDecoding;
    std::thread worker;
};
