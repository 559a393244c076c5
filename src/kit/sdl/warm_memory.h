// Memory for the drawing thread, touched beforehand by a helper thread.
//
// On some machines (virtual ones above all) the first touch of fresh memory
// costs a page fault every 4 KB, some milliseconds per megabyte: the texture
// of one new 640 x 480 picture would cost its frame 4-5 ms. So big blocks
// stay with the C library once freed, and after the first frame a reserve is
// touched by a helper thread and then freed: the textures made later reuse
// memory that is already there.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class WarmMemory {
public:
    explicit WarmMemory(size_t bytes) : bytes(bytes) {}
    ~WarmMemory();
    WarmMemory(const WarmMemory&) = delete;
    WarmMemory& operator=(const WarmMemory&) = delete;

    // Called after every frame shown: the first call begins the touching, a
    // later one hands the reserve back once it is touched.
    void AfterFrame();

private:
    const size_t bytes;
    bool started = false;
    void* reserve = nullptr;
    std::atomic<bool> touched{false};
    std::thread toucher;
};
