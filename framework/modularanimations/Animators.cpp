/*
 * Applies animation steps to a transform in two ways. The move, rotation and scale animators
 * record a start and an end in SetTarget, and Evaluate places the target between them by phase, so
 * SetTarget has to come first. The force animator keeps no start and adds a displacement at each
 * step.
 */
#include "framework/modularanimations/Animators.h"

#include "engine/base/Exceptions.h"

#include <string>

namespace Kestro::Skyrondel::Utility::ModularAnimations {
namespace {

Engine::Transform& Require(const Engine::Ref<Engine::Transform>& target) {
    if (!target) throw Engine::NullReferenceException();
    return *target;
}

Engine::Quaternion AxisRotation(float angle, Axis axis) {
    switch (axis) {
    case Axis::None: return Engine::Quaternion::Identity();
    case Axis::X: return Engine::Quaternion::Euler(angle, 0, 0);
    case Axis::Y: return Engine::Quaternion::Euler(0, angle, 0);
    case Axis::Z: return Engine::Quaternion::Euler(0, 0, angle);
    }
    // Reached only by a value cast from outside the enum; since the RotationAnimator constructor
    // calls this, the exception appears at construction, not during the animation.
    throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "axis",
                                              std::to_string(static_cast<std::int32_t>(axis)));
}

} // namespace

void MoveAnimator::SetTarget(Engine::Transform& value) {
    target = &value;
    start = value.Position();
    // A local offset is converted once, here, so turning the target later does not bend the path.
    // From x = 2 with a world offset of 4, phase 0.25 gives x = 3.
    end = start + (useLocalSpace ? value.TransformVector(offset) : offset);
}

void MoveAnimator::Evaluate(float phase) { Require(target).SetPosition(start + (end - start) * phase); }

RotationAnimator::RotationAnimator(float angle, Axis axis) : rotation(AxisRotation(angle, axis)) {}

void RotationAnimator::SetTarget(Engine::Transform& value) {
    target = &value;
    start = value.LocalRotation();
    // The order matters, as quaternion products do not commute.
    end = start * rotation;
}

void RotationAnimator::Evaluate(float phase) {
    Require(target).SetLocalRotation(Engine::Quaternion::LerpUnclamped(start, end, phase));
}

void ScaleAnimator::SetTarget(Engine::Transform& value) {
    target = &value;
    start = value.LocalScale();
    // The end is targetScale itself, not a multiple of the start: from 2 to 3, phase 0.5 gives
    // 2.5.
    end = targetScale;
}

void ScaleAnimator::Evaluate(float phase) { Require(target).SetLocalScale(start + (end - start) * phase); }

// The argument is the time since the previous step, so force acts as a speed: 2 along an axis for
// 0.5 moves the target by 1.
void ForceAnimator::Evaluate(float passedTime) { Require(target).Translate(force * passedTime, Engine::Space::Self); }

} // namespace Kestro::Skyrondel::Utility::ModularAnimations
