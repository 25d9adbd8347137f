#pragma once
// What a routine step yields, and so when the host resumes it (see RoutineScheduler):
// nothing or WaitForNextFrame: the next frame's routine phase; WaitForSeconds: scaled time,
// never while the time scale is 0; WaitForSecondsRealtime: unscaled time; WaitForEndOfFrame:
// this frame's end-of-frame phase; WaitForFixedUpdate: after the next physics step;
// WaitUntil, WaitWhile and custom waits: polled once per routine phase from the next one;
// a routine: stepped at once as a nested routine; a handle: until that routine has ended.
#include <cstddef>
#include <functional>
#include <memory>
#include <variant>

namespace Engine {

class IRoutine;
class RoutineState;

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// A wait of the caller's own: the routine resumes in the first routine phase in which
// KeepWaiting() is false.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

// A started routine, as StartRoutine returns it. Empty when nothing was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return state; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.state.owner_before(b.state) && !b.state.owner_before(a.state);
    }

private:
    std::weak_ptr<RoutineState> state;
};

using YieldValue = std::variant<std::nullptr_t, WaitForNextFrame, WaitForEndOfFrame, WaitForFixedUpdate, WaitForSeconds,
                                WaitForSecondsRealtime, WaitUntil, WaitWhile, std::shared_ptr<CustomYieldInstruction>,
                                std::shared_ptr<IRoutine>, RoutineHandle>;

} // namespace Engine
