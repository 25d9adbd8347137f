/*
 * Opens the mixer once on demand and hands out voices, each a channel paired with a serial number.
 * Channels are reused, so every later operation on a voice first checks that its serial is still
 * the last one started on that channel, and otherwise does nothing. A static reset closes the
 * device and allows a new attempt.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {
constexpr int Channels = 32;

struct DeviceState {
    bool attempted = false;
    bool open = false;
    std::vector<std::uint64_t> serials; // the serial of the voice each channel last started
};

// Never reset, so a voice from before a reset cannot match one started after it.
std::uint64_t nextSerial = 1;

void Close(DeviceState& state) {
    if (state.open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A fresh state also clears attempted, so the next use tries to open the device again.
    state = DeviceState{};
}

DeviceState& State() {
    static ResettableStatic<DeviceState> state(Close);
    return *state;
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        // Balances the successful init above, since Close skips its shutdown calls when the device
        // never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(Channels);
    return true;
}

DeviceState& Opened() {
    auto& state = State();
    if (state.attempted) return state;
    // Set before the attempt and its warning, so a log handler that asks for sound meanwhile gets
    // the silent state instead of a second attempt.
    state.attempted = true;
    state.open = TryOpen();
    if (state.open) state.serials.assign(Channels, 0);
    else Console::Report(ConsoleSeverity::Warning, std::string("No audio device could be opened; the game runs silent: ") + SDL_GetError());
    return state;
}

// With the mixer's maximum of 128, a volume of 0.5 gives 64 and 2.0 is clamped to 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// If channel 3 started serial 7 and later serial 12, the voice {3, 7} no longer matches. A default
// voice fails on channel -1. This uses State, not Opened, so asking about a voice never opens the
// device.
bool IsCurrent(const AudioDevice::Voice& voice) {
    const auto& state = State();
    return state.open && voice.channel >= 0 && voice.channel < static_cast<int>(state.serials.size()) &&
           state.serials[voice.channel] == voice.serial;
}
} // namespace

bool AudioDevice::IsOpen() { return Opened().open; }

AudioDevice::Voice AudioDevice::Play(Mix_Chunk* samples, bool loop, float volume) {
    auto& state = Opened();
    if (!state.open || !samples) return {};
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return {};
    // The volume is set before the start, so a muted sound is never heard for a moment.
    Mix_Volume(channel, MixerVolume(volume));
    // A loop count of -1 repeats without end, and 0 plays the samples once.
    if (Mix_PlayChannel(channel, samples, loop ? -1 : 0) < 0) return {};
    // Recorded only after a successful start, so a failed one uses up no serial.
    state.serials[channel] = nextSerial;
    return Voice{channel, nextSerial++};
}

bool AudioDevice::IsPlaying(const Voice& voice) { return IsCurrent(voice) && Mix_Playing(voice.channel) != 0; }

void AudioDevice::SetVolume(const Voice& voice, float volume) {
    if (IsCurrent(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioDevice::Stop(const Voice& voice) {
    if (IsCurrent(voice)) Mix_HaltChannel(voice.channel);
}

} // namespace Engine
