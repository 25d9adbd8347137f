#pragma once
// One started routine as the scheduler keeps it: its host, the stack of nested routines
// (the innermost on top) and what the top one waits for. Records and their stacks live in the
// recycling pool.
#include "engine/base/RecyclingPool.h"
#include "engine/routines/IRoutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class RoutineHost;

enum class RoutineWait { NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Custom, Handle };

class RoutineState {
public:
    RoutineHost* host = nullptr;
    std::vector<std::shared_ptr<IRoutine>, RecyclingPool::Allocator<std::shared_ptr<IRoutine>>> stack;
    RoutineWait wait = RoutineWait::NextFrame;
    double resumeAt = 0;
    std::function<bool()> predicate;
    std::shared_ptr<CustomYieldInstruction> custom;
    std::weak_ptr<RoutineState> awaited;
    std::int64_t yieldFrame = 0;
    bool ended = false;
};

} // namespace Engine
