#pragma once
// A routine handed to a task or to the task manager: a coroutine (taken over) or a routine
// object that others may share.
#include "engine/routines/IRoutine.h"
#include "engine/routines/Routine.h"

#include <concepts>
#include <memory>

namespace Kestro::Skyrondel::Utility::Tasks {

struct RoutineArgument {
    std::shared_ptr<Engine::IRoutine> routine;

    RoutineArgument(Engine::Routine coroutine) : routine(Engine::ShareRoutine(std::move(coroutine))) {}
    template <class T>
        requires std::derived_from<T, Engine::IRoutine>
    RoutineArgument(std::shared_ptr<T> shared) : routine(std::move(shared)) {}
};

} // namespace Kestro::Skyrondel::Utility::Tasks
