#pragma once
// Holds the pickup templates and makes pickups on the play field, and knows how many
// element shapes there are.
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <vector>

namespace Kestro::SkyRondelEditor::Serialization {
class PowerUpData;
}
namespace Engine {
class GameObject;
}

namespace Kestro::Skyrondel::Elements {

class ElementFactory : public Utility::Singletons::SingletonBehaviour<ElementFactory> {
public:
    // Pickups stand this far below their record's place, as elements do.
    static constexpr float ElementOffsetY = -10;

    // A new pickup for the record under this factory's object, placed at the record's
    // position with the offset and initialised with the record; the record keeps its own
    // position. A type id outside the templates fails with ArgumentOutOfRangeException.
    Engine::GameObject* CreatePowerup(SkyRondelEditor::Serialization::PowerUpData& data);
    // The same, but a record without a template is logged as an error and left out (null),
    // so that the rest of the level still plays.
    Engine::GameObject* CreatePowerupOrSkip(SkyRondelEditor::Serialization::PowerUpData& data);

    const std::vector<Engine::Ref<Engine::Template>>& Shapes() const { return shapes; }
    const std::vector<Engine::Ref<Engine::Template>>& Powerups() const { return powerups; }

    std::vector<Engine::Ref<Engine::Template>> shapes;
    // Indexed by powerup type id.
    std::vector<Engine::Ref<Engine::Template>> powerups;
};

} // namespace Kestro::Skyrondel::Elements
