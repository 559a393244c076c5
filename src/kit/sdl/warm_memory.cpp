#include "kit/sdl/warm_memory.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {
// Blocks up to this size come from the heap (not mapped afresh each time),
// and the heap keeps up to this much free memory instead of giving it back.
constexpr int HEAP_BLOCKS_UP_TO = 32 << 20;
constexpr int KEEP_FREE_UP_TO = 256 << 20;
}  // namespace

WarmMemory::~WarmMemory() {
    if (toucher.joinable()) toucher.join();
    std::free(reserve);
}

void WarmMemory::AfterFrame() {
    if (!started) {
        started = true;
        mallopt(M_MMAP_THRESHOLD, HEAP_BLOCKS_UP_TO);
        mallopt(M_TRIM_THRESHOLD, KEEP_FREE_UP_TO);
        // Below the heap's limit, so that the reserve is freed into the heap.
        reserve = bytes < static_cast<size_t>(HEAP_BLOCKS_UP_TO) ? std::malloc(bytes) : nullptr;
        if (!reserve) return;
        toucher = std::thread([this] {
            std::memset(reserve, 0, bytes);
            touched = true;
        });
        return;
    }
    if (reserve && touched) {
        toucher.join();
        std::free(reserve);
        reserve = nullptr;
    }
}
