/*
 * Triggers layout work for components gathered once from an object tree. Awake fills two lists
 * grouped by depth; the late step runs the check that validationMode selects and, on a change,
 * marks everything for the next layout phase. The delayed overloads start routines that end in the
 * same marking call, while the immediate variant rebuilds on the spot. Marking, rebuilding and
 * enabling all read the lists through Living, so updateChildren takes effect at the time of the
 * call and needs no new collection.
 */
#include "framework/ui/LayoutUpdater.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <string>

ENGINE_REFLECT(Kestro::Skyrondel::Utility::UI::LayoutUpdater::ValidationMode,
               "Kestro.Skyrondel.Utility.UI.LayoutUpdater+ValidationMode", Engine::ModuleNames::Framework) {
    using Mode = Kestro::Skyrondel::Utility::UI::LayoutUpdater::ValidationMode;
    type.Value("ValidateByCount", Mode::ValidateByCount)
        .Value("ValidateByReference", Mode::ValidateByReference)
        .Value("ValidateByCall", Mode::ValidateByCall)
        .Value("ValidateByTransformChange", Mode::ValidateByTransformChange);
}

ENGINE_REFLECT(Kestro::Skyrondel::Utility::UI::LayoutUpdater, "Kestro.Skyrondel.Utility.UI.LayoutUpdater",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::UI::LayoutUpdater;
    type.Base<Engine::Behaviour>()
        .Field("validationMode", &LayoutUpdater::validationMode)
        .Field("updateChildren", &LayoutUpdater::updateChildren);
}

namespace Kestro::Skyrondel::Utility::UI {
namespace {

// The first T of each object, grouped by the object's depth below the root (inactive
// objects included); a depth without one keeps an empty group when a deeper one has one.
template <class T>
void CollectNested(const Engine::GameObject& object, std::size_t depth, std::vector<std::vector<Engine::Ref<T>>>& groups) {
    if (T* component = object.GetComponent<T>()) {
        // Groups are created only when a component turns up: with a single T on a grandchild,
        // depth is 2 and the list grows to three groups, the first two empty.
        if (groups.size() <= depth) groups.resize(depth + 1);
        groups[depth].emplace_back(component);
    }
    for (const auto& child : object.Children()) CollectNested(*child, depth + 1, groups);
}

// The living components, depth 0 first; only depth 0 without all depths.
template <class T>
std::vector<T*> Living(const std::vector<std::vector<Engine::Ref<T>>>& groups, bool allDepths) {
    std::vector<T*> found;
    // The min yields 0 for an empty list, so the loop does not index a depth 0 that was never
    // created.
    const std::size_t depths = allDepths ? groups.size() : std::min<std::size_t>(groups.size(), 1);
    for (std::size_t depth = 0; depth < depths; ++depth)
        for (const auto& component : groups[depth])
            if (T* living = component.Get()) found.push_back(living);
    return found;
}

// An object without a rect transform is passed over silently, here and in Rebuild.
void Mark(Engine::Component& component) {
    if (Engine::RectTransform* rect = component.GetGameObject()->GetRectTransform()) Engine::LayoutRebuilder::MarkForRebuild(*rect);
}

void Rebuild(Engine::Component& component) {
    if (Engine::RectTransform* rect = component.GetGameObject()->GetRectTransform())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// The updater is taken by value, so the coroutine frame keeps its own Ref across the waits and
// does not depend on the caller's.
Engine::Routine UpdateAfterFrames(Engine::Ref<LayoutUpdater> updater, int frames) {
    for (int i = 0; i < frames; ++i) co_yield Engine::WaitForEndOfFrame{};
    updater->ForceLayoutUpdate();
}

Engine::Routine UpdateAfterSeconds(Engine::Ref<LayoutUpdater> updater, float seconds) {
    co_yield Engine::WaitForSeconds{seconds};
    updater->ForceLayoutUpdate();
}

} // namespace

void LayoutUpdater::Awake() {
    Behaviour::Awake();
    layouts.clear();
    sizeFitter.clear();
    CollectNested(*GetGameObject(), 0, layouts);
    CollectNested(*GetGameObject(), 0, sizeFitter);
}

void LayoutUpdater::LateUpdate() {
    switch (validationMode) {
    case ValidationMode::ValidateByCount:
        if (ValidateCount()) ForceLayoutUpdate();
        return;
    case ValidationMode::ValidateByReference:
        if (ValidateReference()) ForceLayoutUpdate();
        return;
    // The late step does nothing in this mode; updates are left to callers of the Force methods.
    case ValidationMode::ValidateByCall: return;
    case ValidationMode::ValidateByTransformChange:
        if (childrenTransformChanged) {
            // Lowered before the update, so a child change reported while the marking runs stays
            // noted for the next late step.
            childrenTransformChanged = false;
            ForceLayoutUpdate();
        }
        return;
    }
    throw Engine::Exception("Unknown ValidationMode: " + std::to_string(static_cast<std::int32_t>(validationMode)));
}

// Recorded in every mode but consumed only by ValidateByTransformChange, so switching to that mode
// later can cause an update for a change that happened long before.
void LayoutUpdater::OnTransformChildrenChanged() { childrenTransformChanged = true; }

void LayoutUpdater::ForceLayoutUpdate() {
    for (auto* fitter : GetContentSizeFitters()) Mark(*fitter);
    for (auto* group : GetLayoutGroups()) Mark(*group);
}

// The argument's type picks the unit: ForceLayoutUpdate(2) waits for two frame ends,
// ForceLayoutUpdate(2.0f) for two seconds, and a double is ambiguous and does not compile. Each
// call starts its own routine, so repeated calls are not merged.
void LayoutUpdater::ForceLayoutUpdate(int frameDelay) { StartRoutine(UpdateAfterFrames(this, frameDelay)); }

void LayoutUpdater::ForceLayoutUpdate(float secondsDelay) { StartRoutine(UpdateAfterSeconds(this, secondsDelay)); }

void LayoutUpdater::ForceLayoutUpdateImmediate() {
    for (auto* fitter : GetContentSizeFitters()) Rebuild(*fitter);
    for (auto* group : GetLayoutGroups()) Rebuild(*group);
}

void LayoutUpdater::SetEnableAllLayouts(bool state) {
    for (auto* group : GetLayoutGroups()) group->SetEnabled(state);
    for (auto* fitter : GetContentSizeFitters()) fitter->SetEnabled(state);
    SetEnabled(state);
}

std::vector<Engine::LayoutGroup*> LayoutUpdater::GetLayoutGroups() const { return Living(layouts, updateChildren); }

std::vector<Engine::ContentSizeFitter*> LayoutUpdater::GetContentSizeFitters() const {
    return Living(sizeFitter, updateChildren);
}

// The stored count starts at 0, so an object with 3 children reports a change on the first call
// and one without children does not. Swapping one child for another between two calls leaves the
// count at 3 and reports nothing.
bool LayoutUpdater::ValidateCount() {
    const auto current = static_cast<std::int32_t>(GetGameObject()->ChildCount());
    if (current == childCount) return false;
    childCount = current;
    return true;
}

// Compares as sets: with equal sizes, each stored transform must still be alive and occur in the
// current list, so reordering alone is no change. The first call reports a change because nothing
// was stored yet. The nested search grows with the square of the tree: 100 unchanged transforms in
// the same order cost 5,050 comparisons per call, and in this mode the late step makes that call.
bool LayoutUpdater::ValidateReference() {
    std::vector<Engine::Ref<Engine::Transform>> current;
    for (auto* transform : GetGameObject()->GetComponentsInChildren<Engine::Transform>(false)) current.emplace_back(transform);
    const bool unchanged = hasChildren && children.size() == current.size() &&
                           std::all_of(children.begin(), children.end(), [&current](const Engine::Ref<Engine::Transform>& seen) {
                               return seen && std::find(current.begin(), current.end(), seen) != current.end();
                           });
    if (unchanged) return false;
    children = std::move(current);
    hasChildren = true;
    return true;
}

} // namespace Kestro::Skyrondel::Utility::UI
