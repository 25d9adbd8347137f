#pragma once
// Scales a transform from its local scale at the start to TargetScale by the progress
// (clamped to 0..1, on all three axes), then, with a BounceTime above 0, swings around the
// target for that long: BounceCount half waves, up to BounceSeverity times the way from
// start to target beyond it. It ends exactly on TargetScale.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/animations/AnimationData.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::Animations {

class ScalingAnimation : public AnimationDataOf<Engine::Transform> {
public:
    Engine::Vector3 StartScale() const { return startScale; }
    void SetStartScale(Engine::Vector3 value) { startScale = value; }
    Engine::Vector3 TargetScale() const { return targetScale; }
    void SetTargetScale(Engine::Vector3 value) { targetScale = value; }
    float BounceSeverity() const { return bounceSeverity; }
    void SetBounceSeverity(float value) { bounceSeverity = value; }
    std::int32_t BounceCount() const { return bounceCount; }
    void SetBounceCount(std::int32_t value) { bounceCount = value; }
    float BounceTime() const { return bounceTime; }
    void SetBounceTime(float seconds) { bounceTime = seconds; }

    float TotalAnimationTime() const override { return AnimationTime() + bounceTime; }
    void Start() override;
    void Update() override;
    void End() override;

private:
    Engine::Vector3 startScale;
    Engine::Vector3 targetScale;
    float bounceSeverity = 0;
    std::int32_t bounceCount = 0;
    float bounceTime = 0;
};

} // namespace Kestro::Skyrondel::Utility::Animations
