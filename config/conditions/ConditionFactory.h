#pragma once
// Parses one condition: a constant (any "true" or "false" in the text) or a comparison of a
// variable with a literal, in either order.
#include <memory>
#include <string_view>

#include "config/conditions/Comparison.h"
#include "config/conditions/Condition.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

class ConditionFactory {
public:
    ConditionFactory() = delete;

    static constexpr std::string_view CONDITION_PATTERN =
        R"(^(?'left'\w+)\s*(?'comp'>=|<=|==|<|>)\s*(?'right'\S+)$)";
    static constexpr std::string_view SIMPLE_CONDITION_PATTERN = CONDITION_PATTERN;
    static constexpr std::string_view CONST_CONDITION_PATTERN = "(true|false)"; // searched anywhere

    // Fails with "Failed to parse condition <text>" when the trimmed text is neither.
    static std::shared_ptr<const Condition> ParseCondition(std::string_view conditionString);
    // "<" Lesser, "==" Equal, ">=" Greater and Equal, ...
    static Comparison ParseComparison(std::string_view s);
    static bool MatchesCondition(std::string_view s);
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
