/*
 * Adds up running time in seconds: finished stretches sit in counted, and a stretch still running
 * is measured from startedAt at each reading. The stopwatches share one replaceable clock.
 */
#include "framework/timing/Stopwatch.h"

#include "engine/base/StaticReset.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Kestro::Skyrondel::Utility::Timing {
namespace {

Stopwatch::Clock& CurrentClock() {
    static Stopwatch::Clock clock;
    static bool registered = Engine::StaticReset::Register([] { clock = nullptr; });
    (void)registered;
    return clock;
}

} // namespace

void Stopwatch::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

double Stopwatch::Now() {
    const Clock& clock = CurrentClock();
    return clock ? clock() : Engine::Time::RealtimeExact();
}

void Stopwatch::Start() {
    // Starting again would move startedAt and lose the time since the first start.
    if (running) return;
    startedAt = Now();
    running = true;
}

void Stopwatch::Stop() {
    if (!running) return;
    counted += Now() - startedAt;
    running = false;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    const double seconds = counted + (running ? Now() - startedAt : 0.0);
    // 1.2349 seconds read as 1234; a negative total, possible after a change of clock, reads as 0.
    return seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds * 1000.0)) : 0;
}

} // namespace Kestro::Skyrondel::Utility::Timing
