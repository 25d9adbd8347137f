#pragma once
// Runs sub-sequences side by side, each as its own task on the task manager, and holds the
// walk until all of them (awaitCount -1) or at least awaitCount of them have ended. Those
// still running when it lets go run on, and its disposal leaves them to dispose themselves
// at their end. Sub-sequences can be added only before it starts.
#include "framework/tasks/Task.h"
#include "framework/tasks/sequencing/TaskSequence.h"
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"

#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

class ParallelNode : public Interfaces::IInvokeNode, public Interfaces::IContinueNode, public Interfaces::IWaitingNode {
public:
    explicit ParallelNode(int awaitCount) : awaitCount(awaitCount) {}

    void Invoke() override;
    bool CanContinue() override;
    // InvalidOperationException once the node has started.
    void Add(std::shared_ptr<TaskSequence> sequence);
    // The node as the root of a new sub-sequence.
    void Add(std::shared_ptr<Interfaces::ISequenceNode> node);

    const std::vector<std::shared_ptr<TaskSequence>>& Sequences() const { return list; }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }
    std::string ToString() const override { return "Kestro.Skyrondel.Utility.Tasks.Sequencing.Nodes.ParallelNode"; }

protected:
    void OwnedNodes(std::vector<Interfaces::ISequenceNode*>& owned) const override;

private:
    static bool Ended(const Task& task);

    std::vector<std::shared_ptr<TaskSequence>> list;
    int awaitCount;
    bool isRunning = false;
    std::vector<std::shared_ptr<Task>> tasks;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
