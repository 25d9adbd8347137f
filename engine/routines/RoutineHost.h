#pragma once
// What the scheduler needs of the owner of routines (a behaviour). A host's routines, and
// so its delayed calls and tasks, end without a further step when the host is disabled,
// when its object becomes inactive in the hierarchy, and when it is destroyed or marked for
// destruction (Destroy acts on them at once, not at the end of the frame). Enabling the
// host again does not restart them. The scheduler keeps the routine lists by host.
#include <string>

namespace Engine {

class RoutineHost {
public:
    // Whether a routine may start on this host now.
    virtual bool CanStartRoutines() const = 0;
    // The name that the refusal to start a routine shows.
    virtual std::string RoutineHostName() const = 0;

protected:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = default;
    RoutineHost& operator=(const RoutineHost&) = default;
    ~RoutineHost() = default;
};

} // namespace Engine
