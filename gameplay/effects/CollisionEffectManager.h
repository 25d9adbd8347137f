#pragma once
// The short particle effect played where a ball bounces off something. Effects are copies of
// one template kept in a round-robin pool under the manager: five are made up front and the
// pool grows by one whenever every effect is still playing.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "gameplay/ElementManager.h"

namespace Engine {
class ParticleSystem;
}

namespace Kestro::Skyrondel {

class CollisionEffectManager : public ElementManager<Engine::Ref<Engine::ParticleSystem>> {
public:
    static constexpr std::size_t EffectsMadeUpFront = 5;

    // The manager of the loaded scene; null when it has none.
    static CollisionEffectManager* Instance();

    // Moves the next free effect to the world point and plays it.
    void PlayEffect(Engine::Vector3 point);

    void Awake() override;

    Engine::Ref<Engine::Template> effectTemplate;

protected:
    Engine::Ref<Engine::ParticleSystem> CreateElement() override;
    bool IsAvailable(const Engine::Ref<Engine::ParticleSystem>& effect) override;
};

} // namespace Kestro::Skyrondel
