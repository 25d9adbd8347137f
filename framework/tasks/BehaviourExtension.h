#pragma once
// Delayed calls and task starters for any behaviour, which hosts the routine: a delayed call
// is dropped when its host is disabled, deactivated, destroyed or marked for destruction
// first. A call after 0 frames or fewer runs before InvokeDelayed returns.
#include "core/extensions/Delegate.h"
#include "framework/tasks/RoutineArgument.h"
#include "framework/tasks/Task.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Kestro::Skyrondel::Utility::Tasks {

class BehaviourExtension {
public:
    using Delegate = Kestro::Skyrondel::Extensions::Delegate;

    static void InvokeDelayed(Engine::Behaviour& host, Delegate action);
    static void InvokeDelayed(Engine::Behaviour& host, Delegate action, int frames);
    // After that much scaled game time.
    static void InvokeDelayed(Engine::Behaviour& host, Delegate action, float seconds);
    static Engine::Routine InvokeAfterFrames(Delegate action, int frames);
    static Engine::Routine InvokeAfterFrames(Delegate action, float seconds);

    static std::shared_ptr<Task> StartTask(Engine::Behaviour& caller, RoutineArgument routine);
    static std::shared_ptr<Task> StartSubTask(Engine::Behaviour& caller, RoutineArgument routine,
                                              std::shared_ptr<Task> parent);
    static void StartLightCoroutine(RoutineArgument routine);
};

} // namespace Kestro::Skyrondel::Utility::Tasks
