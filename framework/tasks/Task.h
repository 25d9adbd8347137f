#pragma once
// A routine that can be named, paused, aborted, given a parent and watched through end
// events. Its host behaviour (the task manager unless one is given) steps it; a task is
// itself a routine, so it can be yielded from another routine or stepped by anyone. When
// the runner stops (the routine ran out, or the task or an ancestor was aborted) the state
// becomes Aborted, never Finished, and OnFinish is raised. A routine that throws also
// leaves the task Aborted and raises OnAbort before the failure goes on to the host, which
// logs it. IsEnded is the test every waiter uses. A task its host drops before it ended (the
// host was disabled, its object deactivated, or either destroyed or marked for destruction)
// becomes Aborted and raises OnAbort.
// Tasks are shared objects: make them with Create or Start.
#include "framework/tasks/RoutineArgument.h"
#include "engine/base/Event.h"
#include "engine/routines/IRoutine.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kestro::Skyrondel::Utility::Tasks {

class Task : public Engine::IRoutine, public std::enable_shared_from_this<Task> {
public:
    enum class State : std::int32_t { Waiting = 0, Running = 1, Paused = 2, Aborted = 3, Finished = 4 };

    class TaskRunner : public Engine::IRoutine {
    public:
        TaskRunner(Task& task, std::shared_ptr<Engine::IRoutine> routine);
        bool MoveNext() override;
        const Engine::YieldValue& Current() const override { return current; }
        // Throws NotSupportedException once the runner has stopped and let its routine go.
        void Reset() override;
        bool Iterate();
        // A yielded task (exactly of this class) becomes a sub-task of this runner's task.
        void EvaluateCurrent();
        // Lets the routine go for good: it may hold tasks that hold this one as their parent.
        void Release();

    private:

        Task& task;
        std::shared_ptr<Engine::IRoutine> routine;
        Engine::YieldValue current;
        bool released = false;
    };

    // Both tokens of an OnEnd listener, to remove it from both events.
    struct EndSubscription {
        Engine::EventToken finish = 0;
        Engine::EventToken abort = 0;
    };

    // The host defaults to TaskManager::Instance().
    static std::shared_ptr<Task> Create(RoutineArgument routine, bool autoStart);
    static std::shared_ptr<Task> Create(RoutineArgument routine, Engine::Behaviour* manager, bool autoStart);
    static std::shared_ptr<Task> Create(RoutineArgument routine, Engine::Behaviour* manager, std::shared_ptr<Task> parent,
                                        bool autoStart);
    static std::shared_ptr<Task> Start(RoutineArgument routine);
    static std::shared_ptr<Task> Start(RoutineArgument routine, Engine::Behaviour* manager);
    static std::shared_ptr<Task> Start(RoutineArgument routine, std::shared_ptr<Task> parent);
    static std::shared_ptr<Task> Start(RoutineArgument routine, Engine::Behaviour* manager, std::shared_ptr<Task> parent);

    const std::string& Name() const { return name; }
    // Running, and asks the host to step the task; calling it again makes the host step it
    // twice per frame. Throws NullReferenceException when the host no longer exists.
    void Start();
    void Pause() { state = State::Paused; }
    void Unpause() { state = State::Running; }
    // Aborted, then the ancestors when asked (outward), then OnAbort, so the outermost
    // ancestor's OnAbort runs first.
    void Abort(bool abortParentTask);

    State GetState() const { return state; }
    const std::shared_ptr<Task>& Parent() const { return parent; }
    bool IsWaiting() const { return state == State::Waiting; }
    bool IsRunning() const { return state == State::Running; }
    bool IsPaused() const { return state == State::Paused; }
    bool abortedSelf() const { return state == State::Aborted; }
    bool IsFinished() const { return state == State::Finished; }
    bool IsAborted() const;
    bool IsEnded() const;

    Engine::Event<>& OnFinish() { return onFinish; }
    Engine::Event<>& OnAbort() { return onAbort; }
    // OnEnd has no list of its own: a listener joins both OnFinish and OnAbort.
    EndSubscription AddOnEnd(Engine::Event<>::Handler listener);
    void RemoveOnEnd(const EndSubscription& subscription);

    bool MoveNext() override { return runner.MoveNext(); }
    const Engine::YieldValue& Current() const override { return runner.Current(); }
    void Reset() override { runner.Reset(); }

    // "Class:method" from a routine's text form "Class+<method>suffix"; ":" for any other.
    static std::string NameFromText(const std::string& text);

private:
    // What the host steps for a started task.
    class Hosted;

    Task(std::shared_ptr<Engine::IRoutine> routine, Engine::Behaviour* manager, std::shared_ptr<Task> parent);
    bool ChainAborted() const;

    std::string name;
    std::shared_ptr<Task> parent;
    TaskRunner runner;
    Engine::Ref<Engine::Behaviour> manager;
    State state = State::Waiting;
    Engine::Event<> onFinish;
    Engine::Event<> onAbort;
    bool hosted = false;
    Engine::RoutineHandle handle;
};

} // namespace Kestro::Skyrondel::Utility::Tasks
