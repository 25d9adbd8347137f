/*
 * Grows a rectangle by interpolating in world units and converting each result to the rectangle's
 * own units. The setters decide where the target size comes from; Start measures the present size
 * and settles what depends on the target, so it must run before Update.
 */
#include "framework/animations/RectTransformGrowAnimation.h"

#include "engine/base/Exceptions.h"

#include <algorithm>
#include <string>

namespace Kestro::Skyrondel::Utility::Animations {

void RectTransformGrowAnimation::SetTargetRect(Engine::RectTransform* rect) {
    if (!rect) ThrowMissingTarget();
    targetRect = rect;
    copyOtherRect = true;
    // Drops a size left from an earlier Self call, which Start would otherwise put in place of
    // this one.
    ownSpaceSize.reset();
    // The size is measured once here, whereas the pivot is read from the other rectangle in Start,
    // so that rectangle must still exist then.
    targetSize = GetWorldRect(*rect).Size();
}

void RectTransformGrowAnimation::SetTargetSize(float width, float height, Engine::Space space) {
    if (space != Engine::Space::World && space != Engine::Space::Self)
        throw Engine::Exception();
    copyOtherRect = false;
    ownSpaceSize.reset();
    if (space == Engine::Space::Self) ownSpaceSize = Engine::Vector2(width, height);
    else targetSize = {width, height};
}

void RectTransformGrowAnimation::Start() {
    Engine::RectTransform& target = TargetOrThrow();
    startSize = GetWorldRect(target).Size();
    // An own size of 100 by 50 under a world scale of 2 becomes a world size of 200 by 100.
    if (ownSpaceSize) targetSize = Engine::Vector2::Scale(*ownSpaceSize, Engine::Vector2(target.LossyScale()));
    if (!copyOtherRect) return;
    Engine::RectTransform* other = targetRect.Get();
    if (!other) ThrowMissingTarget();
    // A new pivot can shift the rectangle, so one corner is measured on both sides of the change
    // and the difference undone: a corner that went from x 10 to x 60 is moved back by 50.
    Engine::Vector3 before = target.GetWorldCorners()[0];
    target.SetPivot(other->Pivot());
    Engine::Vector3 after = target.GetWorldCorners()[0];
    // In world space: along the target's own axes the move would be wrong once it is rotated.
    target.Translate(Engine::Vector3(before.x - after.x, before.y - after.y, 0), Engine::Space::World);
}

void RectTransformGrowAnimation::Update() {
    Engine::RectTransform& target = TargetOrThrow();
    float progress = std::clamp(Progress(), 0.0f, 1.0f);
    Engine::Vector2 size = startSize + (targetSize - startSize) * progress;
    Engine::Vector3 scale = target.LossyScale();
    // The setter takes own units: a world size of 200 at world scale 2 is set as 100. The scale is
    // read on each step, so a parent that is rescaled midway is allowed for.
    target.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x / scale.x);
    target.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y / scale.y);
}

} // namespace Kestro::Skyrondel::Utility::Animations
