#pragma once
// Lets an element this ball destroys take its weaker neighbours with it: every element
// within "destruction_radius" element half-sizes that the ball's number reaches falls too,
// and each of those spreads the rule again around itself.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::Elements {
class Element;
}

namespace Kestro::Skyrondel::PlayerManagement {

class BasePlayer;

class DestructionRadius : public Engine::Behaviour {
public:
    // In element half-sizes.
    static float Radius();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnElementDestroyed(Elements::Element& element, BasePlayer& ball);
    void Unsubscribe();

    Engine::Ref<BasePlayer> player;
    bool subscribed = false;
};

} // namespace Kestro::Skyrondel::PlayerManagement
