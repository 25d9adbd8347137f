#pragma once
// Throws a transform: each step moves it along its own axes by the velocity times the
// scaled frame delta, then adds the acceleration times that delta to the velocity. No end
// placing; the path depends on the frame deltas.
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"
#include "framework/animations/AnimationData.h"

namespace Kestro::Skyrondel::Utility::Animations {

class ForceAnimation : public AnimationDataOf<Engine::Transform> {
public:
    Engine::Vector2 StartForce() const { return startForce; }
    void SetStartForce(Engine::Vector2 unitsPerSecond) { startForce = unitsPerSecond; }
    Engine::Vector2 Acceleration() const { return acceleration; }
    void SetAcceleration(Engine::Vector2 value) { acceleration = value; }
    Engine::Vector2 Velocity() const { return velocity; }
    void SetVelocity(Engine::Vector2 value) { velocity = value; }

    void Start() override { velocity = startForce; }
    void Update() override;

private:
    Engine::Vector2 startForce;
    Engine::Vector2 acceleration;
    Engine::Vector2 velocity;
};

} // namespace Kestro::Skyrondel::Utility::Animations
