#pragma once
// A coloured splash of a destroyed element's shape. It grows in, follows the field's moves
// and shrinks away when the turn or the level ends: every live splash listens to
// OnRemoveAll, which the class raises at each landing of all balls, when the win screen
// closes, at a give-up, a second chance and a return to the menu.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Graphic;
}

namespace Kestro::Skyrondel::Elements {
class Element;
}

namespace Kestro::Skyrondel::Elements::Effects {

class ColorSplash : public Engine::Behaviour {
public:
    // Size relative to the element's scale, spread at random by the variance either way.
    static constexpr float SIZE_FACTOR = 1.5f;
    static constexpr float SIZE_VARIANCE = 0.2f;
    static constexpr float GrowTime = 0.3f;
    static constexpr float ShrinkTime = 0.5f;

    static Engine::Event<> OnRemoveAll;
    // Every live splash shrinks away.
    static void RemoveAll();

    // Grows from nothing to the element's size, in the element's present colour.
    void Init(Element& element);
    // Grows from the present scale to scale one.
    void Init();
    // A short swell, then a shrink to nothing; the splash is gone after it.
    void Remove();

    Engine::Graphic* Graphic() const { return graphic.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Grow(Engine::Vector3 target);
    void FollowField(Engine::Vector3 offset);
    static Engine::Routine SwellAndShrink(Engine::Ref<ColorSplash> self);

    Engine::Ref<Engine::Graphic> graphic;
    Engine::Subscription removal; // from Init until Remove
};

} // namespace Kestro::Skyrondel::Elements::Effects
