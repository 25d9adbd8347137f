#pragma once
// A named clock with its own time scale that calls scheduled actions once their delay has
// run down. Timers are registered by name for the rest of the run and are stepped once per
// frame, in creation order, in the frame's timer phase (after the routines). A relative timer's scale is
// multiplied by the engine's time scale; an absolute one ignores it. A scheduled action that
// throws is logged and dropped, and the timer goes on with the rest.
#include "core/extensions/Delegate.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::Utility::Timing {

class Timer {
public:
    using Delegate = Kestro::Skyrondel::Extensions::Delegate;

    class Callback {
    public:
        Callback(Delegate action, float delay) : action(std::move(action)), delay(delay), remaining(delay) {}
        void CountDown(float time) { remaining -= time; }
        bool Expired() const { return remaining <= 0; }
        void Invoke() const {
            if (action) action();
        }
        void Reset() { remaining = delay; }
        float Remaining() const { return remaining; }
        // "Callback <description> in <remaining>s".
        std::string ToString() const;

    private:
        Delegate action;
        float delay;
        float remaining;
    };

    // Registers a new timer; ArgumentException when the name is taken.
    static Timer& Create(const std::string& name, bool isAbsolute);
    // The registered timer, or a new relative one.
    static Timer& GetOrCreateTimer(const std::string& name);
    static Timer* GetTimer(const std::string& name);

    const std::string& Name() const { return name; }
    float TimeScale() const;
    void SetTimeScale(float value) { timeScale = value; }
    float DeltaTime() const;
    float FixedDeltaTime() const;
    float Scale(float value) const { return value * TimeScale(); }

    void Schedule(Delegate callback, float seconds);
    void Schedule(Delegate callback, std::chrono::duration<double> delay);
    // Every `seconds` of this timer's time, the first time after `seconds` (or
    // `initialDelay`). An interval of 0 or less throws ArgumentOutOfRangeException.
    void Repeat(Delegate callback, float seconds);
    void Repeat(Delegate callback, float seconds, float initialDelay);
    // The action Repeat schedules: calls the callback, then schedules itself again.
    Delegate ScheduleRepeating(Delegate callback, float seconds);

    // The frame step: counts every callback down by this frame's delta and runs the expired
    // ones; a callback that one of them schedules is reached (and counted down) by the same walk.
    void Update();
    std::size_t PendingCount() const { return callbacks.size(); }
    // "<name> scale:<TimeScale>(Absolute|Relative)".
    std::string ToString() const;

private:
    Timer(std::string name, bool isAbsolute) : name(std::move(name)), isAbsolute(isAbsolute) {}

    std::string name;
    bool isAbsolute;
    std::vector<Callback> callbacks;
    float timeScale = 1;
};

} // namespace Kestro::Skyrondel::Utility::Timing
