/*
 * Creates objects with rect transforms for layout and UI tests. CanvasRoot makes the top of a
 * tree, UiObject places an object under a parent with full control of its anchors, and UiBox does
 * the same with the anchors fixed.
 */
#pragma once
// Small builders for UI trees in tests.
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace TestSupport {

inline Engine::GameObject* UiObject(Engine::GameObject* parent, const std::string& name, Engine::Vector2 anchorMin,
                                    Engine::Vector2 anchorMax, Engine::Vector2 anchoredPosition, Engine::Vector2 sizeDelta) {
    using Engine::GameObject;
    GameObject* object = GameObject::Create(name, GameObject::TransformKind::Rect);
    // Parenting comes first, so the values set below decide the final placement. With a null
    // parent the object is left where Create put it.
    if (parent) object->SetParent(parent, false);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta(sizeDelta);
    return object;
}

// A box placed by its centre from the parent's bottom-left corner.
inline Engine::GameObject* UiBox(Engine::GameObject* parent, const std::string& name, Engine::Vector2 centre,
                                 Engine::Vector2 size) {
    // Equal anchors do not stretch with the parent, so the size delta is the whole size: centre
    // (50, 20) with size (100, 40) reaches exactly to the parent's corner.
    return UiObject(parent, name, {0, 0}, {0, 0}, centre, size);
}

inline Engine::GameObject* CanvasRoot(const std::string& name = "Canvas") {
    Engine::GameObject* root = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
    root->AddComponent<Engine::Canvas>();
    return root;
}

} // namespace TestSupport
