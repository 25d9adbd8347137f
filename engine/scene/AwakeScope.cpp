/*
 * Counts the open scopes, which share one waiting list. Closing an inner scope only lowers the
 * count; the outermost one decides whether the list is run or dropped.
 */
#include "engine/scene/AwakeScope.h"

#include "engine/base/ResettableStatic.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine {
namespace {
struct Deferred {
    int openScopes = 0;
    std::vector<Ref<Behaviour>> waiting;
};

Deferred& State() {
    static ResettableStatic<Deferred> deferred;
    return *deferred;
}
} // namespace

AwakeScope::AwakeScope() { ++State().openScopes; }

AwakeScope::~AwakeScope() {
    if (released) return;
    auto& state = State();
    if (state.openScopes > 0 && --state.openScopes == 0) state.waiting.clear();
}

void AwakeScope::Release() {
    if (released) return;
    released = true;
    auto& state = State();
    if (state.openScopes == 0 || --state.openScopes > 0) return;
    // Moved out before the walk, because an Awake may open a scope of its own and defer behaviours
    // into the shared list.
    auto waiting = std::move(state.waiting);
    state.waiting.clear();
    for (auto& ref : waiting) {
        // Behaviours of inactive objects wait for their first activation.
        Behaviour* behaviour = ref.Get();
        if (behaviour && behaviour->GetGameObject() && behaviour->GetGameObject()->ActiveInHierarchy())
            behaviour->RunAwake();
        // Looked up again, since Awake may have destroyed the behaviour; OnEnable follows
        // directly, before the next behaviour's Awake.
        if (Behaviour* behaviour = ref.Get()) behaviour->RefreshEnabledState();
    }
}

bool AwakeScope::IsOpen() { return State().openScopes > 0; }

void AwakeScope::Defer(Behaviour* behaviour) { State().waiting.emplace_back(behaviour); }

} // namespace Engine
