/*
 * Gives the node a text form: a fixed prefix and what ClassMethodName returns for its condition.
 */
#include "framework/tasks/sequencing/nodes/AwaitNode.h"

#include "core/extensions/MethodExtension.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

std::string AwaitNode::ToString() const {
    return "AwaitNode: " + Utility::Extensions::MethodExtension::ClassMethodName(func);
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
