#include "kit/sdl/warm_memory.h"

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
// when the heap has grown since its last look: a look every frame cost the
// game 2 % of a processor, and the helper, at the lowest priority, could be
// holding the heap's lock just as the frame needed it.
constexpr auto LOOK_EVERY = std::chrono::milliseconds(250);

uintptr_t HeapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

uintptr_t PageDown(uintptr_t address) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return address & ~(page - 1);
}
}  // namespace

WarmMemory::~WarmMemory() {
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
}

void WarmMemory::AfterFrame() {
    if (!helper.joinable() || HeapEnd() == endSeen.load(std::memory_order_relaxed)) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        woken = true;
    }
    changed.notify_one();
}

// New blocks are cut from the free space at the heap's end; freed blocks that
// are reused were touched before. So the helper keeps `ahead` bytes at the
// heap's end: it grows the heap when that space is short (a block taken and
// freed at once, never written), then has the system back the first `ahead`
// bytes of that space, which changes no byte of it.
void WarmMemory::Keep() {
    // Only on a processor that has nothing else to do: never in the way of
    // the loading, the decoding or the frames.
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        lock.unlock();
        size_t free = mallinfo2().keepcost;
        if (free < ahead) {
            void* volatile block = std::malloc(ahead);  // volatile: the pair is not optimised away
            std::free(block);
            free = mallinfo2().keepcost;
        }
        const uintptr_t end = HeapEnd();
        const uintptr_t top = PageDown(end - std::min<uintptr_t>(free, end));  // where the next block is cut
        // Backed pages stay backed (the heap keeps what is freed), so only
        // what lies beyond the stretch made ready before is asked for.
        const uintptr_t from = std::max(readyUpTo, top);
        const uintptr_t to = std::min(end, top + ahead);
        if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) readyUpTo = to;
        endSeen.store(end, std::memory_order_relaxed);
        lock.lock();
        changed.wait_for(lock, LOOK_EVERY, [this] { return stopping || woken; });
        woken = false;
    }
}
