#pragma once
// Starts and stops the particle systems of a ball's skin effect. Stand-in until the skin
// effects are built: both calls do nothing yet.
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

class PlayerEffectManager : public Engine::Behaviour {
public:
    // Plays the effect while the ball flies; nothing while it rests.
    void TryStartEffects() {}
    // Emission ends; particles already out live on.
    void StopEffects() {}
};

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
