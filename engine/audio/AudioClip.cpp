/*
 * Registers the sound loader during static initialisation and decodes file bytes into samples that
 * the clip owns and frees.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Exceptions.h"

#include <SDL_mixer.h>

namespace Engine {
namespace {
[[maybe_unused]] const bool registered = [] {
    AssetLoaders::Register<AudioClip>("AudioClip", {".wav", ".ogg"}, &AudioClip::FromBytes);
    return true;
}();
} // namespace

// Freeing also halts every channel still playing the samples.
AudioClip::~AudioClip() { Mix_FreeChunk(samples); }

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& bytes, const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    // This has to come before decoding, because the mixer converts samples to the format of the
    // open device.
    if (!AudioDevice::IsOpen()) return std::make_shared<AudioClip>(name, nullptr);
    // The final 1 makes the mixer close the memory stream itself, on failure too. The decoded
    // samples do not refer to the bytes afterwards.
    Mix_Chunk* samples = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!samples) throw FormatException("'" + file.string() + "' is not a sound: " + Mix_GetError());
    return std::make_shared<AudioClip>(name, samples);
}

} // namespace Engine
