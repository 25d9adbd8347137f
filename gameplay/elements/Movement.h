#pragma once
// Back and forth along a straight path while the scale moves between two values, smoothly
// (a cosine wave) on the level clock, with a period of 2 / frequency seconds.
#include "config/levels/ElementData.h"
#include "config/levels/MovementData.h"
#include "gameplay/elements/ElementModifier.h"

namespace Kestro::Skyrondel::Elements {

class Movement : public ElementModifier {
public:
    // Starts where the element now stands.
    Movement(Element& element, const SkyRondelEditor::Serialization::ElementData& data,
             const SkyRondelEditor::Serialization::LinearMovementData& movement);

    void Apply() override;
    Engine::Vector3 GetLowestPoint() override;
    Engine::Vector3 GetMovementDirection() override;

    // The scale at level time 0: the pop-in grows the element to it.
    Engine::Vector2 InitialScale() const;
    // 0 at the start point, 1 at the end point.
    float Phase(float levelTime) const;
    Engine::Vector3 PositionAt(float levelTime) const;

private:
    float frequency;
    float offset;
    float z;
    Engine::Vector2 startPoint;
    Engine::Vector2 endPoint;
    Engine::Vector2 startScale;
    Engine::Vector2 endScale;
};

} // namespace Kestro::Skyrondel::Elements
