#pragma once
// Moves a UI rectangle by fractions of its own world size. It runs a plain movement from
// the present world position (measured when Animate is called) with this tween's time and
// easing. Its Runtime follows the movement's and an Abort reaches the movement; its own
// callbacks and pause have no effect on the run.
#include "engine/scene/RectTransform.h"
#include "framework/animations/AnimationData.h"

namespace Kestro::Skyrondel::Utility::Animations {

class RectTransformMoveAnimation : public AnimationDataOf<Engine::RectTransform> {
public:
    float XOffset() const { return xOffset; }
    void SetXOffset(float widths) { xOffset = widths; }
    float YOffset() const { return yOffset; }
    void SetYOffset(float heights) { yOffset = heights; }

    std::shared_ptr<Engine::IRoutine> Animate(Engine::Object* target) override;

private:
    float xOffset = 0;
    float yOffset = 0;
};

} // namespace Kestro::Skyrondel::Utility::Animations
