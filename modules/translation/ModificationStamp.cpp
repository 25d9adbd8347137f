#include "modules/translation/ModificationStamp.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <limits>

namespace Kestro::Modules::Translation {

namespace {

// Reads exactly `digits` digits at `pos` and moves past them.
bool ReadNumber(std::string_view text, std::size_t& pos, int digits, int& value) {
    if (pos + digits > text.size()) return false;
    auto [end, error] = std::from_chars(text.data() + pos, text.data() + pos + digits, value);
    if (error != std::errc() || end != text.data() + pos + digits) return false;
    pos += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

std::int32_t ModificationStamp::FromVersions(const std::vector<TranslationVersion>& versions,
                                             std::string_view version, std::int32_t current) {
    for (const auto& record : versions)
        if (record.version == version && record.active)
            current = Parse(record.last_translation_modification.date).value_or(Unreadable);
    return current;
}

std::optional<std::int32_t> ModificationStamp::Parse(std::string_view date) {
    while (!date.empty() && std::isspace(static_cast<unsigned char>(date.front()))) date.remove_prefix(1);
    while (!date.empty() && std::isspace(static_cast<unsigned char>(date.back()))) date.remove_suffix(1);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(date, pos, 4, year) || !Expect(date, pos, '-') || !ReadNumber(date, pos, 2, month) ||
        !Expect(date, pos, '-') || !ReadNumber(date, pos, 2, day))
        return std::nullopt;
    if (pos < date.size()) {
        if (date[pos] != ' ' && date[pos] != 'T') return std::nullopt;
        ++pos;
        if (!ReadNumber(date, pos, 2, hour) || !Expect(date, pos, ':') || !ReadNumber(date, pos, 2, minute))
            return std::nullopt;
        if (Expect(date, pos, ':') && !ReadNumber(date, pos, 2, second)) return std::nullopt;
        if (Expect(date, pos, '.')) {
            const std::size_t start = pos;
            while (pos < date.size() && std::isdigit(static_cast<unsigned char>(date[pos]))) ++pos;
            if (pos == start) return std::nullopt;
        }
        if (pos != date.size()) return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // the device's rules decide
    const std::time_t utc = std::mktime(&local);
    if (utc == static_cast<std::time_t>(-1) && !(local.tm_year == 69 && local.tm_mon == 11 && local.tm_mday == 31))
        return std::nullopt;
    // mktime rolls 31 February into March; such a date is no date.
    if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
    const auto seconds = static_cast<long long>(utc);
    return static_cast<std::int32_t>(std::clamp<long long>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

} // namespace Kestro::Modules::Translation
