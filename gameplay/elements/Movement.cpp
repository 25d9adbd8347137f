/*
 * Moves an element between two local points and two scales as a function of the level clock. The
 * constructor captures both ends. Apply then works out one phase from the clock and uses it for
 * position and scale alike, so no error builds up from frame to frame and the two stay in step.
 */
#include "gameplay/elements/Movement.h"

#include "core/math/VectorUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"

#include <cmath>

namespace Kestro::Skyrondel::Elements {

namespace {
constexpr float TwoPi = 6.2831855f;
constexpr float Pi = 3.1415927f;
// Half the element base size, in canvas units.
constexpr float HalfBase = 20;

// Maps an angle to 0..1 along a cosine: 0 gives 0, a quarter turn 0.5, a half turn 1, and a full
// turn is back at 0.
float PhaseOf(float radians) { return std::abs((1 - std::cos(radians)) * 0.5f); }
} // namespace

Movement::Movement(Element& element, const SkyRondelEditor::Serialization::ElementData& data,
                   const SkyRondelEditor::Serialization::LinearMovementData& movement)
    : ElementModifier(element) {
    const auto& transform = element.GetTransform();
    startPoint = {transform.LocalPosition().x, transform.LocalPosition().y};
    endPoint = startPoint + movement.Path;
    startScale = data.Scale;
    endScale = data.Scale * movement.targetScale;
    // World depth, unlike the local start point; Apply puts it back on every call.
    z = transform.Position().z;
    frequency = DifficultyManager::GetSpeed(movement.frequency);
    // An offset of 0.5 becomes half a turn, so the element begins at the end point.
    offset = movement.startPhaseOffset * TwoPi;
}

// With frequency 1 and no offset, time 1 gives an angle of pi and phase 1; time 2 is back at 0.
float Movement::Phase(float levelTime) const { return PhaseOf(offset + levelTime * frequency * Pi); }

Engine::Vector3 Movement::PositionAt(float levelTime) const {
    const Engine::Vector2 at = PingPongVector(startPoint, endPoint, Phase(levelTime));
    return {at.x, at.y, 0};
}

void Movement::Apply() {
    auto* element = MovingElement();
    if (!element) return;
    auto& transform = element->GetTransform();
    const float p = Phase(LevelTime());
    transform.SetLocalPosition(PositionAt(LevelTime()));
    // Setting the local position has zeroed the local z, so the stored world z must be written
    // after it.
    Engine::Vector3 world = transform.Position();
    world.z = z;
    transform.SetPosition(world);
    const Engine::Vector2 scale = PingPongVector(startScale, endScale, p);
    transform.SetLocalScale({scale.x, scale.y, 0});
}

Engine::Vector2 Movement::InitialScale() const { return PingPongVector(startScale, endScale, PhaseOf(offset)); }

Engine::Vector3 Movement::GetLowestPoint() {
    float fieldHeight = 0;
    if (auto* field = ElementContainer::Instance())
        fieldHeight = Utility::Math::VectorUtility::ScaleWorldToLocal(field->GetTransform().Position().y, 1);
    // The lower edge at each end: at scale 2 it lies 40 units below the centre.
    const float startHeight = startPoint.y - HalfBase * startScale.y + fieldHeight;
    const float endHeight = endPoint.y - HalfBase * endScale.y + fieldHeight;
    if (startHeight < endHeight) return {startPoint.x, startHeight, 0};
    return {endPoint.x, endHeight, 0};
}

// The displacement over the coming frame, not a unit vector: it shrinks near the turning points
// and is zero when delta time is zero.
Engine::Vector3 Movement::GetMovementDirection() {
    const float now = LevelTime();
    return PositionAt(now + Engine::Time::DeltaTime()) - PositionAt(now);
}

} // namespace Kestro::Skyrondel::Elements
