/*
 * Carries an element round a circle by turning its start position about a centre, with the angle
 * taken from the level clock at each call. Centre and start position are held in world space, so
 * both have to be shifted whenever the field moves; a subscription made in the constructor does
 * this until Release.
 */
#include "gameplay/elements/Orbital.h"

#include "core/math/VectorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"

#include <cmath>

namespace Kestro::Skyrondel::Elements {

namespace {
using Utility::Math::VectorUtility;
constexpr float HalfBase = 20;

float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }
} // namespace

Orbital::Orbital(Element& element, const SkyRondelEditor::Serialization::ElementData& data,
                 const SkyRondelEditor::Serialization::RotationData& rotation)
    : ElementModifier(element) {
    worldRotationCenter = VectorUtility::AnchorOffsetToWorld(rotation.Center + LOCAL_CENTER_OFFSET);
    phaseAngleOffset = rotation.startPhaseOffset * 360;
    startPos = VectorUtility::LocalToWorld({data.LocalPos().x, data.LocalPos().y, 0});
    // The speed goes through GetSpeed as unsigned turns per second, then returns to degrees with
    // its sign: -90 enters as 0.25. A speed of zero stays zero because its sign is 0.
    degPerSecond = DifficultyManager::GetSpeed(std::abs(rotation.DegPerSecond) / 360) * 360 * Sign(rotation.DegPerSecond);
    fieldMoved = ElementContainer::OnAfterMove.Subscribe(ENGINE_BIND(this, Orbital, OnFieldMoved));
}

// Inside a destructor the virtual call resolves to this class's own Release.
Orbital::~Orbital() { Release(); }

void Orbital::Release() { fieldMoved.Reset(); }

// Both points take the same offset, which keeps the radius and the angle unchanged.
void Orbital::OnFieldMoved(Engine::Vector3 offset) {
    worldRotationCenter += offset;
    startPos += offset;
}

Engine::Vector3 Orbital::PositionAt(float levelTime) const {
    // A start phase of 0.25 adds 90 degrees at every time.
    const float angle = degPerSecond * levelTime + phaseAngleOffset;
    return worldRotationCenter + Engine::Quaternion::AngleAxis(angle, {0, 0, 1}) * (startPos - worldRotationCenter);
}

void Orbital::Apply() {
    auto* element = MovingElement();
    if (!element) return;
    element->GetTransform().SetPosition(PositionAt(LevelTime()));
    // Identity in world space keeps the label upright whatever the rotation of its parents.
    if (auto* label = element->LevelDisplay()) label->GetTransform().SetRotation(Engine::Quaternion::Identity());
}

Engine::Vector3 Orbital::GetLowestPoint() {
    auto* element = MovingElement();
    const Engine::Vector3 at = element ? element->GetTransform().Position() : startPos;
    // The radius in the plane: a centre at (0, 5) and an element at (3, 1) give 5, so the circle's
    // bottom is at y 0. Half the element's height is taken off after the conversion to local
    // units.
    const float r = std::hypot(at.x - worldRotationCenter.x, at.y - worldRotationCenter.y);
    Engine::Vector3 lowest = VectorUtility::WorldToLocal({worldRotationCenter.x, worldRotationCenter.y - r, worldRotationCenter.z});
    lowest.y -= HalfBase * (element ? element->GetTransform().LocalScale().y : 1);
    return lowest;
}

Engine::Vector3 Orbital::GetMovementDirection() {
    const float now = LevelTime();
    return PositionAt(now + Engine::Time::DeltaTime()) - PositionAt(now);
}

} // namespace Kestro::Skyrondel::Elements
