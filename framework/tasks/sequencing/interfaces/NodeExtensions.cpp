/*
 * Wraps plain ingredients, such as an action, a routine, a task or a condition, in new nodes and
 * passes them to the StartWith and ContinueWith templates of the header, which do the linking. The
 * node comes back with its own type, so the next call can chain from it. Queue links nodes that
 * already exist, and ContinueWithParallel first gives each root a sub-sequence of its own.
 */
#include "framework/tasks/sequencing/interfaces/NodeExtensions.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces {

using namespace Nodes;

std::shared_ptr<InvokeNode> NodeExtensions::StartWith(const std::shared_ptr<TaskSequence>& seq, Delegate action) {
    // The new node's pointer matches the template overload exactly, so this call links the node
    // instead of calling this function again.
    return StartWith(seq, std::make_shared<InvokeNode>(std::move(action)));
}

std::shared_ptr<TaskNode> NodeExtensions::StartWith(const std::shared_ptr<TaskSequence>& seq, RoutineArgument routine) {
    return StartWith(seq, std::make_shared<TaskNode>(std::move(routine)));
}

std::shared_ptr<TaskNode> NodeExtensions::StartWith(const std::shared_ptr<TaskSequence>& seq, std::shared_ptr<Task> task) {
    return StartWith(seq, std::make_shared<TaskNode>(std::move(task)));
}

std::shared_ptr<InvokeNode> NodeExtensions::ContinueWith(const ContinuePtr& node, Delegate action) {
    return ContinueWith(node, std::make_shared<InvokeNode>(std::move(action)));
}

std::shared_ptr<TaskNode> NodeExtensions::ContinueWith(const ContinuePtr& node, RoutineArgument routine) {
    return ContinueWith(node, std::make_shared<TaskNode>(std::move(routine)));
}

std::shared_ptr<TaskNode> NodeExtensions::ContinueWith(const ContinuePtr& node, std::shared_ptr<Task> task) {
    return ContinueWith(node, std::make_shared<TaskNode>(std::move(task)));
}

std::shared_ptr<ParallelNode> NodeExtensions::ContinueWithParallel(const ContinuePtr& node, std::vector<NodePtr> nodes) {
    return ContinueWithParallel(node, -1, std::move(nodes));
}

std::shared_ptr<ParallelNode> NodeExtensions::ContinueWithParallel(const ContinuePtr& node, int awaitCount,
                                                                   std::vector<NodePtr> nodes) {
    auto parallel = std::make_shared<ParallelNode>(awaitCount);
    // All sub-sequences are added before the node is linked, since Add throws once the node has
    // been invoked.
    for (auto& root : nodes) parallel->Add(std::make_shared<TaskSequence>(std::move(root)));
    // The parallel node itself is linked and returned, so whatever is chained to the result comes
    // after the wait, not inside a sub-sequence.
    return ContinueWith(node, parallel);
}

// With A as the node and B, C given, A links to B, B to C, and C is returned. C keeps any link it
// already had. Entries must not be null, because each one becomes the node that the next is linked
// to.
NodeExtensions::ContinuePtr NodeExtensions::Queue(const ContinuePtr& node, std::vector<ContinuePtr> nodes) {
    ContinuePtr last = node;
    for (auto& next : nodes) {
        last->SetNextNode(next);
        last = next;
    }
    return last;
}

std::shared_ptr<WaitForSecondsNode> NodeExtensions::Wait(const ContinuePtr& node, float seconds) {
    return ContinueWith(node, std::make_shared<WaitForSecondsNode>(seconds));
}

std::shared_ptr<AwaitNode> NodeExtensions::WaitUntil(const ContinuePtr& node,
                                                     Kestro::Skyrondel::Extensions::Func<bool> condition) {
    return ContinueWith(node, std::make_shared<AwaitNode>(std::move(condition)));
}

std::shared_ptr<AwaitClickNode> NodeExtensions::WaitUntilClicked(const ContinuePtr& node, ClickSource button) {
    return ContinueWith(node, std::make_shared<AwaitClickNode>(std::move(button)));
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces
