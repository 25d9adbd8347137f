#pragma once
// A stopwatch over the engine's real-time clock (unscaled, so it runs on while the time
// scale is 0): start and stop add up running time, elapsed time reads in whole milliseconds,
// truncated. Tests replace the clock with SetClock.
#include <cstdint>
#include <functional>

namespace Kestro::Skyrondel::Utility::Timing {

class Stopwatch {
public:
    // Seconds on some fixed origin.
    using Clock = std::function<double()>;
    // Null restores the engine's real-time clock; the per-test reset does too.
    static void SetClock(Clock clock);

    // Starts or resumes; no effect while running.
    void Start();
    // Pauses, keeping the time counted so far; no effect while stopped.
    void Stop();
    bool IsRunning() const { return running; }
    std::int64_t ElapsedMilliseconds() const;

private:
    static double Now();

    double counted = 0;
    double startedAt = 0;
    bool running = false;
};

} // namespace Kestro::Skyrondel::Utility::Timing
