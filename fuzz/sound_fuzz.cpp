// A sound file of the data tree, corrupt in any way (the game's are WAV and
// MP3): loading it, setting its volume, playing it once and looped and
// stopping it must end without a fault; a load that fails answers -1.
#include <cstddef>
#include <cstdint>

#include "kit/kit.h"
#include "media_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SdlKit& kit = FuzzKit();
    FUZZ_CHECK(kit.AudioOpen());
    WriteWhole("gameData/sound/fuzz.mp3", data, size);
    int handle = kit.LoadSound("gameData\\sound/fuzz.mp3", 2, -1);
    if (handle == -1) return 0;
    FUZZ_CHECK(handle > 0);
    kit.SetSoundVolume(200, handle);
    kit.PlaySound(handle, PLAY_ONCE, 1);
    kit.PlaySound(handle, PLAY_LOOP, 1);
    kit.StopSound(handle);
    return 0;
}
