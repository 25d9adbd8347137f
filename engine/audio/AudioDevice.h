#pragma once
// The one SDL_mixer output, opened on first use. When no device can be opened the game runs
// silent: one Warning goes to the engine log and nothing tries again until a static reset.
#include <cstdint>

struct Mix_Chunk;

namespace Engine {

class AudioDevice {
public:
    // One start of a sound. It goes stale once its channel plays something else, so a source
    // never stops or reads another source's sound.
    struct Voice {
        int channel = -1;
        std::uint64_t serial = 0;
    };

    static bool IsOpen();
    // Starts the samples on a free channel at the volume (0 to 1). An empty voice when the
    // device is silent or every channel is busy.
    static Voice Play(Mix_Chunk* samples, bool loop, float volume);
    static bool IsPlaying(const Voice& voice);
    static void SetVolume(const Voice& voice, float volume);
    static void Stop(const Voice& voice);
};

} // namespace Engine
