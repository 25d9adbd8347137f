#pragma once
// A condition that always gives the same answer.
#include "config/conditions/Condition.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

class ConstCondition : public Condition {
public:
    ConstCondition(bool value) : value(value) {} // a boolean converts implicitly

    bool Evaluate(IInstructionValueProvider&) const override { return value; }
    std::string ToString() const override { return value ? "True" : "False"; }

private:
    bool value;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
