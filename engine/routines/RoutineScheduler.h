#pragma once
// Steps the started routines in the frame's phases. A routine's first step runs inside
// Start. Waits for the routine phase never resume in the frame they were yielded in;
// end-of-frame waits resume in this frame's end-of-frame phase (one yielded during that
// phase waits for the next); fixed-update waits after the next physics step. A nested
// routine is stepped at once and resumes its parent in the phase in which it ends. A step
// that throws is logged at severity Exception and ends its routine.
#include "engine/routines/RoutineState.h"

#include <cstddef>

namespace Engine {

class Behaviour;

class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour& host, std::shared_ptr<IRoutine> routine);
    static void Stop(Behaviour& host, const RoutineHandle& handle);
    // Ends every routine of the host without further steps; their frames are destroyed.
    static void DropAll(Behaviour& host);

    static void RunRoutinePhase();
    static void RunEndOfFramePhase();
    static void RunFixedUpdatePhase();

    static std::size_t RunningCount();

    // Removes an ended routine from its host's list (scheduler internals).
    static void DetachFromHost(RoutineState& state);
};

} // namespace Engine
