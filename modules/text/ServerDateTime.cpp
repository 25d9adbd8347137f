/*
 * Turns a date-time text into whole seconds since 1970 UTC in a single left-to-right pass. Parse()
 * moves one position through the text with Digits() and Expect(), gathers the numbers in a Fields
 * value and has IsRealDate() check it before any conversion. A text without a zone goes through
 * LocalSeconds(), which depends on the machine's time zone; one with a zone goes through
 * UtcSeconds() less the ZoneOffset().
 */
#include "modules/text/ServerDateTime.h"

#include <cctype>
#include <chrono>
#include <ctime>

namespace Kestro::Modules::Text {
namespace {

// Reads exactly `count` digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Moved only on success, so a failed read leaves the position where it was.
    at += count;
    return value;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

struct Fields {
    int year, month, day, hour, minute, second;
};

bool IsRealDate(const Fields& f) {
    using namespace std::chrono;
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not. Digits()
    // yields no negative numbers, so the unsigned casts lose nothing.
    year_month_day date{year(f.year), month(static_cast<unsigned>(f.month)), day(static_cast<unsigned>(f.day))};
    return f.year >= 1 && date.ok() && f.hour < 24 && f.minute < 60 && f.second < 60;
}

std::int64_t UtcSeconds(const Fields& f) {
    using namespace std::chrono;
    sys_days days{year(f.year) / month(static_cast<unsigned>(f.month)) / day(static_cast<unsigned>(f.day))};
    // 1970-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000. The LL factors keep the sum in 64 bits.
    return days.time_since_epoch().count() * 86400LL + f.hour * 3600LL + f.minute * 60LL + f.second;
}

std::optional<std::int64_t> LocalSeconds(const Fields& f) {
    std::tm parts{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    parts.tm_year = f.year - 1900;
    parts.tm_mon = f.month - 1;
    parts.tm_mday = f.day;
    parts.tm_hour = f.hour;
    parts.tm_min = f.minute;
    parts.tm_sec = f.second;
    // A negative value makes mktime work out itself whether daylight saving time applies on that
    // date.
    parts.tm_isdst = -1;
    // -1 is also the second before 1970 in UTC: a failure is told by mktime leaving the
    // weekday it always fills in when it succeeds.
    parts.tm_wday = -1;
    std::time_t time = std::mktime(&parts);
    if (time == static_cast<std::time_t>(-1) && parts.tm_wday == -1) return std::nullopt;
    return static_cast<std::int64_t>(time);
}

// The zone's offset east of UTC in seconds; `at` is on its first character.
std::optional<std::int64_t> ZoneOffset(std::string_view text, std::size_t& at) {
    if (Expect(text, at, 'Z')) return 0;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    int sign = text[at++] == '-' ? -1 : 1;
    auto hours = Digits(text, at, 2);
    if (!hours || *hours > 23) return std::nullopt;
    int minutes = 0;
    if (at < text.size()) {
        // The result is ignored because the colon is optional: "+0530" and "+05:30" read alike.
        // Once anything follows the hours, two minute digits are required.
        Expect(text, at, ':');
        auto read = Digits(text, at, 2);
        if (!read || *read > 59) return std::nullopt;
        minutes = *read;
    }
    // "-05:30" gives -1 * (18000 + 1800) = -19800.
    return sign * (*hours * 3600LL + minutes * 60LL);
}

} // namespace

std::optional<std::int64_t> ServerDateTime::Parse(std::string_view text, ShortForms shortForms) {
    const bool takesShort = shortForms == ShortForms::Accepted;
    std::size_t at = 0;
    auto year = Digits(text, at, 4);
    if (!year || !Expect(text, at, '-')) return std::nullopt;
    auto month = Digits(text, at, 2);
    if (!month || !Expect(text, at, '-')) return std::nullopt;
    auto day = Digits(text, at, 2);
    if (!day) return std::nullopt;
    if (takesShort && at == text.size()) { // a date alone is its local midnight
        const Fields midnight{*year, *month, *day, 0, 0, 0};
        if (!IsRealDate(midnight)) return std::nullopt;
        return LocalSeconds(midnight);
    }
    if (at >= text.size() || (text[at] != ' ' && text[at] != 'T')) return std::nullopt;
    // Remembered because only the 'T' form may carry a zone; after a space, anything left over is
    // refused below.
    const bool iso = text[at++] == 'T';
    auto hour = Digits(text, at, 2);
    if (!hour || !Expect(text, at, ':')) return std::nullopt;
    auto minute = Digits(text, at, 2);
    if (!minute) return std::nullopt;
    int second = 0;
    if (Expect(text, at, ':')) {
        auto read = Digits(text, at, 2);
        if (!read) return std::nullopt;
        second = *read;
        if (Expect(text, at, '.')) {
            std::size_t fractionStart = at;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
            // A point needs at least one digit after it; the digits themselves are skipped, not
            // rounded.
            if (at == fractionStart) return std::nullopt;
        }
    } else if (!takesShort) {
        return std::nullopt;
    }
    const Fields f{*year, *month, *day, *hour, *minute, second};
    if (!IsRealDate(f)) return std::nullopt;
    if (at == text.size()) return LocalSeconds(f);
    if (!iso) return std::nullopt;
    auto offset = ZoneOffset(text, at);
    if (!offset || at != text.size()) return std::nullopt;
    // An offset east of UTC is ahead of it, hence the subtraction: 02:00:00+02:00 is 7200 - 7200,
    // midnight UTC.
    return UtcSeconds(f) - *offset;
}

} // namespace Kestro::Modules::Text
