#pragma once
// Makes flying diamonds from their template, under the factory (the layer they fly on) or a
// container of the caller's. Without a template a bare diamond is made, so the count still
// catches up.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <functional>

namespace Engine {
class Transform;
}

namespace Kestro::Skyrondel::UI::Diamonds {

class Diamond;

class DiamondFactory : public Utility::Singletons::SingletonBehaviour<DiamondFactory> {
public:
    // A new diamond at the world position, under the factory.
    Diamond* GenerateDiamond(Engine::Vector3 worldPosition);
    Diamond* GenerateDiamond(Engine::Transform& container, Engine::Vector3 worldPosition);
    // Count diamonds in a row, each handed to the callback, with delay seconds of game time
    // after each one (also after the last).
    void GenerateDiamondsDelayed(Engine::Vector3 worldPosition, int count, float delay, std::function<void(Diamond&)> callback);

    Engine::Ref<Engine::Template> diamondTemplate;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
