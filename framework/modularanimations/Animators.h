#pragma once
// What modular animations do to a scene transform. The absolute ones blend from the state
// at SetTarget to an end state by the phase, not clamped; the force one moves by the time
// passed.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/modularanimations/Interfaces.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::ModularAnimations {

enum class Axis : std::int32_t { None = 0, X = 1, Y = 2, Z = 4 };

// From the world position by offset: a world vector, or with useLocalSpace one in the
// target's own space (rotation and scale).
class MoveAnimator : public Interfaces::IAbsoluteAnimator<Engine::Transform> {
public:
    MoveAnimator(Engine::Vector3 offset, bool useLocalSpace) : offset(offset), useLocalSpace(useLocalSpace) {}
    void SetTarget(Engine::Transform& target) override;
    void Evaluate(float phase) override;

private:
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 offset;
    bool useLocalSpace;
    Engine::Vector3 start, end;
};

// From the local rotation to local rotation * rotation, by a normalised blend.
class RotationAnimator : public Interfaces::IAbsoluteAnimator<Engine::Transform> {
public:
    // Degrees about one axis; Axis::None turns nothing. Any other axis value (a
    // combination too) throws ArgumentOutOfRangeException for "axis".
    RotationAnimator(float angle, Axis axis);
    explicit RotationAnimator(Engine::Vector3 eulerDegrees) : rotation(Engine::Quaternion::Euler(eulerDegrees)) {}
    explicit RotationAnimator(Engine::Quaternion rotation) : rotation(rotation) {}
    void SetTarget(Engine::Transform& target) override;
    void Evaluate(float phase) override;

private:
    Engine::Ref<Engine::Transform> target;
    Engine::Quaternion rotation;
    Engine::Quaternion start, end;
};

// From the local scale to targetScale.
class ScaleAnimator : public Interfaces::IAbsoluteAnimator<Engine::Transform> {
public:
    explicit ScaleAnimator(Engine::Vector3 targetScale) : targetScale(targetScale) {}
    void SetTarget(Engine::Transform& target) override;
    void Evaluate(float phase) override;

private:
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 targetScale;
    Engine::Vector3 start, end;
};

// Moves by force (units per second) times the passed time, along the target's own axes.
class ForceAnimator : public Interfaces::IContinuousAnimator<Engine::Transform> {
public:
    explicit ForceAnimator(Engine::Vector3 force) : force(force) {}
    void SetTarget(Engine::Transform& value) override { target = &value; }
    void Evaluate(float passedTime) override;

private:
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 force;
};

} // namespace Kestro::Skyrondel::Utility::ModularAnimations
