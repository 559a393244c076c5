// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Memory for the drawing thread, made ready beforehand by a helper thread.
//
// On some machines (virtual ones above all) the first touch of fresh memory
// costs a page fault every page, dear enough that the frame which makes a
// new picture's texture there (a large season tree above all) would run
// late. So all threads share one heap, big blocks come from it and stay in
// it once freed, and a helper thread keeps the stretch of the heap that the
// next blocks will be cut from backed by memory (faulting it in and writing
// to it in a way that changes no byte, so the game may use it meanwhile).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

class WarmMemory {
public:
    explicit WarmMemory(size_t ahead) : ahead(ahead) {}
    ~WarmMemory();
    WarmMemory(const WarmMemory&) = delete;
    WarmMemory& operator=(const WarmMemory&) = delete;

    // Called as the kit starts, before it makes any thread of its own; the
    // helper works beside the loading. Later calls do nothing.
    void Begin();
    // Called after every frame shown: the helper looks at the heap again if
    // it has grown since the helper's last look.
    void AfterFrame();
    // Makes the next `bytes` of the heap (at most `ahead`) ready at once, on
    // the calling thread: for a thread that has just made pixels whose
    // texture the drawing thread will make soon, and that has a processor
    // while the helper, which waits for an idle one, may not. Any thread.
    void Prepare(size_t bytes);

private:
    void Keep();

    const size_t ahead;  // how much of the heap beyond its last block is kept ready
    bool started = false;
    std::atomic<bool> active{false};  // the helper runs: the heap is the shared one
    bool stopping = false;
    bool woken = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::thread helper;
    uintptr_t readyUpTo = 0;    // the heap is mapped below this address (the helper's own)
    uintptr_t writtenUpTo = 0;  // and written to below this one
    std::atomic<bool> shown{false};  // a frame has been shown
    std::atomic<uintptr_t> endSeen{0};  // where the heap ended at the helper's last look
};
