/*
 * Raises IterativeEvent all at once with InstantInvoke or step by step with IterativeInvoke, and
 * checks who was called. The first MoveNext of a routine calls nobody, each later one calls one
 * listener, and the step of the last listener also ends the routine. A raise walks the listeners
 * it started with, so changes made meanwhile show only in the next raise. Two tests cut a raise
 * short, by an exception and by dropping the routine, and then check that the next raise sees
 * later changes.
 */
#include "support/ConsoleCapture.h"
#include "support/EngineFixture.h"

#include "framework/events/IterativeEvent.h"
#include "framework/tasks/TaskManager.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace IterativeEventTesting {
struct Listeners {
    std::vector<std::string> calls;
    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
    void Fail() { throw Engine::InvalidOperationException("listener broke"); }
    void Third() { calls.push_back("third"); }
};
} // namespace IterativeEventTesting

// Registered, so the failure names it by its full name.
ENGINE_REFLECT(IterativeEventTesting::Listeners, "IterativeEventTesting.Listeners", Engine::ModuleNames::Modules) {}

namespace {
using IterativeEventTesting::Listeners;
using Kestro::Skyrondel::Utility::Events::IterativeEvent;
using Kestro::Skyrondel::Utility::Tasks::TaskManager;
using Strings = std::vector<std::string>;

TEST(IterativeEvent, OnePerFrameRaiseCallsListenersInTheFramesAfterItsFirstStep) {
    auto event = std::make_shared<IterativeEvent>();
    std::vector<std::int64_t> frames;
    for (int i = 0; i < 3; ++i) event->Add([&] { frames.push_back(Engine::Time::FrameCount()); });
    TaskManager::LightCoroutine(event->IterativeInvoke());
    TestSupport::StepFrames(1);
    const auto first = Engine::Time::FrameCount();
    TestSupport::StepFrames(2);
    // Two of the three listeners have been called by now, so the routine is still alive; the next
    // frame calls the third and ends it.
    EXPECT_EQ(TaskManager::Instance()->LightRoutineCount(), 1);
    TestSupport::StepFrames(1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{first + 1, first + 2, first + 3}));
    EXPECT_EQ(TaskManager::Instance()->LightRoutineCount(), 0);
}

TEST(IterativeEvent, EmptyEventFinishesInTheFirstStep) {
    IterativeEvent event;
    event.InstantInvoke();
    EXPECT_FALSE(event.IterativeInvoke().MoveNext());
}

TEST(IterativeEvent, ChangesDuringARaiseReachOnlyLaterRaises) {
    auto event = std::make_shared<IterativeEvent>();
    Strings calls;
    // Declared before it is assigned, so that the lambda can name its own delegate when it removes
    // itself.
    IterativeEvent::Delegate self;
    self = IterativeEvent::Delegate([&] {
        calls.push_back("self");
        event = event - self;
        event = event + [&] { calls.push_back("added"); };
    });
    event = event + self;
    event = event + [&] { calls.push_back("other"); };

    auto routine = event->IterativeInvoke();
    while (routine.MoveNext()) {}
    EXPECT_EQ(calls, (Strings{"self", "other"}));
    calls.clear();
    event->InstantInvoke();
    EXPECT_EQ(calls, (Strings{"other", "added"}));
}

TEST(IterativeEvent, FailingListenerStopsTheRaiseWithItsSignatureAndReleasesTheWalk) {
    Listeners target;
    auto event = std::make_shared<IterativeEvent>();
    event->Add(ENGINE_BIND(&target, Listeners, First))
        .Add(ENGINE_BIND(&target, Listeners, Fail))
        .Add(ENGINE_BIND(&target, Listeners, Third));
    // Both ways of raising run on the same event, so the second pass also shows that the first
    // failure left it usable.
    for (bool perFrame : {false, true}) {
        target.calls.clear();
        try {
            if (perFrame) {
                auto routine = event->IterativeInvoke();
                while (routine.MoveNext()) {}
            } else {
                event->InstantInvoke();
            }
            ADD_FAILURE() << "no failure";
        } catch (const Engine::Exception& error) {
            // The exception wraps the listener's own: its message joins the listener's full name
            // and the original text, and Inner keeps the original.
            EXPECT_EQ(error.Message(), "Iteration of listeners failed at IterativeEventTesting.Listeners.Fail\nlistener broke");
            ASSERT_TRUE(error.Inner());
            EXPECT_STREQ(error.Inner()->KindName(), "InvalidOperationException");
        }
        EXPECT_EQ(target.calls, (Strings{"first"}));
    }
    // A delegate bound afresh removes the one added earlier, so delegates match by what they are
    // bound to and not by identity.
    event = event - IterativeEvent::Delegate(ENGINE_BIND(&target, Listeners, Fail));
    target.calls.clear();
    event->InstantInvoke();
    EXPECT_EQ(target.calls, (Strings{"first", "third"}));
}

TEST(IterativeEvent, DroppedOnePerFrameRaiseReleasesTheWalk) {
    auto event = std::make_shared<IterativeEvent>();
    Strings calls;
    event->Add([&] { calls.push_back("old"); });
    {
        auto routine = event->IterativeInvoke();
        routine.MoveNext();
        // This second step calls "old"; the end of the block then destroys the routine before it
        // has finished.
        routine.MoveNext();
    }
    event->Add([&] { calls.push_back("new"); });
    event->InstantInvoke();
    EXPECT_EQ(calls, (Strings{"old", "old", "new"}));
}

TEST(IterativeEvent, NullEventOperatorsAndConversionToAnAction) {
    std::shared_ptr<IterativeEvent> event;
    int calls = 0;
    IterativeEvent::Delegate listener([&] { ++calls; });
    // The operators take the shared_ptr itself, so a null event is allowed: removing from it
    // leaves null, and adding to it makes a new event.
    EXPECT_EQ(event - listener, nullptr);
    event = event + listener;
    ASSERT_NE(event, nullptr);
    IterativeEvent::Delegate action = *event;
    action();
    IterativeEvent single(listener);
    single.Insert(0, listener).InstantInvoke();
    // One call comes from the action and two from single, which holds the same listener twice:
    // duplicates are kept.
    EXPECT_EQ(calls, 3);
}

TEST(IterativeEvent, TimedRaiseWritesEachListenersDuration) {
    Listeners target;
    IterativeEvent event(ENGINE_BIND(&target, Listeners, Second));
    TestSupport::ConsoleCapture console;
    auto routine = event.IterativeInvokeWithLog();
    while (routine.MoveNext()) {}
    EXPECT_EQ(target.calls, (Strings{"second"}));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // measured time varies and is not checked.
    EXPECT_EQ(console.Out().rfind("IterativeEventTesting.Listeners.Second took ", 0), 0u) << console.Out();
    EXPECT_NE(console.Out().find(" ms\n"), std::string::npos);
}

} // namespace
