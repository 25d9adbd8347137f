#pragma once
// Holds the walk until its button is clicked. It listens from its construction until it is
// disposed; reaching it clears a click that came earlier.
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"
#include "framework/tasks/sequencing/nodes/ClickSource.h"

#include <memory>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

class AwaitClickNode : public Interfaces::IInvokeNode, public Interfaces::IContinueNode, public Interfaces::IWaitingNode {
public:
    explicit AwaitClickNode(ClickSource button);
    void Invoke() override { *buttonClicked = false; }
    bool CanContinue() override { return *buttonClicked; }
    void OnClick() { *buttonClicked = true; }
    std::string ToString() const override { return "AwaitClickNode: " + button.Name(); }

protected:
    void ReleaseOwn() override { button.RemoveListener(listener); }

private:
    ClickSource button;
    // Shared with the listener, which must not keep the node alive.
    std::shared_ptr<bool> buttonClicked = std::make_shared<bool>(false);
    Engine::EventToken listener = 0;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
