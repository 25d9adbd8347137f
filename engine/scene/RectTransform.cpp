#include "engine/scene/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (auto parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    Vector2 size = Vector2::Scale(ParentRect().Size(), anchorMax - anchorMin) + sizeDelta;
    return {-Vector2::Scale(pivot, size), size};
}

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
    anchoredPosition = Vector2(value) - AnchorReference();
    localZ = value.z;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (anchorMin == value) return;
    anchorMin = value;
    DimensionsChanged();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (anchorMax == value) return;
    anchorMax = value;
    DimensionsChanged();
}

void RectTransform::SetPivot(Vector2 value) {
    if (pivot == value) return;
    pivot = value;
    DimensionsChanged();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (sizeDelta == value) return;
    sizeDelta = value;
    DimensionsChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = ParentRect().Size();
    Vector2 delta = sizeDelta;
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

void RectTransform::DimensionsChanged() {
    GameObject* object = GetGameObject();
    if (!object) return;
    object->ForEachBehaviour([](Behaviour& b) { b.OnRectTransformDimensionsChange(); });
    // Children stretched along an axis change size with this one.
    for (const auto& child : object->Children()) {
        auto childRect = child->GetRectTransform();
        if (childRect && !(childRect->anchorMin == childRect->anchorMax)) childRect->DimensionsChanged();
    }
}

} // namespace Engine
