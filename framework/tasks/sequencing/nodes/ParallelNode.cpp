#include "framework/tasks/sequencing/nodes/ParallelNode.h"

#include "engine/base/Exceptions.h"

#include <algorithm>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

void ParallelNode::Invoke() {
    isRunning = true;
    tasks.assign(list.size(), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) tasks[i] = list[i]->Start();
}

bool ParallelNode::CanContinue() {
    const auto ended = std::count_if(tasks.begin(), tasks.end(), [](const std::shared_ptr<Task>& task) { return Ended(*task); });
    if (awaitCount == -1) return ended == static_cast<std::ptrdiff_t>(tasks.size());
    return ended >= awaitCount;
}

void ParallelNode::Add(std::shared_ptr<TaskSequence> sequence) {
    if (isRunning) throw Engine::InvalidOperationException("Cant add sequences once the Node has started");
    list.push_back(std::move(sequence));
}

void ParallelNode::Add(std::shared_ptr<Interfaces::ISequenceNode> node) {
    Add(std::make_shared<TaskSequence>(std::move(node)));
}

void ParallelNode::OwnedNodes(std::vector<Interfaces::ISequenceNode*>& owned) const {
    IContinueNode::OwnedNodes(owned);
    // A sub-sequence still running disposes itself at its end; disposing it now would stop
    // its clock or unhook its click, and it would wait for ever.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (i >= tasks.size() || Ended(*tasks[i])) owned.push_back(list[i].get());
}

bool ParallelNode::Ended(const Task& task) { return task.IsFinished() || task.IsAborted(); }

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
