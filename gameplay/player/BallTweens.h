#pragma once
// The small tween helpers of the ball's win animations.
#include "engine/math/Vector3.h"
#include "framework/animations/Easings.h"

#include <memory>

namespace Engine {
class Behaviour;
class Transform;
} // namespace Engine

namespace Kestro::Skyrondel::Utility::Animations {
class AnimationData;
class ScalingAnimation;
} // namespace Kestro::Skyrondel::Utility::Animations

namespace Kestro::Skyrondel::PlayerManagement {

std::shared_ptr<Utility::Animations::ScalingAnimation> ScaleTween(Engine::Vector3 scale, float time, EasingTypes curve,
                                                                  Easing easing);
// Runs the tween on the target as a routine of the host, so it ends with the host.
void PlayWithHost(Engine::Behaviour& host, const std::shared_ptr<Utility::Animations::AnimationData>& tween,
                  Engine::Transform& target);

} // namespace Kestro::Skyrondel::PlayerManagement
