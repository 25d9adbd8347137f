#pragma once
// Steps the started routines in the frame's phases. A routine's first step runs inside
// Start. Waits for the routine phase never resume in the frame they were yielded in;
// end-of-frame waits resume in this frame's end-of-frame phase (one yielded during that
// phase waits for the next); fixed-update waits after the next physics step. A nested
// routine is stepped at once and resumes its parent in the phase in which it ends. A step
// that throws is logged at severity Exception and ends its routine. Waits and steps run
// game code that may start and stop routines: the walks hold indices and owning copies,
// never references into the lists, and visit what was there when the walk began.
#include "engine/routines/RoutineHost.h"
#include "engine/routines/RoutineState.h"

#include <cstddef>

namespace Engine {

class RoutineScheduler {
public:
    // Starts nothing, and logs why, when the host cannot start routines now.
    static RoutineHandle Start(RoutineHost& host, std::shared_ptr<IRoutine> routine);
    static void Stop(RoutineHost& host, const RoutineHandle& handle);
    // Ends every routine of the host without further steps; their frames are destroyed.
    static void DropAll(RoutineHost& host);
    static std::size_t CountOf(const RoutineHost& host);

    static void RunRoutinePhase();
    static void RunEndOfFramePhase();
    static void RunFixedUpdatePhase();

    static std::size_t RunningCount();
};

} // namespace Engine
