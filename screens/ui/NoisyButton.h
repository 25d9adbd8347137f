#pragma once
// Plays its clip as a sound effect on every click of its object.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

class NoisyButton : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::AudioClip> clip;

    // Silent when the scene has no sound manager.
    void OnPointerClick(Engine::UiEventData& data) override;
};
