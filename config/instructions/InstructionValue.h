#pragma once
// A literal or variable value of the instruction language, keeping its exact kind: a 32-bit
// integer never reads as a float, nor a one-character text as a character.
#include <cstdint>
#include <string>
#include <variant>

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

// std::monostate is "no value" (a blank literal).
using InstructionValue = std::variant<std::monostate, bool, std::int32_t, float, char16_t, std::string>;

// The kind of a parsed literal; Object is the general kind of "no value".
enum class InstructionValueType { Object, Boolean, Int32, Single, Char, String };

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
