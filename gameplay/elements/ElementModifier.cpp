/*
 * Holds what element movements share: the clock they read and the first Apply.
 */
#include "gameplay/elements/ElementModifier.h"

#include "engine/math/Mathf.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"

namespace Kestro::Skyrondel::Elements {

ElementModifier::ElementModifier(Element& element) : movingElement(&element) {}

void ElementModifier::Initialize() {
    // Set before Apply, so an override already sees itself as initialised.
    initialized = true;
    Apply();
}

Engine::Vector2 ElementModifier::PingPongVector(Engine::Vector2 a, Engine::Vector2 b, float t) {
    const Engine::Vector2 way = b - a;
    // From (0, 0) to (10, 0), t = 1.25 folds back to 0.75 and gives (7.5, 0).
    return a + way.Normalized() * way.Magnitude() * Engine::Mathf::PingPong(t, 1);
}

float ElementModifier::LevelTime() {
    auto* field = ElementContainer::Instance();
    return field ? field->LevelTime() : 0;
}

} // namespace Kestro::Skyrondel::Elements
