#pragma once
// Builds sequences by chaining: each operation links a new node behind the given one
// (replacing what was linked there) and returns it. A sequence's NextNode is its root, so
// ContinueWith on a sequence starts it.
#include "core/extensions/Delegate.h"
#include "core/extensions/Func.h"
#include "framework/tasks/RoutineArgument.h"
#include "framework/tasks/Task.h"
#include "framework/tasks/sequencing/TaskSequence.h"
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"
#include "framework/tasks/sequencing/nodes/AwaitClickNode.h"
#include "framework/tasks/sequencing/nodes/AwaitNode.h"
#include "framework/tasks/sequencing/nodes/InvokeNode.h"
#include "framework/tasks/sequencing/nodes/ParallelNode.h"
#include "framework/tasks/sequencing/nodes/TaskNode.h"
#include "framework/tasks/sequencing/nodes/WaitForSecondsNode.h"

#include <concepts>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces {

class NodeExtensions {
public:
    using Delegate = Kestro::Skyrondel::Extensions::Delegate;
    using NodePtr = std::shared_ptr<ISequenceNode>;
    using ContinuePtr = std::shared_ptr<IContinueNode>;

    static std::shared_ptr<Nodes::InvokeNode> StartWith(const std::shared_ptr<TaskSequence>& seq, Delegate action);
    // A task node over a new task of the routine (task manager, no parent), not started.
    static std::shared_ptr<Nodes::TaskNode> StartWith(const std::shared_ptr<TaskSequence>& seq, RoutineArgument routine);
    static std::shared_ptr<Nodes::TaskNode> StartWith(const std::shared_ptr<TaskSequence>& seq, std::shared_ptr<Task> task);
    template <std::derived_from<ISequenceNode> T>
    static std::shared_ptr<T> StartWith(const std::shared_ptr<TaskSequence>& seq, std::shared_ptr<T> node) {
        seq->SetRootNode(node);
        return node;
    }

    static std::shared_ptr<Nodes::InvokeNode> ContinueWith(const ContinuePtr& node, Delegate action);
    static std::shared_ptr<Nodes::TaskNode> ContinueWith(const ContinuePtr& node, RoutineArgument routine);
    static std::shared_ptr<Nodes::TaskNode> ContinueWith(const ContinuePtr& node, std::shared_ptr<Task> task);
    template <std::derived_from<ISequenceNode> T>
    static std::shared_ptr<T> ContinueWith(const ContinuePtr& node, std::shared_ptr<T> next) {
        node->SetNextNode(next);
        return next;
    }

    // One new sub-sequence per given node (that node as its root), in order; awaitCount -1
    // waits for all of them.
    static std::shared_ptr<Nodes::ParallelNode> ContinueWithParallel(const ContinuePtr& node, std::vector<NodePtr> nodes);
    static std::shared_ptr<Nodes::ParallelNode> ContinueWithParallel(const ContinuePtr& node, int awaitCount,
                                                                     std::vector<NodePtr> nodes);
    // Links the given nodes one behind the other, starting behind `node`; returns the last
    // one linked, or `node` when none are given.
    static ContinuePtr Queue(const ContinuePtr& node, std::vector<ContinuePtr> nodes);

    static std::shared_ptr<Nodes::WaitForSecondsNode> Wait(const ContinuePtr& node, float seconds);
    static std::shared_ptr<Nodes::AwaitNode> WaitUntil(const ContinuePtr& node,
                                                       Kestro::Skyrondel::Extensions::Func<bool> condition);
    // The click node listens to the button from now on.
    static std::shared_ptr<Nodes::AwaitClickNode> WaitUntilClicked(const ContinuePtr& node, Nodes::ClickSource button);
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces
