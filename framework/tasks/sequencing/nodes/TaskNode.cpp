#include "framework/tasks/sequencing/nodes/TaskNode.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

TaskNode::TaskNode(std::shared_ptr<Task> awaited) : task(std::move(awaited)) {
    if (!task) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'task')", "task");
    task->OnFinish().Add([finished = taskFinished] { *finished = true; });
}

TaskNode::TaskNode(RoutineArgument routine) : TaskNode(Task::Create(std::move(routine), false)) {}

void TaskNode::Invoke() {
    // A task that is not running is started again, also one that has ended.
    if (!task->IsRunning()) task->Start();
}

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
