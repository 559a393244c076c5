// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/picture_decoder.h"

#include <algorithm>
#include <utility>

#include "kit/sdl/pictures/png_header.h"
#include "kit/sdl/pictures/png_pixels.h"

// Decodes PNGs into ARGB surfaces, on a worker thread or on the thread that takes them. Each job
// is an entry in a list that only grows until Stop, and its index is the job number. The mutex
// guards the jobs' states, and whoever moves a job out of Waiting does its decoding, with the
// mutex released, so no picture is decoded twice. Each change that a waiting thread may depend on
// is signalled through one condition variable.
SDL_Surface* DecodePicturePixels(const std::vector<unsigned char>& bytes, uint32_t key, PictureFacts* facts) {
    std::string problem;
    if (facts) facts->problem.clear();
    if (!IsWholePng(bytes, &problem)) {
        if (facts) facts->problem = problem;
        return nullptr;
    }
    SDL_ClearError();
    SDL_Surface* pixels = ReadPngAsArgb(bytes);
    if (!pixels) {
        const std::string why = SDL_GetError();
        if (facts) facts->problem = "its pixels do not decode" + (why.empty() ? "" : " (" + why + ")");
        return nullptr;
    }
    SDL_LockSurface(pixels);
    uint32_t allAlpha = 0xFF000000;
    // The box starts inside out, so the first visible pixel sets every side; right stays -1 if
    // there is none.
    int left = pixels->w, top = pixels->h, right = -1, bottom = -1;
    for (int y = 0; y < pixels->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pixels->pixels) + y * pixels->pitch);
        int first = -1, last = -1;
        for (int x = 0; x < pixels->w; ++x) {
            // The key is compared with the colour bits alone, so a key with anything in its top
            // byte matches no pixel.
            if ((row[x] & 0x00FFFFFF) == key || (row[x] >> 24) == 0) row[x] = 0;
            // Only alpha bits can survive in allAlpha, and one pixel that is not fully opaque
            // clears some of them for good.
            allAlpha &= row[x];
            if (row[x] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) {
            left = std::min(left, first);
            right = std::max(right, last);
            if (top > y) top = y;
            bottom = y;
        }
    }
    SDL_UnlockSurface(pixels);
    if (facts) {
        facts->opaque = allAlpha == 0xFF000000;
        // The last column and row are inclusive, hence the + 1: columns 3 to 7 and rows 2 to 5
        // give {3, 2, 5, 4}.
        facts->visible = right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    }
    return pixels;
}

void InvertPixels(uint32_t* pixels, size_t count) {
    // The exclusive or flips the colours and keeps alpha: 0xFF102030 becomes 0xFFEFDFCF. Clear
    // pixels stay clear black, so smoothing at the edges brings in no white.
    for (size_t i = 0; i < count; ++i)
        if (pixels[i] >> 24) pixels[i] ^= 0x00FFFFFF;
}

namespace {
// The pixels of a job: read if not read yet, decoded, inverted if asked, and
// made into what the job asks for.
SDL_Surface* JobPixels(std::vector<unsigned char>& bytes, const PictureDecoder::Reading& read, uint32_t key,
                       bool inverted, const PictureDecoder::Then& then, PictureFacts* facts) {
    if (read && !read(bytes)) {
        if (facts) facts->problem = "it cannot be read";
        return nullptr;
    }
    SDL_Surface* pixels = DecodePicturePixels(bytes, key, facts);
    if (pixels && inverted) {
        // Inverted row by row, since a surface's rows may be padded beyond its width.
        for (int y = 0; y < pixels->h; ++y)
            InvertPixels(reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pixels->pixels) + y * pixels->pitch),
                         static_cast<size_t>(pixels->w));
    }
    return pixels && then ? then(pixels) : pixels;
}
}  // namespace

int PictureDecoder::Add(std::vector<unsigned char> bytes, uint32_t key, bool first, bool inverted) {
    Job job;
    job.bytes = std::move(bytes);
    job.key = key;
    job.inverted = inverted;
    return Queue(std::move(job), first);
}

int PictureDecoder::Add(Reading read, uint32_t key, bool first, bool inverted, Then then) {
    Job job;
    job.read = std::move(read);
    job.then = std::move(then);
    job.key = key;
    job.inverted = inverted;
    return Queue(std::move(job), first);
}

int PictureDecoder::Queue(Job job, bool first) {
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(std::move(job));
    const int number = static_cast<int>(jobs.size()) - 1;
    if (first) soon.push_back(number);
    // The worker starts with the first job, and again with the first one after a Stop.
    if (!worker.joinable() && !stopping) worker = std::thread(&PictureDecoder::Work, this);
    changed.notify_all();
    return number;
}

void PictureDecoder::Hurry(int number) {
    std::lock_guard<std::mutex> lock(mutex);
    if (number < 0 || static_cast<size_t>(number) >= jobs.size()) return;
    if (jobs[static_cast<size_t>(number)].state != State::Waiting) return;
    // The job also keeps its place in load order; the worker skips it there once it is no longer
    // Waiting.
    soon.push_back(number);
    changed.notify_all();
}

void PictureDecoder::Drop(int number) {
    std::lock_guard<std::mutex> lock(mutex);
    if (number < 0 || static_cast<size_t>(number) >= jobs.size()) return;
    Job& job = jobs[static_cast<size_t>(number)];
    if (job.pixels) SDL_FreeSurface(job.pixels);
    job.pixels = nullptr;
    job.bytes = {};
    job.read = {};
    job.then = {};
    // One being decoded is let go by the worker when it is done.
    if (job.state != State::Taken) job.state = State::Dropped;
}

SDL_Surface* PictureDecoder::Take(int number, PictureFacts* facts) {
    std::unique_lock<std::mutex> lock(mutex);
    if (number < 0 || static_cast<size_t>(number) >= jobs.size()) return nullptr;
    Job& job = jobs[static_cast<size_t>(number)];
    // Marking the job Taken under the lock keeps the worker off it, and unlocking before the
    // decoding lets the worker go on with other jobs meanwhile.
    if (job.state == State::Waiting) {  // not started: decode it here
        job.state = State::Taken;
        std::vector<unsigned char> bytes = std::move(job.bytes);
        const Reading read = std::move(job.read);
        const Then then = std::move(job.then);
        lock.unlock();
        return JobPixels(bytes, read, job.key, job.inverted, then, facts);
    }
    // The wait ends at once unless the worker is decoding this very job. A job already taken or
    // dropped then gives null.
    changed.wait(lock, [&job] { return job.state != State::Decoding; });
    if (job.state != State::Done) return nullptr;
    job.state = State::Taken;
    if (facts) *facts = job.facts;
    return std::exchange(job.pixels, nullptr);
}

bool PictureDecoder::Done(int number) {
    std::lock_guard<std::mutex> lock(mutex);
    return number >= 0 && static_cast<size_t>(number) < jobs.size() &&
           jobs[static_cast<size_t>(number)].state == State::Done;
}

void PictureDecoder::Work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // Stopping is looked at first, so jobs still queued at a Stop are not decoded.
        changed.wait(lock, [this] { return stopping || !soon.empty() || next < jobs.size(); });
        if (stopping) {
            SDL_TLSCleanup();  // what SDL kept for this thread (its error text)
            return;
        }
        size_t number = next;
        // Hurried jobs do not move next. With next at 1 and job 3 hurried, the order is 3, 1, 2,
        // and then 3 is met again and passed over.
        if (!soon.empty()) {
            number = static_cast<size_t>(soon.front());
            soon.pop_front();
        } else {
            ++next;
        }
        Job& job = jobs[number];
        if (job.state != State::Waiting) continue;
        job.state = State::Decoding;
        std::vector<unsigned char> bytes = std::move(job.bytes);
        Reading read = std::move(job.read);
        Then then = std::move(job.then);
        uint32_t key = job.key;
        bool inverted = job.inverted;
        lock.unlock();
        PictureFacts facts;
        SDL_Surface* pixels = JobPixels(bytes, read, key, inverted, then, &facts);
        // The file's bytes and the callbacks are let go before the lock is taken again, so freeing
        // them holds up no other thread.
        bytes = {};
        read = {};
        then = {};
        if (pixels && afterDecoding) afterDecoding(static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h));
        lock.lock();
        // Drop found no pixels to free while they were in the making, so they are freed here.
        if (job.state == State::Dropped) {  // given up while it was being decoded
            if (pixels) SDL_FreeSurface(pixels);
            changed.notify_all();
            continue;
        }
        job.pixels = pixels;
        job.facts = facts;
        job.state = State::Done;
        changed.notify_all();
    }
}

void PictureDecoder::Stop() {
    {
        // The lock must be released before the join, because the worker needs it to wake and see
        // stopping.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> lock(mutex);
    for (Job& job : jobs)
        if (job.pixels) SDL_FreeSurface(job.pixels);
    // Job numbers start at 0 again from here, so those given out before a Stop must not be used
    // after it.
    jobs.clear();
    soon.clear();
    next = 0;
    stopping = false;
}
