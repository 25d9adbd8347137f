#pragma once
// Sways a transform's local rotation around its start: Euler angles start + RotationOffset
// * phase, not clamped (a sine phase of -1 reaches start - offset). Without Loop and
// AllowFullReverse it ends exactly on start + offset.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/animations/LoopingAnimation.h"

namespace Kestro::Skyrondel::Utility::Animations {

class RotationAnimation : public LoopingAnimation<Engine::Transform> {
public:
    Engine::Vector3 RotationOffset() const { return rotationOffset; }
    void SetRotationOffset(Engine::Vector3 degrees) { rotationOffset = degrees; }

    void Start() override;
    void Update() override;
    void End() override;

private:
    Engine::Vector3 startRotation;
    Engine::Vector3 rotationMax;
    Engine::Vector3 rotationOffset;
};

} // namespace Kestro::Skyrondel::Utility::Animations
