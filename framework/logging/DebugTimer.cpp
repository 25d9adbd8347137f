/*
 * Measures time from construction to Stop, or to the present while still running, and prints it
 * through a caller's format.
 */
#include "framework/logging/DebugTimer.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"

#include <fmt/format.h>

namespace Kestro::Skyrondel::Utility::Logging {

DebugTimer::DebugTimer() : started(Clock::now()) {}

void DebugTimer::LogMillisecondsFormat(const std::string& format) const {
    std::string line;
    try {
        // The format is known only at run time, so its errors surface here as exceptions; literal
        // braces in it must be doubled.
        line = fmt::format(fmt::runtime(format), ElapsedMilliseconds());
    } catch (const fmt::format_error&) {
        throw Engine::FormatException("Input string was not in a correct format.");
    }
    Engine::Console::Print(Engine::ConsoleSeverity::Info, line);
}

void DebugTimer::LogMilliseconds() const { LogMillisecondsFormat("Elapsed {0}ms"); }

void DebugTimer::Stop() {
    // A second Stop keeps the first end time.
    if (!stopped) stopped = Clock::now();
}

std::int64_t DebugTimer::ElapsedMilliseconds() const {
    auto end = stopped.value_or(Clock::now());
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - started).count();
}

} // namespace Kestro::Skyrondel::Utility::Logging
