/*
 * Gives the local wall-clock time as a zone-less count of seconds and formats it; a time fixed
 * with Set does not advance between calls to Now.
 */
#include "platform/notifications/LocalClock.h"

#include "engine/base/ResettableStatic.h"

#include <fmt/format.h>

#include <ctime>

namespace Platform {

namespace {

std::optional<LocalTime>& Fixed() {
    static Engine::ResettableStatic<std::optional<LocalTime>> fixed;
    return *fixed;
}

} // namespace

LocalTime LocalClock::Now() {
    if (Fixed()) return *Fixed();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 arrives as tm_year 124,
    // tm_mon 2 and tm_mday 5.
    const local_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                         std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

void LocalClock::Set(std::optional<LocalTime> now) { Fixed() = now; }

std::string LocalClock::Format(LocalTime time) {
    using namespace std::chrono;
    // floor rounds down even for times before 1970, which keeps the time of day non-negative.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

} // namespace Platform
