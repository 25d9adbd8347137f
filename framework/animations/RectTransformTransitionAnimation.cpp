/*
 * Builds the tweens of a transition from the flags: each chosen part yields one child tween that
 * shares this tween's time and easing, and no flags yield none. The children work on separate
 * properties, size, position and local scale.
 */
#include "framework/animations/RectTransformTransitionAnimation.h"

#include "framework/animations/MovementAnimation.h"
#include "framework/animations/RectTransformGrowAnimation.h"
#include "framework/animations/ScalingAnimation.h"

namespace Kestro::Skyrondel::Utility::Animations {

template <class A>
std::shared_ptr<A> RectTransformTransitionAnimation::Timed() const {
    auto tween = std::make_shared<A>();
    tween->SetAnimationTime(AnimationTime());
    tween->SetEasing(Easing());
    tween->SetEasingType(EasingType());
    return tween;
}

Engine::Generator<std::shared_ptr<AnimationData>> RectTransformTransitionAnimation::GetAnimations() {
    // This comes before the tweens are built, so their starting values are taken under the new
    // parent.
    if (HasAny(flags, RectTransitionFlags::CopyParent)) TargetOrThrow().SetParent(targetRect.Get(), true);
    if (HasAny(flags, RectTransitionFlags::CopySize)) {
        auto grow = Timed<RectTransformGrowAnimation>();
        grow->SetTargetRect(targetRect.Get());
        co_yield grow;
    }
    if (HasAny(flags, RectTransitionFlags::CopyPosition)) {
        auto move = Timed<MovementAnimation>();
        move->SetCurveScale(0);
        // The movement gets the transform rather than a point, so it keeps following a rectangle
        // that moves.
        move->SetTargetTransform(targetRect.Get());
        co_yield move;
    }
    if (HasAny(flags, RectTransitionFlags::CopyScale)) {
        Engine::RectTransform* other = targetRect.Get();
        if (!other) ThrowMissingTarget();
        auto scale = Timed<ScalingAnimation>();
        // The scale is copied once here, so later changes to the other rectangle's scale are not
        // followed.
        scale->SetTargetScale(other->LocalScale());
        co_yield scale;
    }
}

} // namespace Kestro::Skyrondel::Utility::Animations
