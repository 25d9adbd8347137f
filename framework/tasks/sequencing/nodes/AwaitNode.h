#pragma once
// Holds the walk until its condition is true; polled first in the step that reaches it.
#include "core/extensions/Func.h"
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

class AwaitNode : public Interfaces::IContinueNode, public Interfaces::IWaitingNode {
public:
    explicit AwaitNode(Kestro::Skyrondel::Extensions::Func<bool> func) : func(std::move(func)) {}
    bool CanContinue() override { return func(); }
    std::string ToString() const override;

private:
    Kestro::Skyrondel::Extensions::Func<bool> func;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
