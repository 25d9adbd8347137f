#pragma once
// Several conditions joined by Or, And or Xor. No parser makes one; code builds it.
#include <memory>
#include <vector>

#include "config/conditions/BoolCombination.h"
#include "config/conditions/Condition.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

class ConditionCombination : public Condition {
public:
    ConditionCombination(std::vector<std::shared_ptr<const Condition>> subConditions, BoolCombination combination);

    // Or and And stop at the first sub-condition that decides; Xor evaluates all.
    bool Evaluate(IInstructionValueProvider& values) const override;
    std::string ToString() const override;

private:
    std::vector<std::shared_ptr<const Condition>> subConditions;
    BoolCombination combination;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
