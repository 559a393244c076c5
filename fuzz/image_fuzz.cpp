// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file of the data tree, corrupt in any way: loading it whole and
// cut into frames (frames reaching past its edges too) and drawing it in
// every way the game draws must end without a fault; a load either fails
// (-1) or gives handles whose size answers as asked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kit/kit.h"
#include "media_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SdlKit& kit = FuzzKit();
    WriteWhole("gameData/image/fuzz.png", data, size);

    int whole = kit.LoadImage("gameData\\image/fuzz.png");
    int handles[6] = {};
    int divided = kit.LoadDividedImage("gameData\\image/fuzz.png", 6, 3, 2, 40, 30, handles);
    FUZZ_CHECK((whole == -1) == (divided == -1));
    if (whole == -1) {
        for (int h : handles) FUZZ_CHECK(h == -1);
        return 0;
    }
    int width = 0, height = 0;
    FUZZ_CHECK(kit.GetImageSize(whole, &width, &height) == 0 && width > 0 && height > 0);
    for (int h : handles) {
        int w = 0, ht = 0;
        FUZZ_CHECK(kit.GetImageSize(h, &w, &ht) == 0 && w == 40 && ht == 30);
    }
    const int blends[] = {BLEND_NONE, BLEND_ALPHA, BLEND_ADD, BLEND_INVERT};
    for (int blend : blends) {
        kit.SetDrawBlend(blend, 128);
        kit.DrawImage(10, 10, whole, 1);
        kit.DrawImageRotated(320, 240, 1.5, 0.7, handles[5], 1, 1, 0);
        kit.DrawImageStretched(0, 0, 700, 500, handles[0], 0);
    }
    kit.SetDrawBlend(BLEND_NONE, 0);
    kit.FlipScreen();
    return 0;
}
