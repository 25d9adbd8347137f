/*
 * Turns text into a 32-bit integer, telling text that is no number from a number that does not
 * fit. Parse does all the work and reports an outcome; one public function reduces that to true or
 * false, the other turns each failure into its own exception.
 */
#include "core/utility/IntegerText.h"

#include "engine/base/Exceptions.h"

#include <cctype>
#include <limits>

namespace Kestro::Skyrondel::Utility {
namespace {

enum class Outcome { Ok, NotANumber, TooLarge };

// The result is written only on Ok, so a failed parse leaves the caller's value as it was.
Outcome Parse(std::string_view text, std::int32_t& result) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty text, blanks alone and a lone sign.
    if (text.empty()) return Outcome::NotANumber;
    std::int64_t value = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9') return Outcome::NotANumber;
        // Adding stops once the value passes 2147483648, so 64 bits never overflow, but the scan
        // goes on: a long run of digits ending in a letter is still NotANumber, not TooLarge.
        if (!tooLarge) value = value * 10 + (c - '0');
        // The extra 1 lets -2147483648 through; the same digits without the minus are caught by
        // the range check below.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) tooLarge = true;
    }
    if (negative) value = -value;
    if (tooLarge || value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return Outcome::TooLarge;
    result = static_cast<std::int32_t>(value);
    return Outcome::Ok;
}

} // namespace

bool TryParseInt32(std::string_view text, std::int32_t& result) { return Parse(text, result) == Outcome::Ok; }

std::int32_t ParseInt32(std::string_view text) {
    std::int32_t result = 0;
    switch (Parse(text, result)) {
    case Outcome::Ok: return result;
    case Outcome::NotANumber: throw Engine::FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    case Outcome::TooLarge: throw Engine::OverflowException("Value was either too large or too small for an Int32.");
    }
    return result;
}

} // namespace Kestro::Skyrondel::Utility
