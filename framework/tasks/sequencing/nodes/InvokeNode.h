#pragma once
// Calls its action when the walk reaches it; the walk goes on one frame later.
#include "core/extensions/Delegate.h"
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

class InvokeNode : public Interfaces::IContinueNode, public Interfaces::IInvokeNode {
public:
    explicit InvokeNode(Kestro::Skyrondel::Extensions::Delegate action) : action(std::move(action)) {}
    void Invoke() override { action(); }
    std::string ToString() const override;

private:
    Kestro::Skyrondel::Extensions::Delegate action;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
