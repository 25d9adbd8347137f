#pragma once
// The movement of a moving element, computed from the play field's level clock, so that a
// frozen field resumes exactly where it stopped. It also tells where the element reaches
// lowest and where it moves during the next frame.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::Elements {

class Element;

class ElementModifier {
public:
    explicit ElementModifier(Element& element);
    virtual ~ElementModifier() = default;
    ElementModifier(const ElementModifier&) = delete;
    ElementModifier& operator=(const ElementModifier&) = delete;

    Element* MovingElement() const { return movingElement.Get(); }
    bool IsInitialized() const { return initialized; }

    // Marks the modifier initialised and applies it once.
    void Initialize();
    // Puts the element where the level clock says.
    virtual void Apply() {}
    // In play-field canvas units.
    virtual Engine::Vector3 GetLowestPoint() = 0;
    // The movement during the next frame.
    virtual Engine::Vector3 GetMovementDirection() = 0;
    // The element is reconfigured or leaves the field: stop listening to anything.
    virtual void Release() {}

    // a + the unit vector from a to b x the distance from a to b x the ping-pong of t over
    // length 1: for t in 0..1 the straight way from a to b; a itself when a equals b.
    static Engine::Vector2 PingPongVector(Engine::Vector2 a, Engine::Vector2 b, float t);

protected:
    // The play field's level clock; 0 without a field.
    static float LevelTime();

private:
    Engine::Ref<Element> movingElement;
    bool initialized = false;
};

} // namespace Kestro::Skyrondel::Elements
