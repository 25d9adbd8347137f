/*
 * Scrolls a content rectangle behind a view by writing its anchored position. Drag and wheel
 * events and the late step each work out a wanted position, use CalculateOffset to find how far it
 * would pull an edge of the content inside the view, and write through SetContentPosition, which
 * holds disabled axes still. The late step then springs, glides or clamps, and raises
 * onValueChanged when the position moved. The write count kept in ownWrites links them: it tells
 * moves made here from moves made by other code.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScreenPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_REFLECT(Engine::ScrollRect::MovementType, "Engine.ScrollRect.MovementType", Engine::ModuleNames::Engine) {
    using M = Engine::ScrollRect::MovementType;
    type.Value("Unrestricted", M::Unrestricted).Value("Elastic", M::Elastic).Value("Clamped", M::Clamped);
}

// The running state (velocity, dragging, ownWrites and the start positions) is not registered
// here.
ENGINE_REFLECT(Engine::ScrollRect, "Engine.ScrollRect", Engine::ModuleNames::Engine) {
    using Engine::ScrollRect;
    type.Base<Engine::Behaviour>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

namespace Engine {
namespace {
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards target that arrives in about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the time given is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; it then lands
    // exactly there with speed 0. The division needs a deltaTime above zero, which LateUpdate
    // checks.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = (result - target) / deltaTime;
    }
    return result;
}
} // namespace

// The stretch shown for a pull past the edge: it keeps the sign and nears viewSize without
// reaching it. In a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Without a viewport the object's own rectangle is the view; this can still be null.
RectTransform* ScrollRect::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetGameObject()->GetRectTransform();
}

// The content's upright bounds in the view's local space, never smaller than the view: smaller
// content is padded about its pivot. With a view 100 high, content 60 high and pivot y 1, all 40
// go below, so the content rests at the top.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* shown = content.Get();
    const RectTransform* view = View();
    if (!shown || !view) return {};
    const auto corners = shown->GetWorldCorners();
    Vector2 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector2 max(-min.x, -min.y);
    for (const auto& corner : corners) {
        const Vector2 local(view->InverseTransformPoint(corner));
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    const Vector2 viewSize = view->GetRect().Size();
    const Vector2 pivot = shown->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = On(viewSize, axis) - (On(max, axis) - On(min, axis));
        if (excess > 0) {
            On(min, axis) -= excess * On(pivot, axis);
            On(max, axis) += excess * (1 - On(pivot, axis));
        }
    }
    return {min, max - min};
}

// The correction that closes the gap left if the content moved by delta, which is not applied yet.
// For a view of 0 to 100 and content of 0 to 300, a delta of 20 puts the minimum at 20 and gives
// -20. Disabled axes and unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !View()) return offset;
    const Rect viewRect = View()->GetRect();
    const Rect bounds = ContentBounds();
    const Vector2 min = bounds.Min() + delta, max = bounds.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float viewMin = On(viewRect.Min(), axis), viewMax = On(viewRect.Max(), axis);
        if (On(min, axis) > viewMin) On(offset, axis) = viewMin - On(min, axis);
        else if (On(max, axis) < viewMax) On(offset, axis) = viewMax - On(max, axis);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* shown = content.Get();
    if (!shown) return;
    Vector2 now = shown->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // An unchanged position is not written, so the write count stays as it was.
    if (position == now) return;
    shown->SetAnchoredPosition(position);
    // Recorded so that LateUpdate does not take this write for one made by other code.
    ownWrites = shown->PositionWriteCount();
}

void ScrollRect::OnBeginDrag(UiEventData& data) {
    if (!content || !IsActiveAndEnabled()) return;
    // Drags are measured from this fixed start, not step by step, so the rubber resistance does
    // not compound.
    pointerStart = ScreenPoint::ToLocal(*View(), data.position);
    contentStart = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(UiEventData& data) {
    if (!dragging || !content) return;
    const Vector2 pointer = ScreenPoint::ToLocal(*View(), data.position);
    Vector2 position = contentStart + (pointer - pointerStart);
    // The bounds are those of the content where it stands now, so the delta is taken from there,
    // not from contentStart.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The full correction is already in; elastic movement gives part of it back. Pulled 100 past
    // the edge of a view of 100, the content shows about 35.5 past it.
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = View()->GetRect().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (On(offset, axis) != 0) On(position, axis) -= RubberDelta(On(offset, axis), On(viewSize, axis));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(UiEventData&) { dragging = false; }

void ScrollRect::OnScroll(UiEventData& data) {
    if (!content) return;
    // A wheel turned up (or right) brings the start of the content into view, as a drag
    // downwards (or rightwards) would: the content moves the other way.
    Vector2 delta = -data.scrollDelta;
    // With one axis enabled, a stronger turn on the other axis drives it: a delta of (3, 0)
    // scrolls a vertical list by 3.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* shown = content.Get();
    if (!shown) return;
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // A position that code set since the last late step is where that code wants the
    // content this frame (a slide into view); springing or gliding it now would fight it.
    // Before its first look (just shown) it cannot tell, and leaves the content for a frame.
    const bool setByCode = !ownWrites || *ownWrites != shown->PositionWriteCount();
    if (!dragging && !setByCode && deltaTime > 0 && (offset != Vector2() || velocity != Vector2())) {
        Vector2 position = shown->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = On(velocity, axis);
            if (movementType == MovementType::Elastic && On(offset, axis) != 0) {
                On(position, axis) = SmoothDamp(On(position, axis), On(position, axis) + On(offset, axis), speed, elasticity, deltaTime);
                // Speeds under one unit per second are cut to zero, or the motion would fade
                // without ending.
                if (std::abs(speed) < 1) speed = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half a second leaves half.
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::abs(speed) < 1) speed = 0;
                On(position, axis) += speed * deltaTime;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 back = CalculateOffset(position - shown->AnchoredPosition());
            position += back;
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && deltaTime > 0) {
        // Needs previousPosition from the last late step, so it must run before the update below.
        // The blend smooths jitter: a frame of 0.02 seconds takes 0.2 of the new velocity.
        const Vector2 newVelocity = (shown->AnchoredPosition() - previousPosition) / deltaTime;
        velocity = Vector2::Lerp(velocity, newVelocity, std::min(1.0f, deltaTime * 10));
    }
    // Takes in writes by other code too, so springing and gliding can resume at the next late step
    // if no more come.
    ownWrites = shown->PositionWriteCount();
    if (shown->AnchoredPosition() != previousPosition) {
        // Stored before raising, so a move made by a handler is noticed at the next late step.
        previousPosition = shown->AnchoredPosition();
        onValueChanged.Raise(NormalizedPosition());
    }
}

// 0 when the minimum edges (left, bottom) meet, 1 when the maximum edges do. A view of 0 to 100
// over content of -50 to 250 has room 200 and gives 0.25. Content that leaves no room gives 0.
Vector2 ScrollRect::NormalizedPosition() const {
    if (!View() || !content) return {};
    const Rect viewRect = View()->GetRect();
    const Rect bounds = ContentBounds();
    Vector2 normalized;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = On(bounds.Size(), axis) - On(viewRect.Size(), axis);
        On(normalized, axis) = room <= 0 ? 0 : (On(viewRect.Min(), axis) - On(bounds.Min(), axis)) / room;
    }
    return normalized;
}

// The inverse of NormalizedPosition: 0.25 with room 200 wants the content's minimum 50 below the
// view's. Values outside 0 to 1 are not clamped here.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* shown = content.Get();
    if (!View() || !shown) return;
    const Rect viewRect = View()->GetRect();
    const Rect bounds = ContentBounds();
    Vector2 position = shown->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float room = On(bounds.Size(), axis) - On(viewRect.Size(), axis);
        const float wantedMin = On(viewRect.Min(), axis) - On(value, axis) * room;
        On(position, axis) += wantedMin - On(bounds.Min(), axis);
    }
    SetContentPosition(position);
}

// The current x is passed back in so that the horizontal position stays put.
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({NormalizedPosition().x, value}); }

} // namespace Engine
