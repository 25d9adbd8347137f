/*
 * Hooks a shared click flag to the button at construction; the listener captures the flag, not the
 * node.
 */
#include "framework/tasks/sequencing/nodes/AwaitClickNode.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

AwaitClickNode::AwaitClickNode(ClickSource source) : button(std::move(source)) {
    listener = button.AddListener([clicked = buttonClicked] { *clicked = true; });
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
