#pragma once
// Runs a task to its end: reaching the node starts the task (unless it is running), and the
// walk goes on once the task has raised OnFinish or it or an ancestor is aborted. Disposal
// does not abort the task.
#include "framework/tasks/RoutineArgument.h"
#include "framework/tasks/Task.h"
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"

#include <memory>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

class TaskNode : public Interfaces::IInvokeNode, public Interfaces::IContinueNode, public Interfaces::IWaitingNode {
public:
    explicit TaskNode(std::shared_ptr<Task> task);
    // A new task over the routine on the task manager, not started, without parent.
    explicit TaskNode(RoutineArgument routine);

    void Invoke() override;
    bool CanContinue() override { return *taskFinished || task->IsAborted(); }
    const std::shared_ptr<Task>& GetTask() const { return task; }
    std::string ToString() const override { return "TaskNode: " + task->Name(); }

private:
    std::shared_ptr<Task> task;
    std::shared_ptr<bool> taskFinished = std::make_shared<bool>(false);
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
