/*
 * Turns floats and doubles into text and back without consulting the locale. Writing takes the
 * shortest scientific digits from to_chars, splits them into sign, digits and exponent, and lays
 * them out again as plain or E notation. Parsing accepts the names that writing gives to NaN and
 * the infinities, then leaves ordinary numbers to from_chars.
 */
#include "engine/base/TextForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace Engine {
namespace {

// Shortest round-trip digits, laid out like the invariant general format: plain notation
// for decimal exponents from -5 up to (but not including) `maxPlainExponent`, otherwise
// "d.dddE+XX".
template <class F>
std::string ShortestText(F value, int maxPlainExponent) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, end); // like "-1.2345e+05"
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    auto ePos = sci.find('e');
    // atoi reads the signed exponent after the 'e'. With the point dropped, digits holds only
    // significant figures: 123.45 gives exponent 2 and digits "12345".
    int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits = sci.substr(0, ePos);
    if (digits.size() > 1) digits.erase(1, 1); // drop the point

    std::string out = negative ? "-" : "";
    // For a float the upper limit is 7, so 1000000 stays plain and 10000000 becomes "1E+07".
    if (exponent >= maxPlainExponent || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    if (exponent < 0) {
        out += "0.";
        // The exponent counts one more than the zeros needed after the point: 0.00012 has exponent
        // -4, so three zeros go before "12".
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
        // Whole numbers are padded up to the units place: 1500 has digits "15" and exponent 3, so
        // two zeros follow.
        out += digits + std::string(static_cast<size_t>(exponent + 1) - digits.size(), '0');
    } else {
        const auto point = static_cast<size_t>(exponent) + 1;
        out.append(digits, 0, point).append(".").append(digits, point);
    }
    return out;
}

template <class F>
bool TryParse(std::string_view text, F& result) {
    if (text.empty()) return false;
    std::string_view body = text;
    // from_chars accepts no leading plus, so it is taken off first.
    if (body.front() == '+') body.remove_prefix(1);
    if (body == "NaN") { result = std::numeric_limits<F>::quiet_NaN(); return true; }
    if (body == "Infinity") { result = std::numeric_limits<F>::infinity(); return true; }
    if (body == "-Infinity") { result = -std::numeric_limits<F>::infinity(); return true; }
    F value{};
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // Parsing must use up the whole text, so "1.5x" fails, as does a number out of range; result
    // then keeps its old value.
    if (ec != std::errc() || ptr != body.data() + body.size()) return false;
    result = value;
    return true;
}

} // namespace

std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(float value) { return ShortestText(value, 7); }
std::string ToText(double value) { return ShortestText(value, 15); }
std::string ToText(std::string_view value) { return std::string(value); }

bool TryParseFloat(std::string_view text, float& result) { return TryParse(text, result); }
bool TryParseDouble(std::string_view text, double& result) { return TryParse(text, result); }

} // namespace Engine
