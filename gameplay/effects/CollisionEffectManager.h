#pragma once
// The hit effect played where a ball bounces off something. Stand-in until the effect pool is
// built: PlayEffect shows nothing yet and only raises OnPlayed, so callers and their tests
// can be written now.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel {

class CollisionEffectManager : public Engine::Behaviour {
public:
    // The manager of the loaded scene; null when it has none.
    static CollisionEffectManager* Instance();

    void PlayEffect(Engine::Vector3 point);

    static Engine::Event<Engine::Vector3> OnPlayed;

    void Awake() override;
};

} // namespace Kestro::Skyrondel
