/*
 * Tests Timer, a set of named clocks that run callbacks after a delay or at an interval, each with
 * its own scale. Timers are found through a registry by name, and each stepped frame moves them on
 * by the frame's length times their scale. Callbacks are only counted down and run while frames
 * are stepped, so the tests schedule first, step next and then look at what was called.
 */
#include "support/EngineFixture.h"

#include "framework/timing/Timer.h"
#include "engine/base/Exceptions.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {
using Kestro::Skyrondel::Utility::Timing::Timer;
using TestSupport::StepFrames;
using Frames = std::vector<std::int64_t>;

// The addresses are compared to show that one name leads to one timer object. Looking up an
// unknown name gives null and creates nothing, while Create insists on a new name.
TEST(Timer, RegistryByNameRefusesATakenName) {
    Timer& rating = Timer::GetOrCreateTimer("rating");
    EXPECT_EQ(&Timer::GetOrCreateTimer("rating"), &rating);
    EXPECT_EQ(Timer::GetTimer("rating"), &rating);
    EXPECT_EQ(Timer::GetTimer("unknown"), nullptr);
    EXPECT_THROW(Timer::Create("rating", true), Engine::ArgumentException);
}

// The second argument of Create makes a timer absolute. With the engine at 0.5 and an own scale of
// 2, the relative timer runs at 2 x 0.5 = 1 and turns a 0.1 s frame into 0.1 s, while the absolute
// one ignores the engine and gets 0.2 s.
TEST(Timer, OwnScaleIsMultipliedByTheEngineScaleOnlyWhenRelative) {
    Engine::Time::SetTimeScale(0.5f);
    Timer& relative = Timer::Create("relative", false);
    Timer& absolute = Timer::Create("absolute", true);
    EXPECT_EQ(relative.ToString(), "relative scale:0.5(Relative)");
    relative.SetTimeScale(2);
    absolute.SetTimeScale(2);
    StepFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(relative.DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(absolute.DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(absolute.Scale(3), 6);
    EXPECT_EQ(absolute.ToString(), "absolute scale:2(Absolute)");
}

// After one frame 0.1 s is left for a and 0.05 s for b, so both run in the second frame. They run
// in the order they were scheduled, not by which delay was shorter.
TEST(Timer, ScheduledCallbacksRunWhenTheirDelayHasRunDownInSchedulingOrder) {
    Timer& timer = Timer::GetOrCreateTimer("t");
    std::vector<std::string> calls;
    timer.Schedule([&] { calls.push_back("now"); }, 0);
    timer.Schedule([&] { calls.push_back("a"); }, 0.2f);
    timer.Schedule([&] { calls.push_back("b"); }, std::chrono::milliseconds(150));
    StepFrames(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    StepFrames(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "a", "b"}));
    EXPECT_EQ(timer.PendingCount(), 0u);
}

// At engine scale 0 no timer time passes, so the 0.05 s never run down. A delay of zero has
// nothing left to count and runs once.
TEST(Timer, RelativeTimerStandsStillAtEngineScaleZeroExceptForZeroDelays) {
    Timer& timer = Timer::GetOrCreateTimer("t");
    Engine::Time::SetTimeScale(0);
    int later = 0, now = 0;
    timer.Schedule([&] { ++later; }, 0.05f);
    timer.Schedule([&] { ++now; }, 0);
    StepFrames(5, 0.1f);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(now, 1);
}

TEST(Timer, RepeatFiresAfterTheInitialDelayThenEveryIntervalCountingTheFiringFrame) {
    // 1/16 s frames at own scale 4: 0.25 s of timer time per frame.
    Timer& timer = Timer::Create("repeat", true);
    timer.SetTimeScale(4);
    Frames fired;
    // The interval comes first and the initial delay second. The delay of 0.5 s takes two frames;
    // the interval of 1 s takes four, but the frame that fires is already the first of them, so
    // the calls lie three frames apart.
    timer.Repeat([&] { fired.push_back(Engine::Time::FrameCount()); }, 1, 0.5f);
    const auto start = Engine::Time::FrameCount();
    StepFrames(9, 0.0625f);
    EXPECT_EQ(fired, (Frames{start + 2, start + 5, start + 8}));
}

// A hundred intervals of 0.001 s fit into a 0.1 s frame, yet two frames give four calls. Code that
// counts on one call per interval needs an interval longer than a frame.
TEST(Timer, IntervalShorterThanTheFrameRunsAFewTimesPerFrameInsteadOfForEver) {
    Timer& timer = Timer::GetOrCreateTimer("fast");
    int calls = 0;
    timer.Repeat([&] { ++calls; }, 0.001f);
    StepFrames(2, 0.1f);
    EXPECT_EQ(calls, 4);
}

TEST(Timer, RepeatRejectsAnIntervalOfZeroOrLess) {
    Timer& timer = Timer::GetOrCreateTimer("t");
    for (float interval : {0.0f, -1.0f})
        EXPECT_THROW(timer.Repeat([] {}, interval), Engine::ArgumentOutOfRangeException);
    // A valid initial delay does not make up for a zero interval, and a refused call leaves
    // nothing scheduled.
    EXPECT_THROW(timer.Repeat([] {}, 0, 1), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(timer.PendingCount(), 0u);
}

// Each callback's failure is contained, so the next one on the same timer and those of other
// timers still run in that phase. The second frame shows that the failed callback is not tried
// again.
TEST(Timer, ThrowingCallbackIsLoggedAndDroppedWhileTheOthersRun) {
    TestSupport::LogCapture log;
    Timer& first = Timer::GetOrCreateTimer("first");
    Timer& second = Timer::GetOrCreateTimer("second");
    int firstAfter = 0, secondCalls = 0, failures = 0;
    first.Schedule([&] {
        ++failures;
        throw Engine::InvalidOperationException("callback broke");
    }, 0);
    first.Schedule([&] { ++firstAfter; }, 0);
    second.Schedule([&] { ++secondCalls; }, 0);
    StepFrames(2, 0.1f);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(firstAfter, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "callback broke"));
}

// The callback is built without a timer, so the test counts it down itself. A static delegate has
// no target, which prints as NULL, and Reset brings back the full 300 s.
TEST(TimerCallback, TextFormNamesTheActionAndTheTimeLeft) {
    Timer::Callback named(Timer::Delegate::Static([] {}, "Kestro.Skyrondel.RatingPrompt", "Show"), 300);
    EXPECT_EQ(named.ToString(), "Callback Kestro.Skyrondel.RatingPrompt::Show on NULL in 300s");
    named.CountDown(299.5f);
    EXPECT_FALSE(named.Expired());
    EXPECT_EQ(named.ToString(), "Callback Kestro.Skyrondel.RatingPrompt::Show on NULL in 0.5s");
    named.Reset();
    EXPECT_EQ(named.Remaining(), 300);
}

// A callback of the timer phase that creates timers (enough to move the registry's list).
TEST(Timer, ACallbackThatCreatesTimersDuringTheTimerPhaseLeavesItSound) {
    int called = 0;
    Timer::GetOrCreateTimer("maker").Schedule([&] {
        // Each new timer gets a callback of its own with no delay, so the total of 32 shows that
        // none was lost while the registry grew.
        for (int i = 0; i < 32; ++i) Timer::Create("made" + std::to_string(i), false).Schedule([&] { ++called; }, 0);
    }, 0);
    StepFrames(2);
    EXPECT_EQ(called, 32);
}

} // namespace
