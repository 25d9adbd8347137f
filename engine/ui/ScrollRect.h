#pragma once
// A scroll view: dragging moves the content inside the viewport (the scroll rect's own
// rectangle when none is set; put a RectMask2D on it to clip). Elastic content may be
// dragged past its edges with growing resistance and springs back when let go; clamped
// content stops at them. Let go, the content glides on and slows down (inertia).
// The normalised position is 0 at the bottom (left) end and 1 at the top (right) end.
// A content position that other code set since the last LateUpdate is left as it is for
// that frame: neither sprung back nor moved on by the velocity.
#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <optional>

namespace Engine {

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20; // canvas units per wheel notch

    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    Event<Vector2>& OnValueChanged() { return onValueChanged; }
    void StopMovement() { velocity = {}; }

    void LateUpdate() override;
    void OnBeginDrag(UiEventData& data) override;
    void OnDrag(UiEventData& data) override;
    void OnEndDrag(UiEventData& data) override;
    void OnScroll(UiEventData& data) override;

    static float RubberDelta(float overStretching, float viewSize);

private:
    RectTransform* View() const;
    // The content's bounds in the viewport's space; content smaller than the view is
    // taken as filling it, so it rests where its pivot puts it.
    Rect ContentBounds() const;
    // How far the content, moved by delta, must move back to lie within the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    // The content's position writes when the scroll rect itself last moved it or looked
    // at it; a drag counts as its own.
    std::optional<std::uint64_t> ownWrites;
    bool dragging = false;
    Event<Vector2> onValueChanged;
};

} // namespace Engine
