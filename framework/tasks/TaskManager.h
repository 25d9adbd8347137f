#pragma once
// The default host of tasks, on a hidden object named "TaskManager" that survives scene
// loads, made on first use (again after its object was destroyed). It also steps light
// routines: exactly one step per frame each, whatever they yield, until they end.
#include "core/collections/DualList.h"
#include "framework/tasks/RoutineArgument.h"
#include "engine/routines/IRoutine.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Kestro::Skyrondel::Utility::Tasks {

class TaskManager : public Engine::Behaviour {
public:
    static TaskManager* Instance();
    // Stepped from the next frame on.
    static void LightCoroutine(RoutineArgument iterator);

    // Routines added during the walk are first stepped in the next frame. A step that throws
    // ends this frame's walk (closed all the same) and the failure goes on to the engine.
    void Update() override;
    int LightRoutineCount() const { return iterators.Count(); }

private:
    Collections::DualList<std::shared_ptr<Engine::IRoutine>> iterators;
};

} // namespace Kestro::Skyrondel::Utility::Tasks
