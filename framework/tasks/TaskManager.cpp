/*
 * Keeps one manager in a resettable slot and hands light routines to its list, which Update steps
 * and prunes as they end.
 */
#include "framework/tasks/TaskManager.h"

#include "framework/utility/HiddenPersistentInstance.h"
#include "engine/base/ResettableStatic.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::Utility::Tasks {
namespace {
Engine::Ref<TaskManager>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<TaskManager>> instance;
    return *instance;
}
} // namespace

TaskManager* TaskManager::Instance() { return HiddenPersistentInstance(Slot(), "TaskManager"); }

void TaskManager::LightCoroutine(RoutineArgument iterator) { Instance()->iterators.Add(std::move(iterator.routine)); }

void TaskManager::Update() {
    if (iterators.Count() == 0) return;
    // A routine that ends is removed during the walk, so the list type must tolerate that; a plain
    // vector's iterators would be invalidated here.
    for (const auto& iterator : iterators)
        if (!iterator->MoveNext()) iterators.Remove(iterator);
}

} // namespace Kestro::Skyrondel::Utility::Tasks
