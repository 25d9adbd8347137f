/*
 * Walks linked nodes inside a coroutine that runs as one task. For each node, Run invokes it,
 * polls it, then asks GetNextNode where to go, as far as the node's kinds call for it. Block nodes
 * met on the way are stacked, so the walk can resume behind them when a branch runs out. Either
 * end event of the task leads to OnEnd.
 */
#include "framework/tasks/sequencing/TaskSequence.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing {

using Interfaces::ISequenceNode;

std::shared_ptr<Task> TaskSequence::Start() {
    auto self = shared_from_this();
    std::shared_ptr<Task> started = Task::Start(Run(self));
    task = started;
    this->started = true;
    started->OnFinish().Add([self] { self->OnEnd(); });
    started->OnAbort().Add([self] { self->OnEnd(); });
    return started;
}

void TaskSequence::Abort() {
    std::shared_ptr<Task> running = task.lock();
    if (!running) {
        if (!started) throw Engine::NullReferenceException();
        return; // the task has ended and nobody holds it any more
    }
    running->Abort(false);
}

void TaskSequence::OnEnd() {
    if (disposeSelf) Dispose();
}

std::shared_ptr<ISequenceNode> TaskSequence::GetNextNode(const std::shared_ptr<ISequenceNode>& node) {
    if (auto block = std::dynamic_pointer_cast<Interfaces::IBlockNode>(node)) blocks.push(block);
    std::shared_ptr<ISequenceNode> candidate;
    // Tested before IContinueNode: a node of both kinds must take its branch first, and its
    // NextNode only afterwards.
    if (auto condition = std::dynamic_pointer_cast<Interfaces::IConditionNode>(node))
        candidate = condition->GetBranch(condition->InvokeBoxed());
    else if (auto continued = std::dynamic_pointer_cast<Interfaces::IContinueNode>(node))
        candidate = continued->NextNode();
    if (candidate) return candidate;
    // Innermost block first. If a block's condition yields no branch, that block was pushed just
    // above, so it is popped at once and the walk goes on at its NextNode; blocks with nothing
    // behind them are dropped.
    while (!blocks.empty()) {
        std::shared_ptr<Interfaces::IBlockNode> block = blocks.top();
        blocks.pop();
        if (block->NextNode()) return block->NextNode();
    }
    return nullptr;
}

Engine::Routine TaskSequence::Run(std::shared_ptr<TaskSequence> sequence) {
    std::shared_ptr<ISequenceNode> node = sequence->RootNode();
    while (node) {
        if (auto* invoked = dynamic_cast<Interfaces::IInvokeNode*>(node.get())) {
            invoked->Invoke();
            co_yield nullptr;
        }
        if (auto* waiting = dynamic_cast<Interfaces::IWaitingNode*>(node.get())) {
            // CanContinue runs on every poll, also when a forced continuation is pending.
            while (!waiting->CanContinue() && !sequence->forceContinue) co_yield nullptr;
            // Cleared even when the node let go by itself, so a request never carries over to a
            // later waiting node.
            sequence->forceContinue = false;
        }
        node = sequence->GetNextNode(node);
    }
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing
