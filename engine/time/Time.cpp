/*
 * Advances game time, real time and fixed-step time from each frame's delta, all held in one
 * shared state. A frame starts with BeginFrame; BeginFixedStepIfDue is then called until it
 * returns false, with EndFixedStep after each true.
 */
#include "engine/time/Time.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {
namespace {
struct Clocks {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 1.0f / 60;
    float timeScale = 1;
    double gameTime = 0;
    double realtime = 0;
    double levelStart = 0;
    // Game time already covered by fixed steps; it trails gameTime and catches up one step at a
    // time.
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    bool wallClock = false;
    std::chrono::steady_clock::time_point wallStart;
    double wallBase = 0; // real time when the wall clock took over
};

Clocks& State() {
    static ResettableStatic<Clocks> clocks;
    return *clocks;
}
} // namespace

float Time::DeltaTime() {
    auto& c = State();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // A step of 0 would never move fixedTime forward, so steps could stay due without end.
    if (!(seconds > 0) || !std::isfinite(seconds))
        throw ArgumentOutOfRangeException("The fixed delta time must be a positive number of seconds.");
    State().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    // Zero is allowed and stops game time while real time goes on.
    if (!(scale >= 0) || !std::isfinite(scale))
        throw ArgumentOutOfRangeException("The time scale must be a finite number of at least 0.");
    State().timeScale = scale;
}
float Time::TimeSinceLevelLoad() {
    auto& c = State();
    // Subtracted as doubles before narrowing, so a short level time stays precise late in a long
    // run.
    return static_cast<float>(c.gameTime - c.levelStart);
}
float Time::RealtimeSinceStartup() { return static_cast<float>(State().realtime); }
float Time::GameTime() { return static_cast<float>(State().gameTime); }
std::int64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedStep() { return State().inFixedStep; }
double Time::GameTimeExact() { return State().gameTime; }
double Time::RealtimeExact() { return State().realtime; }

void Time::BeginFrame(float unscaledDelta) {
    auto& c = State();
    // A negative or non-finite delta counts as 0, so no clock runs backwards or turns into NaN.
    float delta = std::isfinite(unscaledDelta) ? std::max(unscaledDelta, 0.0f) : 0.0f;
    if (c.wallClock)
        c.realtime = c.wallBase + std::chrono::duration<double>(std::chrono::steady_clock::now() - c.wallStart).count();
    else
        c.realtime += delta;
    // The cap comes before the scale: a 0.5 s pause at scale 2 adds 0.2 s of game time, while real
    // time gets the full 0.5 s.
    c.unscaledDeltaTime = std::min(delta, MaximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.gameTime += c.deltaTime;
    ++c.frameCount;
}

bool Time::BeginFixedStepIfDue() {
    auto& c = State();
    // A little slack keeps float deltas that add up to a step from missing it.
    if (c.fixedTime + c.fixedDeltaTime > c.gameTime + 1e-7) return false;
    // What is left over carries to later frames: a first frame of 0.04 s with steps of 1/60 s runs
    // two, and the third waits until game time reaches 0.05.
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() { State().inFixedStep = false; }

void Time::UseWallClock(bool on) {
    auto& c = State();
    if (on == c.wallClock) return;
    c.wallClock = on;
    // Starting from the current real time keeps the clock from jumping at the switch.
    c.wallBase = c.realtime;
    c.wallStart = std::chrono::steady_clock::now();
}

void Time::RestartLevelClock() { State().levelStart = State().gameTime; }

// Settings go back too: time scale 1, a fixed delta of 1/60 and the wall clock off.
void Time::Reset() { State() = Clocks{}; }

} // namespace Engine
