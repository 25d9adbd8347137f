#pragma once
// A routine as the host steps it: one step at a time, each leaving a value that says when
// to resume. Routine (a coroutine) implements it; hand-made step objects may too.
#include "engine/routines/YieldInstruction.h"

namespace Engine {

class IRoutine {
public:
    virtual ~IRoutine() = default;
    // Runs one step; false when the routine has ended.
    virtual bool MoveNext() = 0;
    // What the last step yielded.
    virtual const YieldValue& Current() const = 0;
    virtual void Reset() = 0;
};

} // namespace Engine
