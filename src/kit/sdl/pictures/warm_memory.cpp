// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/pictures/warm_memory.h"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14 and later; older systems refuse it and nothing is made ready
#endif

namespace {
// Blocks up to this size come from the heap (not mapped afresh each time),
// and the heap keeps up to this much free memory instead of giving it back.
constexpr int HEAP_BLOCKS_UP_TO = 32 << 20;
constexpr int KEEP_FREE_UP_TO = 256 << 20;
// How often the helper looks when no frame wakes it. A frame wakes it only
// when the heap has grown since its last look: a look every frame would take
// a share of a processor for nothing, and the helper, at the lowest priority,
// could be holding the heap's lock just as the frame needed it.
constexpr auto LOOK_EVERY = std::chrono::milliseconds(250);

uintptr_t HeapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

uintptr_t PageSize() { return static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)); }

uintptr_t PageDown(uintptr_t address) { return address & ~(PageSize() - 1); }

// Maps [from, to) to memory without writing to it.
bool Map(uintptr_t from, uintptr_t to) {
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
}

// Writes to every page of [from, to), mapped before, by adding nothing to a
// word of it as one atomic step: no byte changes, even one the game writes
// meanwhile. A virtual machine may hand out mapped pages that its host backs
// only at their first write, some milliseconds per megabyte then.
void Write(uintptr_t from, uintptr_t to) {
    for (uintptr_t page = from; page < to; page += PageSize())
        __atomic_fetch_add(reinterpret_cast<int*>(page), 0, __ATOMIC_RELAXED);
}

// The free space at the heap's end, where the next new block is cut: at
// least `wanted` bytes of it (the heap grown by a block taken and freed at
// once, never written, when it is short). [from, end), from on a page.
struct FreeStretch {
    uintptr_t from = 0;
    uintptr_t end = 0;
};
FreeStretch FreeStretchOf(size_t wanted) {
    size_t free = mallinfo2().keepcost;
    if (free < wanted) {
        void* volatile block = std::malloc(wanted);  // volatile: the pair is not optimised away
        std::free(block);
        free = mallinfo2().keepcost;
    }
    const uintptr_t end = HeapEnd();
    return {PageDown(end - std::min<uintptr_t>(free, end)), end};
}
}  // namespace

WarmMemory::~WarmMemory() {
    active.store(false, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (helper.joinable()) helper.join();
}

void WarmMemory::Begin() {
    if (started) return;
    started = true;
#if defined(__SANITIZE_ADDRESS__)
    return;  // the sanitizer's own allocator serves every block: nothing here applies
#endif
    // One heap for every thread: what one thread frees, another reuses.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, HEAP_BLOCKS_UP_TO);
    mallopt(M_TRIM_THRESHOLD, KEEP_FREE_UP_TO);
    if (ahead == 0 || ahead >= static_cast<size_t>(HEAP_BLOCKS_UP_TO)) return;
    helper = std::thread(&WarmMemory::Keep, this);
    active.store(true, std::memory_order_release);
}

// Stateless beside the helper: pages mapped and written before cost it
// little more than a look, and writing changes no byte.
void WarmMemory::Prepare(size_t bytes) {
    if (!active.load(std::memory_order_acquire) || bytes == 0) return;
    bytes = std::min(bytes, ahead);
    const FreeStretch stretch = FreeStretchOf(bytes);
    const uintptr_t to = std::min(stretch.end, stretch.from + bytes);
    if (to > stretch.from && Map(stretch.from, to)) Write(stretch.from, to);
}

void WarmMemory::AfterFrame() {
    if (!helper.joinable()) return;
    const bool first = !shown.exchange(true, std::memory_order_relaxed);
    if (!first && HeapEnd() == endSeen.load(std::memory_order_relaxed)) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        woken = true;
    }
    changed.notify_one();
}

// New blocks are cut from the free space at the heap's end; freed blocks that
// are reused were touched before. So the helper keeps `ahead` bytes at the
// heap's end: it grows the heap when that space is short, then maps the first
// `ahead` bytes of that space and, once frames are shown, writes to them
// (Map, Write), which changes no byte of it. (Writing costs more than
// mapping; during the start-up it slowed the loading beside it.)
void WarmMemory::Keep() {
    // Only on a processor that has nothing else to do: never in the way of
    // the loading, the decoding or the frames.
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        lock.unlock();
        const FreeStretch stretch = FreeStretchOf(ahead);
        const uintptr_t end = stretch.end;
        const uintptr_t top = stretch.from;  // where the next block is cut
        // Backed pages stay backed (the heap keeps what is freed), so only
        // what lies beyond the stretch made ready before is asked for.
        const uintptr_t from = std::max(readyUpTo, top);
        const uintptr_t to = std::min(end, top + ahead);
        if (to > from && Map(from, to)) readyUpTo = to;
        if (shown.load(std::memory_order_relaxed)) {
            const uintptr_t writeFrom = std::max(writtenUpTo, top);
            if (readyUpTo > writeFrom) Write(writeFrom, readyUpTo);
            writtenUpTo = std::max(writtenUpTo, readyUpTo);
        }
        endSeen.store(end, std::memory_order_relaxed);
        lock.lock();
        changed.wait_for(lock, LOOK_EVERY, [this] { return stopping || woken; });
        woken = false;
    }
}
