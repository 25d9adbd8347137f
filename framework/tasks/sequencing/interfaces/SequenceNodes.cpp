/*
 * Walks the owned nodes depth first on an explicit stack, releasing each node's own resources
 * before asking what it owns.
 */
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"

#include <algorithm>
#include <unordered_set>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces {

void ISequenceNode::Dispose() {
    std::vector<ISequenceNode*> pending{this};
    std::unordered_set<ISequenceNode*> disposed;
    std::vector<ISequenceNode*> owned;
    while (!pending.empty()) {
        ISequenceNode* node = pending.back();
        pending.pop_back();
        // Null comes from an unset NextNode, which OwnedNodes pushes as it is; a failed insert
        // means the node was already reached through a loop or another owner.
        if (!node || !disposed.insert(node).second) continue;
        node->ReleaseOwn();
        owned.clear();
        node->OwnedNodes(owned);
        // Reversed onto the stack so the first owned node is disposed first.
        pending.insert(pending.end(), owned.rbegin(), owned.rend());
    }
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces
