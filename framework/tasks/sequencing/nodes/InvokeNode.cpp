/*
 * Gives the node a text form: a fixed prefix and what ClassMethodName returns for its action.
 */
#include "framework/tasks/sequencing/nodes/InvokeNode.h"

#include "core/extensions/MethodExtension.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

std::string InvokeNode::ToString() const {
    return "InvokeNode: " + Utility::Extensions::MethodExtension::ClassMethodName(action);
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
