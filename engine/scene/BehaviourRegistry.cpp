#include "engine/scene/BehaviourRegistry.h"

#include "engine/base/ResettableStatic.h"
#include "engine/scene/Ref.h"

#include <array>

namespace Engine {
namespace {
constexpr std::size_t ListCount = 4;
constexpr std::size_t NotListed = static_cast<std::size_t>(-1);

struct Registry {
    std::array<std::vector<Behaviour*>, ListCount> lists;
    std::vector<Ref<Behaviour>> waitingForStart;
    bool hasGaps = false;
};

Registry& State() {
    // Never destroyed: behaviours may outlive static destruction order.
    static ResettableStatic<Registry> registry;
    return *registry;
}

// Whether the behaviour's class overrides the callback: the function that a call through
// the behaviour reaches differs from Behaviour's own. Without the compiler's means to tell,
// every behaviour is walked.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
template <void (Behaviour::*Callback)()>
bool Overrides(Behaviour& behaviour) {
    using Function = void (*)(Behaviour*);
    static Behaviour& plain = *new Behaviour;
    return reinterpret_cast<Function>(behaviour.*Callback) != reinterpret_cast<Function>(plain.*Callback);
}
#pragma GCC diagnostic pop
#else
template <void (Behaviour::*Callback)()>
bool Overrides(Behaviour&) {
    return true;
}
#endif

void Join(Registry& registry, BehaviourRegistry::List list, Behaviour* behaviour, std::size_t& index) {
    auto& members = registry.lists[static_cast<std::size_t>(list)];
    index = members.size();
    members.push_back(behaviour);
}
} // namespace

std::vector<Behaviour*>& BehaviourRegistry::Members(List list) { return State().lists[static_cast<std::size_t>(list)]; }

void BehaviourRegistry::Add(Behaviour* behaviour) {
    auto& state = State();
    auto& index = behaviour->registryIndex;
    index.fill(NotListed);
    Join(state, List::All, behaviour, index[static_cast<std::size_t>(List::All)]);
    if (Overrides<&Behaviour::FixedUpdate>(*behaviour))
        Join(state, List::FixedUpdate, behaviour, index[static_cast<std::size_t>(List::FixedUpdate)]);
    if (Overrides<&Behaviour::Update>(*behaviour))
        Join(state, List::Update, behaviour, index[static_cast<std::size_t>(List::Update)]);
    if (Overrides<&Behaviour::LateUpdate>(*behaviour))
        Join(state, List::LateUpdate, behaviour, index[static_cast<std::size_t>(List::LateUpdate)]);
    state.waitingForStart.emplace_back(behaviour);
}

void BehaviourRegistry::Remove(Behaviour* behaviour) {
    auto& state = State();
    for (std::size_t list = 0; list < ListCount; ++list) {
        auto& members = state.lists[list];
        std::size_t& index = behaviour->registryIndex[list];
        if (index < members.size() && members[index] == behaviour) {
            members[index] = nullptr;
            state.hasGaps = true;
        }
        index = NotListed;
    }
}

void BehaviourRegistry::RunStarts() {
    auto& state = State();
    auto& waiting = state.waitingForStart;
    // Those still waiting move down over the gaps in place, so a frame in which nothing
    // starts touches no heap. Behaviours added by a Start are appended and visited in the
    // same walk; the kept part lies below the walk, so the walk never sees it twice.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        Behaviour* behaviour = waiting[i].Get();
        if (!behaviour || behaviour->started) continue;
        if (behaviour->awoken && behaviour->IsActiveAndEnabled()) {
            behaviour->RunStart();
            continue;
        }
        if (kept != i) waiting[kept] = waiting[i];
        ++kept;
    }
    waiting.resize(kept);
}

void BehaviourRegistry::Compact() {
    auto& state = State();
    if (!state.hasGaps) return;
    for (std::size_t list = 0; list < ListCount; ++list) {
        auto& members = state.lists[list];
        std::size_t kept = 0;
        for (Behaviour* behaviour : members) {
            if (!behaviour) continue;
            behaviour->registryIndex[list] = kept;
            members[kept++] = behaviour;
        }
        members.resize(kept);
    }
    state.hasGaps = false;
}

std::size_t BehaviourRegistry::Count(List list) {
    std::size_t count = 0;
    for (Behaviour* behaviour : Members(list)) count += behaviour != nullptr;
    return count;
}

} // namespace Engine
