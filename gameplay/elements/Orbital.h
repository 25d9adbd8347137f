#pragma once
// Round a centre at a signed speed (counter-clockwise for positive values) on the level
// clock. The orbit follows the field's moves while its element is configured with it.
#include "config/levels/ElementData.h"
#include "config/levels/MovementData.h"
#include "engine/base/Event.h"
#include "gameplay/elements/ElementModifier.h"

namespace Kestro::Skyrondel::Elements {

class Orbital : public ElementModifier {
public:
    static constexpr Engine::Vector3 LOCAL_CENTER_OFFSET{0, 10, 0};

    Orbital(Element& element, const SkyRondelEditor::Serialization::ElementData& data,
            const SkyRondelEditor::Serialization::RotationData& rotation);
    ~Orbital() override;

    void Apply() override;
    Engine::Vector3 GetLowestPoint() override;
    Engine::Vector3 GetMovementDirection() override;
    void Release() override;

    Engine::Vector3 PositionAt(float levelTime) const;
    Engine::Vector3 WorldRotationCenter() const { return worldRotationCenter; }
    float DegPerSecond() const { return degPerSecond; }

private:
    void OnFieldMoved(Engine::Vector3 offset);

    float degPerSecond;
    float phaseAngleOffset;
    Engine::Vector3 startPos;
    Engine::Vector3 worldRotationCenter;
    Engine::Subscription fieldMoved;
};

} // namespace Kestro::Skyrondel::Elements
