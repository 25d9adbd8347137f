/*
 * Each update projects both transforms onto the plane, swings the up direction by a capped angle
 * and writes it back as a rotation.
 */
#include "framework/animations/FaceTowardsAnimation.h"

#include "engine/math/Vector2.h"
#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Utility::Animations {

void FaceTowardsAnimation::Update() {
    Engine::Transform& target = TargetOrThrow();
    Engine::Transform* facing = targetTransform.Get();
    if (!facing) ThrowMissingTarget();
    Engine::Vector2 direction(Engine::Vector2(facing->Position() - target.Position()));
    Engine::Vector2 current(Engine::Vector2(target.Up()));
    constexpr float RadiansPerDegree = 0.017453292f;
    Engine::Vector2 turned =
        Engine::Vector2::RotateTowards(current, direction, rotationSpeed * Engine::Time::DeltaTime() * RadiansPerDegree);
    // Angles are measured from (0, 1), the up direction at zero rotation; any x or y tilt is
    // overwritten with 0.
    target.SetRotation(Engine::Quaternion::Euler(0, 0, Engine::Vector2::SignedAngle(Engine::Vector2(0, 1), turned)));
}

} // namespace Kestro::Skyrondel::Utility::Animations
