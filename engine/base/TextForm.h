#pragma once
// The invariant text form of values: booleans "True"/"False", floats in their shortest
// round-trip form, independent of the machine's locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

std::string ToText(bool value);
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(std::string_view value);
inline std::string ToText(const char* value) { return std::string(value); }
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(char value) { return std::string(1, value); }

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string ToText(T value) {
    return std::to_string(value);
}

// Parses a float in the invariant form ("1.5", "-2", "1E+20"); false when the whole text
// is not a number.
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

} // namespace Engine
