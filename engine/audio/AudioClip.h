#pragma once
// A sound asset: a WAV or OGG file decoded by SDL_mixer for the audio device. Loaded while
// the game runs silent, a clip holds no samples and every source plays it as silence.
#include "engine/base/Object.h"

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace Engine {

class AudioClip : public Object {
public:
    // Takes ownership of the samples; null makes a silent clip.
    AudioClip(std::string name, Mix_Chunk* samples) : Object(std::move(name)), samples(samples) {}
    ~AudioClip() override;

    // Opens the device on first use; FormatException naming the file when the bytes are no
    // sound SDL_mixer reads.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& bytes, const std::filesystem::path& file);

    // Null for a silent clip.
    Mix_Chunk* Samples() const { return samples; }

private:
    Mix_Chunk* samples;
};

} // namespace Engine
