/*
 * Holds the target's size in the world by dividing the scale recorded in Start by the parent's
 * present one, so Start has to run before the first Update and a parent that is rescaled midway is
 * cancelled out.
 */
#include "framework/animations/GlobalScaleLock.h"

#include "engine/base/Exceptions.h"

#include <limits>
#include <string>

namespace Kestro::Skyrondel::Utility::Animations {

GlobalScaleLock::GlobalScaleLock(float time) { SetAnimationTime(time); }

GlobalScaleLock::GlobalScaleLock(std::function<bool()> predicate) : continueCallback(std::move(predicate)) {
    // With a predicate set, CanContinue never asks the time, so the time is deliberately not a
    // number.
    SetAnimationTime(std::numeric_limits<float>::quiet_NaN());
}

bool GlobalScaleLock::CanContinue() const {
    return continueCallback ? continueCallback() : AnimationDataOf<Engine::Transform>::CanContinue();
}

void GlobalScaleLock::Start() { globalScale = TargetOrThrow().LossyScale(); }

void GlobalScaleLock::Update() {
    Engine::Transform* target = TTarget();
    if (!target) return;
    Engine::Transform* parent = target->Parent();
    if (!parent) throw Engine::NullReferenceException();
    Engine::Vector3 parentScale = parent->LossyScale();
    // A recorded world scale of 2 under a parent of world scale 4 gives a local scale of 0.5.
    target->SetLocalScale({globalScale.x / parentScale.x, globalScale.y / parentScale.y, 1});
}

} // namespace Kestro::Skyrondel::Utility::Animations
