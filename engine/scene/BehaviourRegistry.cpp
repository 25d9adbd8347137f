#include "engine/scene/BehaviourRegistry.h"

#include "engine/base/ResettableStatic.h"
#include "engine/scene/Ref.h"

namespace Engine {
namespace {
struct Registry {
    std::vector<Behaviour*> all;
    std::vector<Ref<Behaviour>> waitingForStart;
    bool hasGaps = false;
};

Registry& State() {
    static ResettableStatic<Registry> registry;
    return *registry;
}
} // namespace

std::vector<Behaviour*>& BehaviourRegistry::List() { return State().all; }

void BehaviourRegistry::Add(Behaviour* behaviour) {
    auto& state = State();
    behaviour->registryIndex = state.all.size();
    state.all.push_back(behaviour);
    state.waitingForStart.emplace_back(behaviour);
}

void BehaviourRegistry::Remove(Behaviour* behaviour) {
    auto& state = State();
    std::size_t index = behaviour->registryIndex;
    if (index < state.all.size() && state.all[index] == behaviour) {
        state.all[index] = nullptr;
        state.hasGaps = true;
    }
}

void BehaviourRegistry::RunStarts() {
    auto& state = State();
    if (state.waitingForStart.empty()) return;
    std::vector<Ref<Behaviour>> stillWaiting;
    // Behaviours added by a Start are appended and visited in the same walk.
    for (std::size_t i = 0; i < state.waitingForStart.size(); ++i) {
        Behaviour* behaviour = state.waitingForStart[i].Get();
        if (!behaviour || behaviour->started) continue;
        if (behaviour->awoken && behaviour->IsActiveAndEnabled()) behaviour->RunStart();
        else stillWaiting.push_back(state.waitingForStart[i]);
    }
    state.waitingForStart = std::move(stillWaiting);
}

void BehaviourRegistry::Compact() {
    auto& state = State();
    if (!state.hasGaps) return;
    std::size_t kept = 0;
    for (Behaviour* behaviour : state.all) {
        if (!behaviour) continue;
        behaviour->registryIndex = kept;
        state.all[kept++] = behaviour;
    }
    state.all.resize(kept);
    state.hasGaps = false;
}

std::size_t BehaviourRegistry::Count() {
    std::size_t count = 0;
    for (Behaviour* behaviour : State().all) count += behaviour != nullptr;
    return count;
}

} // namespace Engine
