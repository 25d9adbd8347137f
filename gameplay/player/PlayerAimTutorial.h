#pragma once
// An aiming hint over the pointer area: a graphic that can fade in while the ball waits and
// out once it flies. It switches itself off at creation; nothing in the game calls it yet.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Kestro::Skyrondel::PlayerManagement {

class PlayerAimTutorial : public Engine::Behaviour {
public:
    static constexpr float FadeTime = 0.5f;
    static constexpr float WaitingAlpha = 0.25f;

    Engine::Ref<Engine::Graphic> graphic;

    void Awake() override { SetEnabled(false); }
    void PlayerOnAllPlayersLanded();
    void PlayerOnPlayerLaunched();
};

} // namespace Kestro::Skyrondel::PlayerManagement
