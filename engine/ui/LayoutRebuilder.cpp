/*
 * Keeps the list of layout roots that need rebuilding and carries the rebuild out. MarkForRebuild
 * climbs an unbroken chain of parent groups to its top; RebuildMarked later works through those
 * roots, one axis at a time. Within an axis the inputs go from the children up and the layouts
 * from the parent down, since a group measures by its children's sizes and a child arranges its
 * own content inside the rectangle it was given.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/WalkSnapshot.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

namespace Engine::LayoutRebuilder {
namespace {

// Marks made while a rebuild runs go into marked, so rebuilding does not change while it is
// walked.
struct Queues {
    std::vector<Ref<RectTransform>> marked;
    std::vector<Ref<RectTransform>> rebuilding;
};

Queues& Shared() {
    static ResettableStatic<Queues> queues;
    return *queues;
}

template <class T>
bool HasEnabled(const GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (behaviour && behaviour->IsActiveAndEnabled() && dynamic_cast<const T*>(component.get())) return true;
    }
    return false;
}

// A branch ends at the first object without an enabled group, so groups below such an object are
// not reached from here.
void CalculateInputs(RectTransform& rect, int axis) {
    GameObject& object = *rect.GetGameObject();
    if (!HasEnabled<LayoutGroup>(object)) return;
    for (const auto& child : object.Children())
        if (RectTransform* childRect = child->GetRectTransform(); childRect && child->ActiveInHierarchy())
            CalculateInputs(*childRect, axis);
    for (const auto& component : object.Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->IsActiveAndEnabled())
            Console::Guard([&] { group->CalculateLayoutInput(axis); });
}

void SetLayouts(RectTransform& rect, int axis) {
    GameObject& object = *rect.GetGameObject();
    if (!HasEnabled<ILayoutController>(object)) return;
    // Self controllers may change the object's own rectangle, which the others then fill.
    for (int selfFirst = 1; selfFirst >= 0; --selfFirst) {
        const WalkSnapshot snapshot(object.Components());
        for (const auto& component : snapshot) {
            auto* controller = dynamic_cast<ILayoutController*>(component.get());
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (controller && behaviour && behaviour->IsActiveAndEnabled() && controller->ControlsSelf() == (selfFirst == 1))
                Console::Guard([&] { controller->SetLayout(axis); });
        }
    }
    // Walked by index with the count read anew, so no iterator is held across the callbacks below.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.GetChild(i);
        if (RectTransform* childRect = child->GetRectTransform(); childRect && child->ActiveInHierarchy())
            SetLayouts(*childRect, axis);
    }
}

} // namespace

void MarkForRebuild(RectTransform& rect) {
    GameObject* object = rect.GetGameObject();
    if (!object || object->IsDestroyed()) return;
    RectTransform* root = &rect;
    // An item in a row inside a column marks the column, and a second item of that row finds it
    // already listed.
    for (GameObject* parent = object->Parent(); parent && parent->GetRectTransform() && HasEnabled<LayoutGroup>(*parent);
         parent = parent->Parent())
        root = parent->GetRectTransform();
    if (!HasEnabled<ILayoutController>(*root->GetGameObject())) return;
    auto& marked = Shared().marked;
    if (std::none_of(marked.begin(), marked.end(), [root](const Ref<RectTransform>& m) { return m.Refers(root); }))
        marked.emplace_back(root);
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
    if (!root.GetGameObject() || !root.GetGameObject()->ActiveInHierarchy()) return;
    // Width is laid out in full first, as a height may depend on it: a flexible grid counts its
    // rows from its width.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

void RebuildMarked() {
    auto& queues = Shared();
    queues.rebuilding.clear();
    queues.rebuilding.swap(queues.marked);
    for (std::size_t i = 0; i < queues.rebuilding.size(); ++i)
        if (RectTransform* root = queues.rebuilding[i].Get()) ForceRebuildLayoutImmediate(*root);
    queues.rebuilding.clear();
}

bool AnyMarked() { return !Shared().marked.empty(); }

} // namespace Engine::LayoutRebuilder
