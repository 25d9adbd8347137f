#pragma once
// Every attached behaviour in creation order, which is the order of the per-frame
// callbacks, and the ones still waiting for Start. FixedUpdate, Update and LateUpdate each
// walk only the behaviours whose class overrides that callback (found when the behaviour is
// added), so behaviours without per-frame work cost nothing in those walks. Walks hold
// indices, never references into the lists, and visit the behaviours present when the walk
// began; removal during a walk leaves a gap that the end of the frame closes.
#include "engine/base/Console.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <vector>

namespace Engine {

class BehaviourRegistry {
public:
    // The lists a behaviour can be on; All holds every behaviour.
    enum class List : std::size_t { All, FixedUpdate, Update, LateUpdate };

    static void Add(Behaviour* behaviour);
    static void Remove(Behaviour* behaviour);

    // Start of each awake, active and enabled behaviour that has not started.
    static void RunStarts();
    // The per-frame callbacks on every started, active and enabled behaviour that has them;
    // exceptions are logged.
    static void RunFixedUpdate() { Run<&Behaviour::FixedUpdate>(Members(List::FixedUpdate)); }
    static void RunUpdate() { Run<&Behaviour::Update>(Members(List::Update)); }
    static void RunLateUpdate() { Run<&Behaviour::LateUpdate>(Members(List::LateUpdate)); }

    // Calls the callback on every awake behaviour whose object is active.
    template <class Callback>
    static void ForEachOnActiveObject(Callback callback) {
        auto& all = Members(List::All);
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
    // Behaviours on the list, gaps not counted.
    static std::size_t Count(List list = List::All);

private:
    static std::vector<Behaviour*>& Members(List list);

    template <void (Behaviour::*Callback)()>
    static void Run(std::vector<Behaviour*>& members) {
        const std::size_t count = members.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = members[i];
            if (!behaviour || !behaviour->started || !behaviour->IsActiveAndEnabled()) continue;
            try {
                (behaviour->*Callback)();
            } catch (...) {
                Console::ReportCurrentException();
            }
        }
    }
};

} // namespace Engine
