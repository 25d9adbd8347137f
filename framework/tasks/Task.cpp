/*
 * Wraps a routine as a task that can be paused, aborted, nested and waited for. Start gives the
 * host a Hosted object, whose steps pass through the task to its TaskRunner and on to the wrapped
 * routine. A task yielded by that routine gets this one as its parent, and an abort reaches it
 * because ChainAborted looks up the parent links. Running out, failing and losing the host all let
 * the routine go and raise an end event, so waiters are told.
 */
#include "framework/tasks/Task.h"

#include "framework/tasks/TaskManager.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"

#include <regex>
#include <typeinfo>

namespace Kestro::Skyrondel::Utility::Tasks {

Task::TaskRunner::TaskRunner(Task& owner, std::shared_ptr<Engine::IRoutine> wrapped)
    : task(owner), routine(std::move(wrapped)) {}

bool Task::TaskRunner::MoveNext() {
    bool more = false;
    try {
        more = Iterate();
    } catch (...) {
        // Waiters must not hang on a task whose routine failed; the host logs the failure.
        // The failure also drops the routines that yielded this task, which still hold it:
        // letting go of the parent ends that cycle.
        Release();
        task.parent.reset();
        task.state = State::Aborted;
        task.onAbort.Raise();
        throw;
    }
    if (more) return true;
    // The routine is let go and the state set before the event, so listeners find the task already
    // ended. Sub-tasks see the Aborted state through their parent link and stop on their next
    // step.
    Release();
    task.state = State::Aborted;
    task.onFinish.Raise();
    return false;
}

void Task::TaskRunner::Release() {
    // The flag tells a routine let go here from one that was null from the start: Iterate ends
    // quietly for the first and throws for the second.
    released = true;
    current = nullptr;
    routine.reset();
}

void Task::TaskRunner::Reset() {
    if (released) throw Engine::NotSupportedException("Specified method is not supported.");
    if (routine) routine->Reset();
}

bool Task::TaskRunner::Iterate() {
    if (task.ChainAborted()) {
        current = nullptr;
        return false;
    }
    // A paused task reports more work with an empty yield, so the host keeps stepping it while the
    // routine stands still.
    if (task.IsPaused()) {
        current = nullptr;
        return true;
    }
    if (released) return false;
    if (!routine) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    const bool result = routine->MoveNext();
    current = routine->Current();
    // Tested again because the step just made may have aborted this task or an ancestor; what it
    // yielded is then dropped.
    if (task.ChainAborted()) {
        current = nullptr;
        return false;
    }
    EvaluateCurrent();
    return result;
}

void Task::TaskRunner::EvaluateCurrent() {
    auto* nested = std::get_if<std::shared_ptr<Engine::IRoutine>>(&current);
    if (!nested || !*nested) return;
    Engine::IRoutine& yielded = **nested;
    // Only an exact Task is linked, not a class derived from it. The link is a shared pointer, so
    // the sub-task keeps this task alive until the link is reset or the sub-task goes.
    if (typeid(yielded) == typeid(Task)) static_cast<Task&>(yielded).parent = task.shared_from_this();
}

// The host drops it when the task's routine ran out and also when the host itself goes
// (deactivated, disabled or destroyed); in that second case nothing else would tell the
// task's waiters, so the task is aborted here. Nothing steps the runner after that, so it
// lets its routine go here too, or a sub-task's parent link would keep both tasks alive.
class Task::Hosted : public Engine::IRoutine {
public:
    explicit Hosted(std::shared_ptr<Task> task) : task(std::move(task)) {}
    ~Hosted() override {
        const Task::State state = task->GetState();
        if (state != Task::State::Aborted && state != Task::State::Finished) {
            try {
                // The parent is left alone, since only this task lost its host. Exceptions from
                // listeners are caught because one leaving a destructor would end the program.
                task->Abort(false);
            } catch (const std::exception& failure) {
                Engine::Console::Report(Engine::ConsoleSeverity::Exception, failure.what());
            }
        }
        task->runner.Release();
    }
    bool MoveNext() override { return task->MoveNext(); }
    const Engine::YieldValue& Current() const override { return task->Current(); }
    void Reset() override { task->Reset(); }

private:
    std::shared_ptr<Task> task;
};

// Members are initialised in declaration order, so name must be declared before runner, which
// moves the routine away. A null routine gives the name ":".
Task::Task(std::shared_ptr<Engine::IRoutine> routine, Engine::Behaviour* host, std::shared_ptr<Task> parentTask)
    : name(NameFromText(routine ? Engine::DemangledName(typeid(*routine)) : std::string())),
      parent(std::move(parentTask)), runner(*this, std::move(routine)), manager(host) {}

std::shared_ptr<Task> Task::Create(RoutineArgument routine, bool autoStart) {
    return Create(std::move(routine), TaskManager::Instance(), nullptr, autoStart);
}

std::shared_ptr<Task> Task::Create(RoutineArgument routine, Engine::Behaviour* host, bool autoStart) {
    return Create(std::move(routine), host, nullptr, autoStart);
}

std::shared_ptr<Task> Task::Create(RoutineArgument routine, Engine::Behaviour* host, std::shared_ptr<Task> parent,
                                   bool autoStart) {
    std::shared_ptr<Task> task(new Task(std::move(routine.routine), host, std::move(parent)));
    // Start calls shared_from_this, so a shared pointer must own the task by now.
    if (autoStart) task->Start();
    return task;
}

std::shared_ptr<Task> Task::Start(RoutineArgument routine) { return Create(std::move(routine), true); }
std::shared_ptr<Task> Task::Start(RoutineArgument routine, Engine::Behaviour* host) {
    return Create(std::move(routine), host, nullptr, true);
}
std::shared_ptr<Task> Task::Start(RoutineArgument routine, std::shared_ptr<Task> parent) {
    return Create(std::move(routine), TaskManager::Instance(), std::move(parent), true);
}
std::shared_ptr<Task> Task::Start(RoutineArgument routine, Engine::Behaviour* host, std::shared_ptr<Task> parent) {
    return Create(std::move(routine), host, std::move(parent), true);
}

void Task::Start() {
    Engine::Behaviour* host = manager.Get();
    if (!host) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    // Set before StartRoutine, which may step the routine at once: a task that ends in that first
    // step would otherwise be marked Running again.
    state = State::Running;
    hosted = true;
    handle = host->StartRoutine(std::make_shared<Hosted>(shared_from_this()));
}

// Ancestors are aborted first, so their onAbort listeners run before this task's. Sub-tasks are
// not visited; they find the abort through ChainAborted.
void Task::Abort(bool abortParentTask) {
    state = State::Aborted;
    if (abortParentTask && parent) parent->Abort(true);
    onAbort.Raise();
}

bool Task::ChainAborted() const {
    for (const Task* task = this; task; task = task->parent.get())
        if (task->state == State::Aborted) return true;
    return false;
}

bool Task::IsAborted() const { return ChainAborted(); }

bool Task::IsEnded() const {
    if (state == State::Aborted || state == State::Finished || ChainAborted()) return true;
    // A task that was never started has not ended. Once hosted, it also counts as ended when its
    // handle stops running, whatever the state says.
    return hosted && !handle.IsRunning();
}

Task::EndSubscription Task::AddOnEnd(Engine::Event<>::Handler listener) {
    // The listener joins both events, so it hears of either ending; both tokens are needed to
    // remove it.
    return {onFinish.Add(listener), onAbort.Add(listener)};
}

void Task::RemoveOnEnd(const EndSubscription& subscription) {
    onFinish.Remove(subscription.finish);
    onAbort.Remove(subscription.abort);
}

std::string Task::NameFromText(const std::string& text) {
    // "Game.Loader+<Run>d__1" gives "Game.Loader:Run"; text without the "+<...>" part gives ":".
    static const std::regex pattern(R"(^([\w.]*)\+<(\w*)>(\w*))");
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return ":";
    return match[1].str() + ":" + match[2].str();
}

} // namespace Kestro::Skyrondel::Utility::Tasks
