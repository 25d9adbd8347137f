#pragma once
// The device's local date and time, as the notification service counts fire times. Tests
// set it; otherwise it reads the system clock in the machine's time zone.
#include <chrono>
#include <optional>
#include <string>

namespace Platform {

using LocalTime = std::chrono::local_seconds;

class LocalClock {
public:
    static LocalTime Now();
    // A fixed time for tests; nullopt goes back to the system clock.
    static void Set(std::optional<LocalTime> now);
    // "MM/dd/yyyy HH:mm:ss".
    static std::string Format(LocalTime time);
};

} // namespace Platform
