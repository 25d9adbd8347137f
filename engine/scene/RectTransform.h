#pragma once
// A transform for the UI: a rectangle placed by anchors in its parent's rectangle. The
// anchored position is the pivot's offset from the anchor reference point; the size is
// the parent's anchored span plus sizeDelta. A parent without a rectangle counts as an
// empty one centred on its origin. A size change marks the rectangle, and the children
// stretched with it, for the layout phase, which then calls OnRectTransformDimensionsChange
// once on each marked object.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cstdint>

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 value) override;

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    // Grows with every write of the local or anchored position, also of the value it has
    // already: a component that moves the rectangle itself tells others' writes from its own.
    std::uint64_t PositionWriteCount() const { return positionWrites; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, around the pivot.
    Rect GetRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // A new parent: a rectangle stretched between anchors takes its size from it.
    void ParentChanged();

    // Whether a size change waits for the layout phase; the phase clears it.
    bool IsMarkedForLayout() const { return markedForLayout; }
    void ClearLayoutMark() { markedForLayout = false; }

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void DimensionsChanged();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    std::uint64_t positionWrites = 0;
    Vector2 sizeDelta{100, 100};
    float localZ = 0;
    bool markedForLayout = false;
};

} // namespace Engine
