/*
 * Computes size and local position on demand from anchors, pivot, size delta and anchored
 * position, asking up the chain of parent rectangles rather than storing results. Setters ignore
 * equal values; the others mark the transform where its position moves and call DimensionsChanged
 * where its size may change. That queues the rectangle for layout and carries the change down to
 * its children.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/LayoutMarks.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (auto parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    return {};
}

// The origin lies at the pivot. With a parent 200 wide, anchors 0.25 to 0.75 and a size delta of
// 10, the width is 200 * 0.5 + 10 = 110, and a pivot of 0.5 puts the left edge at -55.
Rect RectTransform::GetRect() const {
    Vector2 size = Vector2::Scale(ParentRect().Size(), anchorMax - anchorMin) + sizeDelta;
    return {-Vector2::Scale(pivot, size), size};
}

// The point in the parent's space from which the anchored position is measured: the pivot's share
// of the way between the anchors. For a parent spanning -100 to 100, anchors 0.25 to 0.75 and
// pivot 0 give -50.
Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    Vector2 anchorAtPivot = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parent.Min() + Vector2::Scale(parent.Size(), anchorAtPivot);
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 position = anchoredPosition + AnchorReference();
    return {position.x, position.y, localZ};
}

void RectTransform::SetLocalPosition(Vector3 value) {
    // Counted before the equality check, so writing the same position again still registers as a
    // write.
    ++positionWrites;
    Vector2 anchored = Vector2(value) - AnchorReference();
    if (anchored == anchoredPosition && localZ == value.z) return;
    anchoredPosition = anchored;
    localZ = value.z;
    MarkLocalChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    ++positionWrites;
    if (anchoredPosition == value) return;
    anchoredPosition = value;
    MarkLocalChanged();
}

// Anchors and pivot move the anchor reference, so the local position changes with them.
void RectTransform::SetAnchorMin(Vector2 value) {
    if (anchorMin == value) return;
    anchorMin = value;
    MarkLocalChanged();
    DimensionsChanged();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (anchorMax == value) return;
    anchorMax = value;
    MarkLocalChanged();
    DimensionsChanged();
}

void RectTransform::SetPivot(Vector2 value) {
    if (pivot == value) return;
    pivot = value;
    MarkLocalChanged();
    DimensionsChanged();
}

// The anchor reference does not use the size delta, so the local position stays put and needs no
// mark.
void RectTransform::SetSizeDelta(Vector2 value) {
    if (sizeDelta == value) return;
    sizeDelta = value;
    DimensionsChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = ParentRect().Size();
    Vector2 delta = sizeDelta;
    // Solves GetRect for the delta: a width of 150 in a parent 200 wide with anchors 0.25 to 0.75
    // needs 150 - 100 = 50.
    if (axis == Axis::Horizontal) delta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else delta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect rect = GetRect();
    Vector2 min = rect.Min(), max = rect.Max();
    return {TransformPoint({min.x, min.y, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max.x, max.y, 0}),
            TransformPoint({max.x, min.y, 0})};
}

// With equal anchors the parent's size drops out of GetRect, so a new parent cannot change this
// size.
void RectTransform::ParentChanged() {
    if (!(anchorMin == anchorMax)) DimensionsChanged();
}

void RectTransform::DimensionsChanged() {
    GameObject* object = GetGameObject();
    if (!object) return;
    // The flag only prevents a second queue entry; the children are still visited each time, since
    // their positions may have moved again.
    if (!markedForLayout) {
        markedForLayout = true;
        LayoutMarks::Add(*this);
    }
    for (const auto& child : object->Children()) {
        // Every child's anchors sit in this rectangle; stretched children change size with it.
        child->GetTransform().MarkWorldChanged();
        auto childRect = child->GetRectTransform();
        // A child with equal anchors keeps its size, so the descent stops there.
        if (childRect && !(childRect->anchorMin == childRect->anchorMax)) childRect->DimensionsChanged();
    }
}

} // namespace Engine
