// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL kit on SDL's dummy drivers for the picture and sound targets: one
// kit, started again every few hundred inputs so that what it has loaded
// (it never unloads) does not pile up.
#pragma once

#include <stdlib.h>

#include <memory>

#include "fuzz_support.h"
#include "kit/sdl/sdl_kit.h"

// The decoders of SDL_image and SDL_mixer ask malloc for whatever size a
// corrupt header claims and give up cleanly when it says no, as it does for a
// size no machine has; under the sanitizer such a request must fail the same
// way instead of stopping the run. The game's own allocations (operator new)
// still stop it, and -malloc_limit_mb still catches sizes that would succeed.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

inline SdlKit& FuzzKit() {
    static std::unique_ptr<SdlKit> kit;
    static int uses = 0;
    if (!kit || ++uses >= 300) {
        if (kit) kit->KitEnd();
        kit.reset();
        EnterScratchFolder();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("HAZELNOOK_RENDER_DRIVER");
        unsetenv("HAZELNOOK_ARCHIVE_KEY");
        kit = std::make_unique<SdlKit>();
        kit->ChangeWindowMode(1);
        FUZZ_CHECK(kit->KitInit() == 0);
        uses = 0;
    }
    return *kit;
}
