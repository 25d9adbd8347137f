#pragma once
// A script of linked nodes run as one task on the task manager. The walk spends one frame
// after every node it invokes, polls every waiting node once per frame until it lets go
// (or ForceContinue releases it), and takes a switch's chosen branch, continuing behind the
// switch when the branch runs out. When the walk ends or the sequence is aborted it
// disposes its nodes (unless DisposeSelf is false). A node that throws ends the task as
// aborted, which disposes the sequence too. The sequence is itself a node: linked inside
// another, it contributes its chain in place.
#include "framework/tasks/Task.h"
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <stack>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing {

class TaskSequence : public Interfaces::IContinueNode, public std::enable_shared_from_this<TaskSequence> {
public:
    TaskSequence() = default;
    explicit TaskSequence(std::shared_ptr<Interfaces::ISequenceNode> rootNode) { SetRootNode(std::move(rootNode)); }

    // The root is the sequence's NextNode.
    const std::shared_ptr<Interfaces::ISequenceNode>& RootNode() const { return NextNode(); }
    void SetRootNode(std::shared_ptr<Interfaces::ISequenceNode> node) { SetNextNode(std::move(node)); }
    bool DisposeSelf() const { return disposeSelf; }
    void SetDisposeSelf(bool value) { disposeSelf = value; }

    // Starts the walk as a task (its first step runs now), then joins OnEnd to the task's
    // OnFinish and OnAbort.
    std::shared_ptr<Task> Start();
    // The next waiting node polled lets go.
    void ForceContinue() { forceContinue = true; }
    // Aborts the sequence's task (its parents are left alone); NullReferenceException
    // before Start.
    void Abort();
    void OnEnd();

    std::shared_ptr<Interfaces::ISequenceNode> GetNextNode(const std::shared_ptr<Interfaces::ISequenceNode>& node);
    static Engine::Routine Run(std::shared_ptr<TaskSequence> sequence);
    std::string ToString() const override { return "Kestro.Skyrondel.Utility.Tasks.Sequencing.TaskSequence"; }

protected:
    void ReleaseOwn() override { blocks = {}; }

private:
    bool disposeSelf = true;
    std::stack<std::shared_ptr<Interfaces::IBlockNode>> blocks;
    // Weak: the task's routine holds the sequence, and the host holds the task while it runs.
    std::weak_ptr<Task> task;
    bool started = false;
    bool forceContinue = false;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing
