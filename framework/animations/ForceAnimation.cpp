/*
 * Moves first and accelerates afterwards, so the first step after Start uses the start force alone
 * as velocity.
 */
#include "framework/animations/ForceAnimation.h"

#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Utility::Animations {

void ForceAnimation::Update() {
    float delta = Engine::Time::DeltaTime();
    TargetOrThrow().Translate(Engine::Vector3(velocity * delta), Engine::Space::Self);
    velocity += acceleration * delta;
}

} // namespace Kestro::Skyrondel::Utility::Animations
