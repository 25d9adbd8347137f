#pragma once
// One variable compared with one literal, e.g. levels_finished >= 10. Only the variable's
// name is kept: its value is read at each evaluation.
#include <string>

#include "config/conditions/Comparison.h"
#include "config/conditions/Condition.h"
#include "config/instructions/InstructionValue.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

class SimpleCondition : public Condition {
public:
    SimpleCondition(std::string variable, Conditions::Comparison comparison, InstructionValue targetValue);

    const std::string& Variable() const { return variable; }
    Conditions::Comparison Comparison() const { return comparison; }
    const InstructionValue& TargetValue() const { return targetValue; }

    // Fails with MissingMemberException "Conversion from A to B does not exist" when the
    // variable's kind differs from the target's, and "A and B aren't comparable" for kinds
    // without an order.
    bool Evaluate(IInstructionValueProvider& values) const override;
    // The name, the comparison signs and the target, without blanks: levels_finished>=10.
    std::string ToString() const override;

private:
    InstructionValue ReadBack(const InstructionValue& value) const;

    std::string variable;
    Conditions::Comparison comparison;
    InstructionValue targetValue;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
