#pragma once
// Sits on the root of a ball's skin effect object and starts and stops its particle
// systems: they run while the ball flies and stop when it rests, when the pause dialog
// opens and at a second chance. Trails are left to draw on their own.
#include "engine/base/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
}

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

class PlayerEffectManager : public Engine::Behaviour {
public:
    // Every trail and particle system of the effect object, inactive ones included.
    const std::vector<Engine::Ref<Engine::TrailRenderer>>& Trails() const { return trails; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Systems() const { return systems; }

    // Plays the systems unless the ball rests on the floor.
    void TryStartEffects();
    // Emission ends; particles already out live on. Nothing once the manager is destroyed.
    void StopEffects();
    void SetEffectsActive(bool active);

    void Awake() override;

private:
    Engine::Ref<BasePlayer> player;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trails;
    std::vector<Engine::Ref<Engine::ParticleSystem>> systems;
};

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
