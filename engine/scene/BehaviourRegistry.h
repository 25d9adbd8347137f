#pragma once
// Every attached behaviour in creation order, which is the order of the per-frame
// callbacks, and the ones still waiting for Start. Walks visit the behaviours present when
// the walk began; removal during a walk leaves a gap that the end of the frame closes.
#include "engine/base/Console.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <vector>

namespace Engine {

class BehaviourRegistry {
public:
    static void Add(Behaviour* behaviour);
    static void Remove(Behaviour* behaviour);

    // Start of each awake, active and enabled behaviour that has not started.
    static void RunStarts();

    // Calls Callback on every started, active and enabled behaviour; exceptions are logged.
    template <void (Behaviour::*Callback)()>
    static void Run() {
        auto& all = List();
        const std::size_t count = all.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = all[i];
            if (!behaviour || !behaviour->started || !behaviour->IsActiveAndEnabled()) continue;
            try {
                (behaviour->*Callback)();
            } catch (...) {
                Console::ReportCurrentException();
            }
        }
    }

    // Calls the callback on every awake behaviour whose object is active.
    template <class Callback>
    static void ForEachOnActiveObject(Callback callback) {
        auto& all = List();
        const std::size_t count = all.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = all[i];
            if (!behaviour || !behaviour->awoken || !behaviour->GetGameObject() ||
                !behaviour->GetGameObject()->ActiveInHierarchy())
                continue;
            Console::Guard([&] { callback(*behaviour); });
        }
    }

    // Closes the gaps left by removals.
    static void Compact();
    static std::size_t Count();

private:
    static std::vector<Behaviour*>& List();
};

} // namespace Engine
