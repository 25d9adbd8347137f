/*
 * Builds scaling tweens and starts tweens on a host behaviour, keeping the two apart so that a
 * caller can adjust or combine a tween before it plays.
 */
#include "gameplay/player/BallTweens.h"

#include "engine/base/RecyclingPool.h"
#include "engine/scene/Behaviour.h"
#include "framework/animations/ScalingAnimation.h"

namespace Kestro::Skyrondel::PlayerManagement {

std::shared_ptr<Utility::Animations::ScalingAnimation> ScaleTween(Engine::Vector3 scale, float time, EasingTypes curve,
                                                                  Easing easing) {
    // The tween comes from a pool, so all four settings are written.
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetTargetScale(scale);
    tween->SetAnimationTime(time);
    tween->SetEasingType(curve);
    tween->SetEasing(easing);
    return tween;
}

void PlayWithHost(Engine::Behaviour& host, const std::shared_ptr<Utility::Animations::AnimationData>& tween,
                  Engine::Transform& target) {
    // The routine's handle is dropped, so callers can't wait for the end.
    host.StartRoutine(tween->Animate(&target));
}

} // namespace Kestro::Skyrondel::PlayerManagement
