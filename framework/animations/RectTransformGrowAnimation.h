#pragma once
// Resizes a UI rectangle to a world size: that of another rectangle (whose pivot it takes
// at the start, without moving on screen) or a given one. The size follows the progress
// clamped to 0..1 and is set with the present anchors kept.
#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Space.h"
#include "framework/animations/AnimationData.h"

#include <optional>

namespace Kestro::Skyrondel::Utility::Animations {

class RectTransformGrowAnimation : public AnimationDataOf<Engine::RectTransform> {
public:
    Engine::RectTransform* TargetRect() const { return targetRect.Get(); }
    // Takes the rectangle's world size now as the target size; NullReferenceException for
    // an empty rectangle.
    void SetTargetRect(Engine::RectTransform* rect);
    Engine::Vector2 StartSize() const { return startSize; }
    void SetStartSize(Engine::Vector2 value) { startSize = value; }
    // The world size to reach.
    Engine::Vector2 TargetSize() const { return targetSize; }
    void SetTargetSize(Engine::Vector2 worldSize) { targetSize = worldSize; }
    // World sizes are taken as given; a Self size is multiplied by the target's world scale
    // when the run starts. Any other space throws Exception.
    void SetTargetSize(float width, float height, Engine::Space space);

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> targetRect;
    bool copyOtherRect = false;
    Engine::Vector2 startSize;
    Engine::Vector2 targetSize;
    std::optional<Engine::Vector2> ownSpaceSize;
};

} // namespace Kestro::Skyrondel::Utility::Animations
