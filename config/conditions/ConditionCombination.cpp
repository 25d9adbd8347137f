/*
 * Reduces a list of sub-conditions to one truth value, asking them in list order against the same
 * value source. The stored combination selects the rule on each call, and no result is kept
 * between calls.
 */
#include "config/conditions/ConditionCombination.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

ConditionCombination::ConditionCombination(std::vector<std::shared_ptr<const Condition>> subConditions,
                                           BoolCombination combination)
    : subConditions(std::move(subConditions)), combination(combination) {}

// An empty list gives false for Or and Xor, but true for And.
bool ConditionCombination::Evaluate(IInstructionValueProvider& values) const {
    switch (combination) {
    case BoolCombination::Or:
        for (const auto& condition : subConditions)
            if (condition->Evaluate(values)) return true;
        return false;
    case BoolCombination::And:
        for (const auto& condition : subConditions)
            if (!condition->Evaluate(values)) return false;
        return true;
    case BoolCombination::Xor: {
        // Xor over several conditions is parity: one or three true give true, two give false.
        bool odd = false;
        for (const auto& condition : subConditions)
            if (condition->Evaluate(values)) odd = !odd;
        return odd;
    }
    }
    // Reached only when the field holds a number outside the enumerators, such as one cast from an
    // int.
    throw Engine::ArgumentOutOfRangeException("combination");
}

std::string ConditionCombination::ToString() const {
    return "Kestro.Skyrondel.Utility.ConfigInstructions.Conditions.ConditionCombination";
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
