#pragma once
// The literal parser shared by the game variables' defaults and the conditions and
// assignments: a text becomes a typed value by the first pattern it matches.
#include <array>
#include <memory>
#include <string_view>

#include "config/instructions/Instruction.h"
#include "config/instructions/InstructionValue.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

struct TypePattern {
    InstructionValueType Type;
    std::string_view Pattern; // PCRE2, Unicode digit class
};

class InstructionFactory {
public:
    InstructionFactory() = delete;

    // Tried in this order: the first match decides the kind.
    static constexpr std::array<TypePattern, 5> TYPE_PATTERNS = {{
        {InstructionValueType::Boolean, R"(^(true|false)$)"},
        {InstructionValueType::Int32, R"(^[+-]?\d+$)"},
        {InstructionValueType::Single, R"(^[+-]?\d*[\.,]\d*$)"},
        {InstructionValueType::Char, R"(^'.*')"},
        {InstructionValueType::String, R"(^.*$)"},
    }};

    // A blank text gives no value and the Object kind. Otherwise the trimmed text is
    // converted to the kind of its first matching pattern; a failing conversion throws
    // FormatException or OverflowException, and a text no pattern matches (one with a line
    // break) throws FormatException "Could not parse '<text>'".
    static void ParseToValue(std::string_view s, InstructionValue& value, InstructionValueType& type);

    // An operation when the trimmed text has the operation's form (tried first, so a==5
    // without blanks is an assignment), else a condition; fails with "Failed to parse
    // condition <text>" when it is neither.
    static std::shared_ptr<const Instruction> ParseString(std::string_view s);
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
