/*
 * Picks the version to use by turning each dotted version into one integer and comparing those.
 * The game's own version gives an upper limit, and the heaviest candidate at or below it wins.
 * Text that is not made of integers throws FormatException, and a weight beyond 64 bits throws
 * OverflowException, so one bad candidate ends the whole choice.
 */
#include "modules/configModule/server/VersionChoice.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Exceptions.h"

namespace Kestro::Modules::ConfigModule::Server {
namespace {

// The result has at least one part: an empty text gives one empty part, and "1..2" gives "1", ""
// and "2".
std::vector<std::string_view> Parts(std::string_view version) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

template <class Integer>
Integer ReadInteger(std::string_view part, std::string_view version) {
    Integer value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Comparing `end` rejects trailing text such as "3a", which from_chars would otherwise read as
    // 3.
    if (part.empty() || error != std::errc() || end != part.data() + part.size())
        throw Engine::FormatException("The version \"" + std::string(version) + "\" has a part that is not an integer.");
    return value;
}

[[noreturn]] void ThrowOverflow(std::string_view version) {
    throw Engine::OverflowException("The version \"" + std::string(version) + "\" weighs more than 64 bits hold.");
}

std::int64_t PlaceValue(std::size_t place, std::string_view version) {
    float value = std::pow(1000.0f, static_cast<float>(place));
    // The limit is 2^63. Place 6 (about 10^18) fits and place 7 (10^21) does not; the negated test
    // also catches infinity.
    if (!(value < 9223372036854775808.0f)) ThrowOverflow(version);
    return static_cast<std::int64_t>(value);
}

} // namespace

// Each part counts 1000 times the one after it: "1.2.3" weighs 1 * 1000000 + 2 * 1000 + 3 =
// 1002003. Weights compare sensibly only between versions with the same number of parts.
std::int64_t VersionChoice::GetVersionWeight(std::string_view version) {
    const auto parts = Parts(version);
    std::int64_t weight = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::int64_t part = ReadInteger<std::int64_t>(parts[i], version);
        std::int64_t term = 0;
        if (__builtin_mul_overflow(part, PlaceValue(parts.size() - 1 - i, version), &term) ||
            __builtin_add_overflow(weight, term, &weight))
            ThrowOverflow(version);
    }
    return weight;
}

// Short versions are padded to three parts first: "1.2" becomes "1.2.000", weighs 1002000 and
// gives the limit 1002999.
std::int64_t VersionChoice::GetNextWeight(std::string_view gameConfigVersion) {
    std::string padded(gameConfigVersion);
    while (Parts(padded).size() < 3) padded += ".000";
    std::int64_t limit = 0;
    if (__builtin_add_overflow(GetVersionWeight(padded), 999, &limit)) ThrowOverflow(gameConfigVersion);
    return limit;
}

std::optional<VersionMeta> VersionChoice::GetLatestVersion(const std::vector<VersionMeta>& metas,
    std::string_view gameConfigVersion, bool developMode) {
    const std::int64_t limit = GetNextWeight(gameConfigVersion);
    const VersionMeta* taken = nullptr;
    std::int64_t takenWeight = 0;
    for (const auto& meta : metas) {
        // Inactive versions are skipped before their text is read, so outside develop mode a
        // malformed one does not throw.
        if (!developMode && !meta.active) continue;
        std::int64_t weight = GetVersionWeight(meta.version);
        // The strict comparison keeps the first of equal weights and, starting from 0, passes over
        // a version that weighs 0 or less.
        if (weight > takenWeight && weight <= limit) {
            taken = &meta;
            takenWeight = weight;
        }
    }
    if (!taken) return std::nullopt;
    return *taken;
}

// Takes the last part, whatever the count: "1.2.3" gives 3 and "1.2" gives 2.
std::int32_t VersionChoice::GetMinor(std::string_view version) {
    return ReadInteger<std::int32_t>(Parts(version).back(), version);
}

} // namespace Kestro::Modules::ConfigModule::Server
