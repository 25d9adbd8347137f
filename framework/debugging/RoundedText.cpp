/*
 * Formats a float with a fixed number of decimals, rounding halves away from zero on its seven
 * printed significant digits.
 */
#include "framework/debugging/RoundedText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Kestro::Skyrondel::Utility::Debugging {

std::string RoundedText(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value)); // [-]d.dddddde±XX
    std::string_view text(buffer);
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    // 16.66667 prints as 1.666667e+01, which gives the digits 1666667 and pointAt 2. With one
    // decimal three digits are kept, the next is 6, and the result is 16.7.
    std::string digits = std::string(1, text[0]) + std::string(text.substr(2, 6));
    int pointAt = std::atoi(text.data() + 9) + 1; // digits left of the decimal point
    // 0.05 has pointAt -1; two zeros in front give 005000000 with pointAt 1.
    if (pointAt < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - pointAt), '0');
        pointAt = 1;
    }
    const auto keep = static_cast<std::size_t>(pointAt + std::max(decimals, 0));
    // Guarantees that the digit deciding the rounding exists.
    if (digits.size() <= keep) digits.append(keep + 1 - digits.size(), '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        // All nines carried over: 99.96 with one decimal turns 999 into 1000 and moves the point,
        // giving 100.0.
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++pointAt;
        } else {
            ++digits[i - 1];
        }
    }
    std::size_t lead = 0;
    while (lead + 1 < static_cast<std::size_t>(pointAt) && digits[lead] == '0') ++lead;
    std::string result = digits.substr(lead, pointAt - lead);
    if (decimals > 0) result += "." + digits.substr(pointAt, decimals);
    // No minus on a zero result: -0.04 with one decimal is 0.0.
    if (negative && result.find_first_not_of("0.") != std::string::npos) result.insert(0, 1, '-');
    return result;
}

} // namespace Kestro::Skyrondel::Utility::Debugging
