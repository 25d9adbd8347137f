/*
 * Checks the source before touching it, then sets the clip before starting playback.
 */
#include "core/extensions/AudioExtension.h"

#include "core/extensions/utility/ComponentExtension.h"

namespace Engine {

void AudioExtension::Play(AudioSource* source, AudioClip* clip) {
    Kestro::Skyrondel::Utility::Extensions::ComponentExtension::ObjectOf(source);
    source->SetClip(clip);
    source->Play();
}

} // namespace Engine
