#pragma once
// Gives a sound source a clip and plays it. Declared in the engine's namespace, like
// ObjectExtension, so callers reach it without a namespace of their own.
#include "engine/audio/AudioSource.h"

namespace Engine {

struct AudioExtension {
    // NullReferenceException for a null source.
    static void Play(AudioSource* source, AudioClip* clip);
};

} // namespace Engine
