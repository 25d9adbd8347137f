/*
 * Keeps the timers in one registry, by name for lookup and in creation order for stepping.
 * Creating a timer attaches the shared frame step, which calls Update on each of them; Update
 * counts the callbacks down by the scaled frame time, then runs and removes the expired ones.
 * Repetition needs no extra state in the timer, because the repeating callable schedules a copy of
 * itself after each call.
 */
#include "framework/timing/Timer.h"

#include "core/extensions/MethodExtension.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/TextForm.h"
#include "engine/runtime/FrameService.h"
#include "engine/time/Time.h"

#include <map>

namespace Kestro::Skyrondel::Utility::Timing {
namespace {
// Both members own the same timers, so Create has to fill the two together.
struct Registry {
    std::map<std::string, std::shared_ptr<Timer>> byName;
    std::vector<std::shared_ptr<Timer>> inCreationOrder;
};

Registry& State() {
    static Engine::ResettableStatic<Registry> registry;
    return *registry;
}

std::map<std::string, std::shared_ptr<Timer>>& Timers() { return State().byName; }

// The frame's timer step: every timer, in creation order, including those created during it.
struct TimerStep final : Engine::FrameService {
    void RunFrame() override {
        auto& timers = State().inCreationOrder;
        // Goes by index and reads the size anew each time, because a timer created in a callback
        // can move the vector's storage.
        for (std::size_t i = 0; i < timers.size(); ++i) {
            std::shared_ptr<Timer> timer = timers[i]; // a callback may create timers or reset them
            timer->Update();
        }
    }
};
TimerStep timerStep;

// Calls the callback, then schedules a copy of itself again.
struct Repeating {
    // Not an owning pointer: the timer's list holds this callable, so owning the timer would form
    // a cycle.
    Timer* timer;
    Timer::Delegate callback;
    float seconds;
    void operator()() const {
        // When the callback throws, the line after it is not reached and the repetition ends.
        if (callback) callback();
        timer->Schedule(Timer::Delegate(*this), seconds);
    }
};

void RequirePositiveInterval(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0))
        throw Engine::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'seconds')");
}
} // namespace

std::string Timer::Callback::ToString() const {
    return "Callback " + Utility::Extensions::MethodExtension::ClassMethodName(action) + " in " +
           Engine::ToText(remaining) + "s";
}

Timer& Timer::Create(const std::string& name, bool isAbsolute) {
    auto& timers = Timers();
    if (timers.contains(name))
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " + name);
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Timer> timer(new Timer(name, isAbsolute));
    timers.emplace(name, timer);
    State().inCreationOrder.push_back(timer);
    Engine::FrameServices::Attach(Engine::FrameSlot::Timers, timerStep);
    return *timer;
}

Timer& Timer::GetOrCreateTimer(const std::string& name) {
    // A timer found by name is returned as it is, even when it is absolute.
    if (Timer* timer = GetTimer(name)) return *timer;
    return Create(name, false);
}

Timer* Timer::GetTimer(const std::string& name) {
    auto& timers = Timers();
    auto found = timers.find(name);
    return found == timers.end() ? nullptr : found->second.get();
}

// With a timer scale of 2 and an engine scale of 0.5, a relative timer runs at 1 and an absolute
// one at 2.
float Timer::TimeScale() const { return isAbsolute ? timeScale : timeScale * Engine::Time::TimeScale(); }

// Starts from the unscaled delta because TimeScale already brings in the engine's scale, which
// would otherwise count twice.
float Timer::DeltaTime() const { return Engine::Time::UnscaledDeltaTime() * TimeScale(); }

float Timer::FixedDeltaTime() const { return Engine::Time::FixedDeltaTime() * TimeScale(); }

void Timer::Schedule(Delegate callback, float seconds) { callbacks.emplace_back(std::move(callback), seconds); }

void Timer::Schedule(Delegate callback, std::chrono::duration<double> delay) {
    Schedule(std::move(callback), static_cast<float>(delay.count()));
}

void Timer::Repeat(Delegate callback, float seconds) { Repeat(std::move(callback), seconds, seconds); }

void Timer::Repeat(Delegate callback, float seconds, float initialDelay) {
    // Only the interval is checked, and before anything is scheduled; an initial delay of 0 is
    // accepted.
    Schedule(ScheduleRepeating(std::move(callback), seconds), initialDelay);
}

Timer::Delegate Timer::ScheduleRepeating(Delegate callback, float seconds) {
    RequirePositiveInterval(seconds);
    return Delegate(Repeating{this, std::move(callback), seconds});
}

void Timer::Update() {
    const float delta = DeltaTime();
    // The walk reaches the callbacks present when it began and those they schedule; what a
    // callback scheduled during the walk schedules waits for the next frame, so an interval
    // shorter than the frame cannot keep the walk going for ever.
    std::size_t limit = callbacks.size();
    // Set once the walk has taken in the callbacks added during its first part. A lone repeat of
    // 0.1 s in a frame of 0.25 s runs, its copy is counted down to -0.15 and runs too, and the
    // next copy waits for the following frame.
    bool extended = false;
    for (std::size_t i = 0;; ++i) {
        if (i >= limit) {
            if (extended) break;
            extended = true;
            limit = callbacks.size();
            if (i >= limit) break;
        }
        callbacks[i].CountDown(delta);
        if (!callbacks[i].Expired()) continue;
        // Copied: the action may schedule more, which moves the list.
        const Callback due = callbacks[i];
        try {
            due.Invoke();
        } catch (...) {
            Engine::Console::ReportCurrentException();
        }
        // Schedule only appends, so the callback that just ran is still at i.
        callbacks.erase(callbacks.begin() + static_cast<std::ptrdiff_t>(i));
        // At index 0 this wraps around, which is defined for unsigned values, and the loop's
        // increment brings it back to 0.
        --i;
        --limit;
    }
}

std::string Timer::ToString() const {
    return name + " scale:" + Engine::ToText(TimeScale()) + (isAbsolute ? "(Absolute)" : "(Relative)");
}

} // namespace Kestro::Skyrondel::Utility::Timing
