#pragma once
// Short forms of numbers for costs: whole thousands cut off behind a suffix, never rounded.
#include <array>
#include <cstdint>
#include <string>

namespace Kestro::Skyrondel {

class NumberFormatter {
public:
    static constexpr std::array<const char*, 5> suffixes{"", "K", "M", "B", "T"};

    // Keeps at least ignoreDigits characters of the decimal text (its "-" counted) before
    // dropping groups of three digits: with ignoreDigits 2, 12345 is "12K" and 1234 stays.
    // ArgumentException for ignoreDigits below 1.
    static std::string FormatNumber(std::int32_t value, std::int32_t ignoreDigits);
    static std::string FormatCost(std::int32_t cost) { return FormatNumber(cost, 2); }
};

} // namespace Kestro::Skyrondel
