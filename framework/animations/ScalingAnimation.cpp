/*
 * Scales in two stages chosen by the elapsed time, both measured from the scale Start records.
 */
#include "framework/animations/ScalingAnimation.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Skyrondel::Utility::Animations {
namespace {
constexpr float Pi = 3.1415927f;
}

void ScalingAnimation::Start() { startScale = TargetOrThrow().LocalScale(); }

void ScalingAnimation::Update() {
    Engine::Transform& target = TargetOrThrow();
    if (Time01() <= 1) {
        float progress = std::clamp(Progress(), 0.0f, 1.0f);
        target.SetLocalScale(startScale + (targetScale - startScale) * progress);
    } else if (bounceTime > 0) {
        // k is the share of the way covered, swinging around 1. With bounceCount 1 and
        // bounceSeverity 0.2 it peaks at 1.2 halfway through the bounce, so a scale going from 1
        // to 2 reaches 2.2.
        float k = std::sin((Runtime() - AnimationTime()) / bounceTime * Pi * bounceCount) * bounceSeverity + 1;
        target.SetLocalScale(startScale + (targetScale - startScale) * k);
    }
}

void ScalingAnimation::End() { TargetOrThrow().SetLocalScale(targetScale); }

} // namespace Kestro::Skyrondel::Utility::Animations
