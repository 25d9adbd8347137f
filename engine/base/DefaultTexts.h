#pragma once
// The texts of failures raised without a message of their own, one per kind, so every
// layer words them alike.
#include <string>
#include <string_view>

namespace Engine::DefaultTexts {

inline constexpr std::string_view Failure = "Exception of type 'Exception' was thrown.";
inline constexpr std::string_view NullReference = "Object reference not set to an instance of an object.";

inline std::string ArgumentOutOfRange(std::string_view parameter) {
    return "Specified argument was out of the range of valid values. (Parameter '" + std::string(parameter) + "')";
}

// The same, carrying the value that was refused.
inline std::string ArgumentOutOfRange(std::string_view parameter, std::string_view actualValue) {
    return ArgumentOutOfRange(parameter) + "\nActual value was " + std::string(actualValue) + ".";
}

} // namespace Engine::DefaultTexts
