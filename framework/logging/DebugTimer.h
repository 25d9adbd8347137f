#pragma once
// A stopwatch that writes its elapsed whole milliseconds straight to the engine console
// (not through Log).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Kestro::Skyrondel::Utility::Logging {

class DebugTimer {
public:
    using Clock = std::chrono::steady_clock;
    static_assert(std::ratio_less_equal_v<Clock::period, std::micro>, "DebugTimer needs a high-resolution clock");

    DebugTimer();

    // The format's {0} is the elapsed whole milliseconds (cut, not rounded); a bad format
    // throws FormatException.
    void LogMillisecondsFormat(const std::string& format) const;
    void LogMilliseconds() const;
    // Stops the stopwatch; the elapsed time stays readable.
    void Stop();
    void Dispose() { Stop(); }
    std::int64_t ElapsedMilliseconds() const;

private:
    Clock::time_point started;
    std::optional<Clock::time_point> stopped;
};

} // namespace Kestro::Skyrondel::Utility::Logging
