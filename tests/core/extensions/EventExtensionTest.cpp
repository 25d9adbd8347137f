/*
 * Checks the ways to raise an event: only if it exists, spread over frames by a routine, in
 * groups, or in parallel. The routine tests step it by hand and record how many listeners had run
 * after each step, which shows both where it waits and when it ends.
 */
#include "core/extensions/EventExtension.h"
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {
using Kestro::Skyrondel::Extensions::EventExtension;

// The listeners called after each step of the routine, and the step in which it ended.
struct StepRecord {
    std::vector<int> calledAfterStep;
    int endedAtStep = 0;
};

// Takes the counter by reference to read its current value after each step. A routine still
// running after 20 steps leaves endedAtStep at 0, so an endless one fails its test without
// hanging.
StepRecord StepThrough(Engine::Routine routine, const int& calls) {
    StepRecord run;
    for (int step = 1; step <= 20; ++step) {
        const bool more = routine.MoveNext();
        run.calledAfterStep.push_back(calls);
        if (!more) {
            run.endedAtStep = step;
            break;
        }
    }
    return run;
}

TEST(EventExtension, TryInvokeRaisesOnlyAnExistingEvent) {
    EventExtension::TryInvoke(static_cast<const Engine::Event<>*>(nullptr));
    EventExtension::TryInvoke(Kestro::Skyrondel::Extensions::Delegate());
    Engine::Event<> event;
    int calls = 0;
    event.Add([&] { ++calls; });
    event.Add([&] { ++calls; });
    EventExtension::TryInvoke(&event);
    EXPECT_EQ(calls, 2);
}

TEST(EventExtension, OnePerFrameInvocationWaitsAfterEachListener) {
    Engine::Event<int> event;
    int calls = 0;
    std::vector<int> received;
    for (int i = 0; i < 3; ++i) event.Add([&](int value) { ++calls; received.push_back(value); });
    // The listeners are captured when the routine is created, not at its first step, so the one
    // added next is left out.
    auto routine = EventExtension::IterativeInvoke(event, 7);
    event.Add([&](int) { ++calls; }); // not in this run
    StepRecord run = StepThrough(std::move(routine), calls);
    // The routine also waits after the last listener, so a fourth step that calls nothing is
    // needed to end it.
    EXPECT_EQ(run.calledAfterStep, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(run.endedAtStep, 4);
    EXPECT_EQ(received, (std::vector<int>{7, 7, 7}));
}

TEST(EventExtension, WaitFormYieldsTheGivenInstructionBetweenListeners) {
    Engine::Event<> event;
    int calls = 0;
    event.Add([&] { ++calls; });
    auto routine = EventExtension::IterativeInvoke(event, Engine::YieldValue{Engine::WaitForSeconds{2}});
    ASSERT_TRUE(routine.MoveNext());
    ASSERT_TRUE(std::holds_alternative<Engine::WaitForSeconds>(routine.Current()));
    EXPECT_EQ(std::get<Engine::WaitForSeconds>(routine.Current()).seconds, 2);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(calls, 1);
}

TEST(EventExtension, GroupInvocationEndsAtOnceInsideAGroupAndAfterAWaitAtItsEnd) {
    struct Case {
        int listeners;
        int groupSize;
        std::vector<int> calledAfterStep;
        int endedAtStep;
    };
    // Five by 2 ends inside the short last group, at step 3. Four by 2 fills its last group, waits
    // once more and ends on an empty step. No listeners end at the first step.
    for (const Case& c : {Case{5, 2, {2, 4, 5}, 3}, Case{4, 2, {2, 4, 4}, 3}, Case{0, 3, {0}, 1}}) {
        Engine::Event<> event;
        int calls = 0;
        for (int i = 0; i < c.listeners; ++i) event.Add([&] { ++calls; });
        // For an event without arguments the number is the group size; for the Event<int> above,
        // the same position held the value passed to listeners.
        StepRecord run = StepThrough(EventExtension::IterativeInvoke(event, c.groupSize), calls);
        EXPECT_EQ(run.calledAfterStep, c.calledAfterStep) << c.listeners << " by " << c.groupSize;
        EXPECT_EQ(run.endedAtStep, c.endedAtStep) << c.listeners << " by " << c.groupSize;
    }
}

TEST(EventExtension, GroupSizeBelowOneIsRefused) {
    Engine::Event<> event;
    // The call itself throws; no step of the routine is needed.
    for (int size : {0, -2}) EXPECT_THROW(EventExtension::IterativeInvoke(event, size), Engine::ArgumentOutOfRangeException);
}

TEST(EventExtension, ParallelInvokeRunsEveryListenerAndGathersTheFailures) {
    Engine::Event<int> event;
    // Atomic because the listeners may add to it from several threads at once.
    std::atomic<int> total{0};
    for (int i = 0; i < 16; ++i) event.Add([&](int value) { total += value; });
    event.Add([](int) { throw Engine::InvalidOperationException("first"); });
    event.Add([](int) { throw std::runtime_error("second"); });
    try {
        EventExtension::ParallelInvoke(event, 2);
        ADD_FAILURE() << "no failure";
    } catch (const Engine::AggregateException& error) {
        EXPECT_EQ(error.InnerExceptions().size(), 2u);
        EXPECT_NE(std::string(error.Message()).find("first"), std::string::npos);
    }
    // Sixteen listeners add 2 each, so the two failures kept none of them from running.
    EXPECT_EQ(total, 32);
}

} // namespace
