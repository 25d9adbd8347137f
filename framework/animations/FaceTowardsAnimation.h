#pragma once
// Turns a transform's up direction in the plane towards TargetTransform, by at most
// RotationSpeed degrees per second of scaled time; a target on the object's own position
// does not turn it.
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/animations/AnimationData.h"

namespace Kestro::Skyrondel::Utility::Animations {

class FaceTowardsAnimation : public AnimationDataOf<Engine::Transform> {
public:
    Engine::Transform* TargetTransform() const { return targetTransform.Get(); }
    void SetTargetTransform(Engine::Transform* transform) { targetTransform = transform; }
    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float degreesPerSecond) { rotationSpeed = degreesPerSecond; }

    void Update() override;

private:
    Engine::Ref<Engine::Transform> targetTransform;
    float rotationSpeed = 0;
};

} // namespace Kestro::Skyrondel::Utility::Animations
