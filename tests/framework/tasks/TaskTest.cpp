/*
 * Exercises Task, a pausable and abortable wrapper around an engine routine, by stepping frames by
 * hand and comparing step counts with event counts. Starting a task runs the routine's first step
 * at once, and each later frame runs one more while the task is neither paused nor ended, so a
 * single task's step count is one ahead of the frames. Handlers have to be added before the step
 * that raises their event, because a late one is not called. The later tests follow a task's ties
 * to parents, yielded sub-tasks and the host component whose loss aborts it.
 */
#include "support/EngineFixture.h"

#include "framework/tasks/Task.h"
#include "framework/tasks/TaskManager.h"
#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Kestro::Skyrondel::Utility::Tasks::Task;
using Kestro::Skyrondel::Utility::Tasks::TaskManager;
using TestSupport::StepFrames;
using Strings = std::vector<std::string>;

// Counts its steps: `yields` one-frame waits, then it runs out.
Engine::Routine Counting(std::shared_ptr<int> steps, int yields) {
    // The count goes up before each wait and once more at the end, so a routine with n yields
    // takes n + 1 steps: 3 yields leave the counter at 4.
    for (int i = 0; i < yields; ++i) {
        ++*steps;
        co_yield nullptr;
    }
    ++*steps;
}

Engine::Routine Yielding(std::shared_ptr<Task> inner) {
    // Yielding the task as a routine hands it to the outer task, which waits for it; the plain
    // yield below is reached only after the inner one has ended.
    co_yield std::shared_ptr<Engine::IRoutine>(inner);
    co_yield nullptr;
}

Engine::Routine Failing() {
    // The wait lets Start return before the throw, so a test can add its handlers in between.
    co_yield nullptr;
    throw Engine::InvalidOperationException("routine broke");
}

// With no yields the routine is over within Start itself, so the handler has to be added between
// Create and Start. The false passed to Create leaves the task waiting.
TEST(Task, RoutineEndingInItsFirstStepStoresAbortedAndRaisesOnFinishDuringStart) {
    auto steps = std::make_shared<int>(0);
    auto task = Task::Create(Counting(steps, 0), false);
    EXPECT_TRUE(task->IsWaiting());
    EXPECT_EQ(task->Name(), ":");
    int finished = 0, late = 0;
    task->OnFinish().Add([&] { ++finished; });
    task->Start();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(task->GetState(), Task::State::Aborted);
    // The event has already been raised and is not replayed for a late subscriber, however many
    // frames follow.
    task->OnFinish().Add([&] { ++late; });
    StepFrames(3);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(finished, 1);
}

// Start makes step 1, two frames make steps 2 and 3, and the third frame runs the routine out in
// step 4.
TEST(Task, RoutineYieldingThreeTimesFinishesInItsFourthStepAndReadsAborted) {
    auto steps = std::make_shared<int>(0);
    int finished = 0;
    auto task = Task::Start(Counting(steps, 3));
    task->OnFinish().Add([&] { ++finished; });
    StepFrames(2);
    EXPECT_EQ(*steps, 3);
    EXPECT_FALSE(task->IsEnded());
    StepFrames(1);
    EXPECT_EQ(*steps, 4);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(task->IsEnded());
    // A routine that ran out by itself also ends in the Aborted state, so OnFinish, not
    // IsFinished, tells that it came to its end.
    EXPECT_TRUE(task->IsAborted());
    EXPECT_TRUE(task->abortedSelf());
    EXPECT_FALSE(task->IsFinished());
    StepFrames(2);
    EXPECT_EQ(finished, 1);
}

// Abort calls the OnEnd handlers before it returns, and the runner calls them again when it next
// reaches the task, so a handler must bear being called twice. The counter stays at 1 because the
// aborted routine does not advance and the parent was never started. Passing false leaves the
// parent alone.
TEST(Task, AbortRunsOnEndAtOnceAndAgainAtTheRunnersNextStep) {
    auto steps = std::make_shared<int>(0);
    auto parent = Task::Create(Counting(steps, 10), false);
    auto task = Task::Start(Counting(steps, 10), parent);
    int ended = 0;
    auto subscription = task->AddOnEnd([&] { ++ended; });
    task->Abort(false);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(parent->IsWaiting());
    StepFrames(1);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(*steps, 1);

    auto other = Task::Start(Counting(steps, 10));
    subscription = other->AddOnEnd([&] { ++ended; });
    // Removal goes by the handle AddOnEnd returned; with the handler gone, neither of the two
    // calls reaches it and the count stays at 2.
    other->RemoveOnEnd(subscription);
    other->Abort(false);
    StepFrames(1);
    EXPECT_EQ(ended, 2);
}

// Passing true carries the abort up the parent chain before the task itself is handled, which
// gives the outermost-first order. The two ancestors were never started and still end up aborted.
TEST(Task, AbortThroughParentsRaisesOnAbortFromTheOutermostInward) {
    auto steps = std::make_shared<int>(0);
    auto grandparent = Task::Create(Counting(steps, 10), false);
    auto parent = Task::Create(Counting(steps, 10), TaskManager::Instance(), grandparent, false);
    auto task = Task::Start(Counting(steps, 10), parent);
    Strings order;
    grandparent->OnAbort().Add([&] { order.push_back("grandparent"); });
    parent->OnAbort().Add([&] { order.push_back("parent"); });
    task->OnAbort().Add([&] { order.push_back("task"); });
    task->Abort(true);
    EXPECT_EQ(order, (Strings{"grandparent", "parent", "task"}));
    for (const auto& t : {grandparent, parent, task}) EXPECT_EQ(t->GetState(), Task::State::Aborted);
}

// Both tasks share one counter, so it shows how many of them advanced: 2 after the starts, 4 after
// two frames of the child alone, 6 after two frames of the parent alone, and 8 after one frame of
// both.
TEST(Task, PausedTaskDoesNotAdvanceAndResumesTheFrameAfterUnpause) {
    auto steps = std::make_shared<int>(0);
    auto parent = Task::Start(Counting(steps, 10));
    auto child = Task::Start(Counting(steps, 10), parent);
    EXPECT_EQ(*steps, 2);
    parent->Pause();
    StepFrames(2);
    EXPECT_EQ(*steps, 4); // a paused parent does not pause its sub-task
    child->Pause();
    parent->Unpause();
    StepFrames(2);
    EXPECT_EQ(*steps, 6);
    EXPECT_TRUE(child->IsPaused());
    EXPECT_FALSE(child->IsEnded());
    child->Unpause();
    StepFrames(1);
    EXPECT_EQ(*steps, 8);
}

// Starting the outer task runs it up to its yield, which sets the inner task's parent and starts
// it within the same call, hence one step already.
TEST(Task, YieldedTaskBecomesASubTaskAndStopsWhenTheOuterOneIsAborted) {
    auto steps = std::make_shared<int>(0);
    auto inner = Task::Create(Counting(steps, 10), false);
    auto outer = Task::Start(Yielding(inner));
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(*steps, 1);
    outer->Abort(false);
    // The abort reaches the inner task only in the next frame, so a handler added after Abort is
    // still in time. The inner routine takes no further step, yet OnFinish is raised for it.
    int innerFinished = 0;
    inner->OnFinish().Add([&] { ++innerFinished; });
    StepFrames(1);
    EXPECT_EQ(*steps, 1);
    EXPECT_EQ(innerFinished, 1);
    EXPECT_TRUE(inner->IsEnded());
}

// A throw raises OnAbort and not OnFinish, unlike a routine that runs out. The exception goes to
// the log and does not escape from StepFrames.
TEST(Task, RoutineThatThrowsIsLoggedAbortedAndRaisesOnAbort) {
    TestSupport::LogCapture log;
    auto task = Task::Start(Failing());
    int aborted = 0, finished = 0;
    task->OnAbort().Add([&] { ++aborted; });
    task->OnFinish().Add([&] { ++finished; });
    StepFrames(1);
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(task->IsEnded());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "routine broke"));
}

// A waiter on OnEnd must not wait for ever on a task its host dropped.
TEST(Task, ATaskDroppedByItsHostIsAbortedAndRaisesOnAbortAndOnEndOnce) {
    auto steps = std::make_shared<int>(0);
    for (const char* how : {"deactivate", "disable", "mark for destruction", "destroy now"}) {
        SCOPED_TRACE(how);
        // Comparing the loop's character pointers with == would compare addresses, so the text is
        // copied into a string first.
        const std::string way = how;
        auto* object = Engine::GameObject::Create("Host");
        auto* host = object->AddComponent<Engine::Behaviour>();
        auto task = Task::Start(Counting(steps, 10), host);
        int aborted = 0, ended = 0, finished = 0;
        task->OnAbort().Add([&] { ++aborted; });
        task->OnFinish().Add([&] { ++finished; });
        task->AddOnEnd([&] { ++ended; });
        StepFrames(1);
        EXPECT_FALSE(task->IsEnded());
        if (way == "destroy now") Engine::Object::DestroyImmediate(object);
        else if (way == "mark for destruction") Engine::Object::Destroy(object);
        else if (way == "disable") host->SetEnabled(false);
        else object->SetActive(false);
        // Checked before another frame runs: the task ends within the call that drops the host,
        // even for Destroy, which only marks the object.
        EXPECT_TRUE(task->IsEnded());
        EXPECT_EQ(task->GetState(), Task::State::Aborted);
        // The extra frames show that OnEnd is not raised a second time here, as it is after a
        // direct Abort.
        StepFrames(2);
        EXPECT_EQ(aborted, 1);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(finished, 0);
    }
}

// Notes when the routine frame holding it goes.
struct FrameGuard {
    std::shared_ptr<bool> destroyed;
    ~FrameGuard() { *destroyed = true; }
};

Engine::Routine GuardedYielding(std::shared_ptr<Task> inner, std::shared_ptr<bool> destroyed) {
    // The guard is a local of the coroutine, so it lives in the routine frame and sets the flag
    // when that frame is destroyed. The frame also holds its own copy of the inner pointer, which
    // keeps the sub-task alive as long as the frame exists.
    FrameGuard guard{std::move(destroyed)};
    co_yield std::shared_ptr<Engine::IRoutine>(inner);
}

// The sub-task's parent link runs back through the outer task's routine frame.
TEST(Task, AHostGoneWhileASubTaskRunsLetsBothTasksAndTheFrameGo) {
    for (const char* how : {"destroy", "disable", "deactivate"}) {
        SCOPED_TRACE(how);
        const std::string way = how;
        auto* object = Engine::GameObject::Create("Host");
        auto* host = object->AddComponent<Engine::Behaviour>();
        auto destroyed = std::make_shared<bool>(false);
        int ended = 0;
        // Only weak pointers leave the block below. A strong one kept here would hold the tasks
        // alive and the expiry checks could not succeed.
        std::weak_ptr<Task> outer, inner;
        {
            auto sub = Task::Create(Counting(std::make_shared<int>(0), 10), false);
            auto task = Task::Start(GuardedYielding(sub, destroyed), host);
            task->AddOnEnd([&] { ++ended; });
            ASSERT_EQ(sub->Parent(), task);
            outer = task;
            inner = sub;
        }
        StepFrames(1);
        if (way == "destroy") Engine::Object::Destroy(object);
        else if (way == "disable") host->SetEnabled(false);
        else object->SetActive(false);
        StepFrames(2);
        EXPECT_TRUE(outer.expired());
        EXPECT_TRUE(inner.expired());
        EXPECT_TRUE(*destroyed);
        EXPECT_EQ(ended, 1);
    }
}

// The part before the plus sign becomes the class and the part in angle brackets the method,
// joined by a colon. Text without that pattern leaves both empty, which is why the first test
// reads a bare colon as its task's name.
TEST(Task, NameTakesClassAndMethodFromAGeneratedRoutineName) {
    EXPECT_EQ(Task::NameFromText("Kestro.Skyrondel.Ball+<Fly>d__12"), "Kestro.Skyrondel.Ball:Fly");
    EXPECT_EQ(Task::NameFromText("Engine::Routine"), ":");
}

} // namespace
