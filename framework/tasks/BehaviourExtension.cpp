/*
 * Runs an action later by wrapping it in a routine on the host, and forwards task starts to Task
 * and TaskManager. The routines take the action by value, so it lives in the coroutine until it is
 * called or the routine is dropped.
 */
#include "framework/tasks/BehaviourExtension.h"

#include "framework/tasks/TaskManager.h"

namespace Kestro::Skyrondel::Utility::Tasks {

void BehaviourExtension::InvokeDelayed(Engine::Behaviour& host, Delegate action) {
    // The literal must stay an int: 1.0f would pick the overload that waits in seconds.
    InvokeDelayed(host, std::move(action), 1);
}

void BehaviourExtension::InvokeDelayed(Engine::Behaviour& host, Delegate action, int frames) {
    host.StartRoutine(InvokeAfterFrames(std::move(action), frames));
}

void BehaviourExtension::InvokeDelayed(Engine::Behaviour& host, Delegate action, float seconds) {
    host.StartRoutine(InvokeAfterFrames(std::move(action), seconds));
}

Engine::Routine BehaviourExtension::InvokeAfterFrames(Delegate action, int frames) {
    // With frames 2 the routine yields twice and calls the action on its third step; with 0 or a
    // negative count the loop is skipped.
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    action();
}

Engine::Routine BehaviourExtension::InvokeAfterFrames(Delegate action, float seconds) {
    co_yield Engine::WaitForSeconds{seconds};
    action();
}

std::shared_ptr<Task> BehaviourExtension::StartTask(Engine::Behaviour& caller, RoutineArgument routine) {
    return Task::Start(std::move(routine), &caller);
}

std::shared_ptr<Task> BehaviourExtension::StartSubTask(Engine::Behaviour& caller, RoutineArgument routine,
                                                       std::shared_ptr<Task> parent) {
    return Task::Start(std::move(routine), &caller, std::move(parent));
}

void BehaviourExtension::StartLightCoroutine(RoutineArgument routine) { TaskManager::LightCoroutine(std::move(routine)); }

} // namespace Kestro::Skyrondel::Utility::Tasks
