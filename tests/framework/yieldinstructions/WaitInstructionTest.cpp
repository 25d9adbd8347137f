/*
 * Asks two wait instructions directly whether to go on waiting, with the runtime stepped by hand
 * in between. Both measure time from their construction, not from the first question.
 */
#include "framework/yieldinstructions/WaitForSecondsPauseable.h"
#include "framework/yieldinstructions/WaitUntilWithTimeout.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {
using Kestro::Skyrondel::Utility::YieldInstructions::WaitForSecondsPauseable;
using Kestro::Skyrondel::Utility::YieldInstructions::WaitUntilWithTimeout;

// A sixteenth of a second is exact in binary, so two frames make exactly 0.125 and the limit
// itself can be tested.
constexpr float Frame = 0.0625f;

TEST(WaitForSecondsPauseable, RealTimeCountsDuringAPauseWhichOnlyHoldsTheWait) {
    bool paused = false;
    WaitForSecondsPauseable zero(0, [&] { return paused; });
    EXPECT_FALSE(zero.KeepWaiting());
    paused = true;
    EXPECT_TRUE(zero.KeepWaiting());

    WaitForSecondsPauseable wait(0.125f, [&] { return paused; });
    Engine::Time::SetTimeScale(0); // real time: the scale does not matter
    // Four frames make 0.25, twice the wait, so only the pause still holds it and it ends as soon
    // as the pause does.
    for (int i = 0; i < 4; ++i) Engine::Runtime::Step(Frame);
    EXPECT_TRUE(wait.KeepWaiting());
    paused = false;
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST(WaitUntilWithTimeout, PredicateFirstThenStrictlyLongerThanTheTimeout) {
    bool ready = false;
    WaitUntilWithTimeout wait([&] { return ready; }, 0.125f);
    Engine::Runtime::Step(Frame);
    Engine::Runtime::Step(Frame);
    EXPECT_TRUE(wait.KeepWaiting()); // exactly the timeout: still waiting
    EXPECT_FALSE(wait.TimedOut());
    Engine::Runtime::Step(Frame);
    ready = true; // true in the frame the timeout passes: not a timeout
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_FALSE(wait.TimedOut());
    ready = false;
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_TRUE(wait.TimedOut());

    // With a timeout of 0 no time has passed yet, which is not longer than 0, so one frame is
    // needed before it ends.
    WaitUntilWithTimeout immediate([] { return false; }, 0);
    EXPECT_TRUE(immediate.KeepWaiting());
    Engine::Runtime::Step(Frame);
    EXPECT_FALSE(immediate.KeepWaiting());
    EXPECT_TRUE(immediate.TimedOut());
}

} // namespace
