/*
 * Builds chains of nodes with NodeExtensions, starts them as tasks and checks in which frame each
 * node acts. Start takes the first step itself; after that the walk advances once per frame. An
 * invoke node uses up its step, while a wait that is fulfilled lets the walk go on within the same
 * step. Actions write into a Script journal, and the tests move the stopwatch clock and click the
 * buttons by hand. A sequence disposes itself when it ends or aborts, which takes its click
 * listeners off the button.
 */
#include "support/EngineFixture.h"
#include "SequenceFixture.h"

#include "framework/tasks/Task.h"
#include "framework/tasks/sequencing/TaskSequence.h"
#include "framework/tasks/sequencing/interfaces/NodeExtensions.h"
#include "framework/tasks/sequencing/nodes/SwitchNode.h"
#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace Kestro::Skyrondel::Utility::Tasks;
using namespace Kestro::Skyrondel::Utility::Tasks::Sequencing;
using namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes;
using N = Interfaces::NodeExtensions;
using SequenceFixture::FakeButton;
using SequenceFixture::ManualClock;
using TestSupport::StepFrames;
using Strings = std::vector<std::string>;

// Actions that write into one journal, so a test reads what ran in which frame.
struct Script {
    Strings journal;
    // The delegate holds a pointer to this Script, which therefore has to outlive the sequence. An
    // entry reads text@frame, for example a@12.
    Kestro::Skyrondel::Extensions::Delegate Note(std::string text) {
        return [this, text] { journal.push_back(text + "@" + std::to_string(Engine::Time::FrameCount())); };
    }
};

FakeButton* MakeButton() { return Engine::GameObject::Create("Close")->AddComponent<FakeButton>(); }

// Ends in the step after its last yield: with a count of 2, two steps yield and the third one
// finishes.
Engine::Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_yield nullptr;
}

} // namespace

TEST(TaskSequence, InvokeNodesRunOnePerFrameAndTheTaskFinishesOneFrameAfterTheLast) {
    Script script;
    auto seq = std::make_shared<TaskSequence>();
    // Each call returns the node it added, so the nesting reads from the inside out: a, then b,
    // then c.
    N::ContinueWith(N::ContinueWith(N::StartWith(seq, script.Note("a")), script.Note("b")), script.Note("c"));
    const auto f = Engine::Time::FrameCount();
    // Start runs a within the current frame f; b and c follow in f + 1 and f + 2. The walk meets
    // the end of the chain one step later, which is why the finish is seen at 3.
    auto task = seq->Start();
    int finished = 0;
    task->OnFinish().Add([&] { finished = static_cast<int>(Engine::Time::FrameCount() - f); });
    StepFrames(4);
    EXPECT_EQ(script.journal, (Strings{"a@" + std::to_string(f), "b@" + std::to_string(f + 1),
                                       "c@" + std::to_string(f + 2)}));
    EXPECT_EQ(finished, 3);
}

TEST(TaskSequence, ConditionWaitsPollFromTheStepThatReachesThem) {
    Script script;
    bool open = false;
    auto seq = std::make_shared<TaskSequence>();
    // The first wait is fulfilled at once, so the walk goes on to the second one and stays there
    // while open is false.
    auto ready = N::WaitUntil(N::StartWith(seq, std::make_shared<AwaitNode>([] { return true; })), [&] { return open; });
    N::ContinueWith(ready, script.Note("after"));
    seq->Start();
    StepFrames(2);
    EXPECT_TRUE(script.journal.empty());
    open = true;
    StepFrames(1);
    EXPECT_EQ(script.journal.size(), 1u);
    // A sequence that has not been started has no task to abort.
    EXPECT_THROW(std::make_shared<TaskSequence>()->Abort(), Engine::NullReferenceException);
}

// Converting a floating-point value outside the int64 range is undefined in C++, so huge and
// infinite times are clamped to the limits. 0.0004 seconds are 0.4 ms and round to 0. NaN has no
// millisecond value and is refused.
TEST(WaitForSecondsNode, MillisecondsRoundAndClampWithoutUndefinedConversions) {
    struct Case {
        float seconds;
        std::int64_t ms;
    };
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    for (const Case& c : {Case{0.0004f, 0}, Case{1.0f, 1000}, Case{0.25f, 250}, Case{1e30f, max},
                          Case{INFINITY, max}, Case{-INFINITY, min}})
        EXPECT_EQ(WaitForSecondsNode(c.seconds).Milliseconds(), c.ms) << c.seconds;
    EXPECT_THROW(WaitForSecondsNode(NAN), Engine::ArgumentException);
    EXPECT_EQ(WaitForSecondsNode(1).ToString(), "WaitForSecondsNode: 1000");
}

TEST(WaitForSecondsNode, WaitsForMoreThanItsTimeOnTheRealTimeClockAlsoAtTimeScaleZero) {
    ManualClock clock;
    // Stops engine time, so the waits can end through the stopwatch clock alone.
    Engine::Time::SetTimeScale(0);
    Script script;
    auto seq = std::make_shared<TaskSequence>();
    // The first wait rounds to 0 ms and still blocks: more than 0 ms have to pass, and the manual
    // clock is standing still.
    N::ContinueWith(N::Wait(N::Wait(seq, 0.0004f), 1), script.Note("done"));
    auto task = seq->Start();
    StepFrames(3);
    EXPECT_FALSE(task->IsEnded());
    clock.AdvanceMilliseconds(1); // the first wait lets go; the second starts counting
    // The walk has to reach the second wait before the clock moves on, because its time counts
    // from there.
    StepFrames(2);
    clock.AdvanceMilliseconds(1000);
    StepFrames(2);
    EXPECT_TRUE(script.journal.empty()); // 1000 ms are not more than 1000
    // 1001.5 ms have now passed since the second wait began, more than its 1000.
    clock.AdvanceMilliseconds(1.5);
    StepFrames(1);
    EXPECT_EQ(script.journal.size(), 1u);
}

TEST(TaskSequence, ForceContinueSetWhileAnInvokeNodeRunsReleasesTheNextWait) {
    Script script;
    auto seq = std::make_shared<TaskSequence>();
    int polls = 0;
    auto first = N::StartWith(seq, [&] { seq->ForceContinue(); });
    // polls counts up from 0, so the condition cannot come true. The flag set by the first node,
    // during Start, is what releases this wait.
    N::ContinueWith(N::WaitUntil(first, [&] { return ++polls < 0; }), script.Note("released"));
    seq->Start();
    StepFrames(1);
    EXPECT_EQ(polls, 1); // polled even though the flag lets it go
    EXPECT_EQ(script.journal.size(), 1u);
}

TEST(AwaitClickNode, OnlyAClickAfterTheNodeIsReachedCountsAndAbortUnhooksAtOnce) {
    FakeButton* button = MakeButton();
    Script script;
    auto seq = std::make_shared<TaskSequence>();
    auto click = N::WaitUntilClicked(N::StartWith(seq, script.Note("open")), button);
    N::ContinueWith(click, script.Note("closed"));
    EXPECT_EQ(click->ToString(), "AwaitClickNode: Close");
    // The listener is added when the node is built, not when it is reached. The early click below
    // does arrive, but the node ignores it.
    EXPECT_EQ(button->OnClick().Count(), 1u);
    button->Click(); // before the walk reaches the node
    seq->Start();
    StepFrames(3);
    EXPECT_EQ(script.journal.size(), 1u);
    button->Click();
    StepFrames(1);
    EXPECT_EQ(script.journal.size(), 2u);

    auto waiting = std::make_shared<TaskSequence>();
    N::ContinueWith(N::WaitUntilClicked(waiting, button), script.Note("never"));
    auto task = waiting->Start();
    StepFrames(1);
    waiting->Abort();
    // Checked before another frame is stepped: Abort itself takes off the waiting listener, and
    // the finished first sequence has already dropped its own.
    EXPECT_EQ(button->OnClick().Count(), 0u);
    button->Click();
    StepFrames(2);
    EXPECT_EQ(script.journal.size(), 2u);
    EXPECT_TRUE(task->IsEnded());
}

TEST(SwitchNode, BranchesRunInPlaceAndNestedSwitchesResumeBehindThemselves) {
    Script script;
    int outer = 2;
    auto seq = std::make_shared<TaskSequence>();
    auto choose = N::StartWith(seq, std::make_shared<SwitchNode<int>>([&] { return outer; }));
    auto inner = std::make_shared<IfNode>([] { return true; });
    inner->SetBranch(true, std::make_shared<InvokeNode>(script.Note("inner")));
    // Registers 1 as a known value with nothing to run. That differs from a value without a
    // branch, such as 7 below, which throws.
    choose->SetBranch(1, nullptr);
    choose->SetBranch(2, inner);
    N::ContinueWith(inner, script.Note("behind inner"));
    N::ContinueWith(choose, script.Note("behind outer"));
    // With outer at 2 the walk enters inner, runs its true branch, goes on to what follows inner,
    // and then to what follows choose.
    seq->Start();
    StepFrames(3);
    ASSERT_EQ(script.journal.size(), 3u);
    EXPECT_EQ(script.journal[0].substr(0, 5), "inner");
    EXPECT_EQ(script.journal[1].substr(0, 12), "behind inner");
    EXPECT_EQ(script.journal[2].substr(0, 12), "behind outer");

    outer = 1; // a null branch goes straight on behind the switch
    seq->SetDisposeSelf(false);
    seq->Start();
    EXPECT_EQ(script.journal.back().substr(0, 12), "behind outer");
    // The boxed string has the wrong type for int branches, while 7 has the right type but no
    // branch, so the two fail differently.
    EXPECT_THROW(choose->GetBranch(Engine::Box(std::string("2"))), Engine::InvalidCastException);
    EXPECT_THROW(choose->GetBranch(7), Engine::KeyNotFoundException);
}

TEST(TaskSequence, AThrowingNodeAbortsTheTaskAndTheSequenceDisposesItself) {
    TestSupport::LogCapture log;
    FakeButton* button = MakeButton();
    Script script;
    auto seq = std::make_shared<TaskSequence>();
    auto decide = N::ContinueWith(N::StartWith(seq, script.Note("first")), std::make_shared<IfNode>([] { return false; }));
    decide->SetBranch(true, std::make_shared<InvokeNode>(script.Note("true")));
    N::WaitUntilClicked(decide, button);
    auto task = seq->Start();
    int aborted = 0;
    // Adding the listener after Start is early enough: the first node takes the starting step, and
    // the failure comes one frame later.
    task->OnAbort().Add([&] { ++aborted; });
    StepFrames(1); // the branch look-up finds no branch for false
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "was not present"));
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(task->GetState(), Task::State::Aborted);
    // The walk did not get as far as the click node. Its listener, added when the node was built,
    // goes with the disposed sequence.
    EXPECT_EQ(button->OnClick().Count(), 0u);
}

TEST(ParallelNode, LetsGoOnceEnoughSubSequencesHaveEndedAndTheOthersRunOn) {
    Script script;
    auto seq = std::make_shared<TaskSequence>();
    auto quick = std::make_shared<InvokeNode>(script.Note("quick"));
    auto slow = std::make_shared<TaskNode>(Frames(5));
    // The 1 is the number of sub-sequences that have to end before the walk goes on. quick meets
    // it, while slow is still busy with its five yields.
    auto parallel = N::ContinueWithParallel(seq, 1, {quick, slow});
    N::ContinueWith(parallel, script.Note("after"));
    seq->Start();
    StepFrames(3);
    ASSERT_EQ(script.journal.size(), 2u);
    EXPECT_EQ(script.journal[1].substr(0, 5), "after");
    EXPECT_TRUE(slow->GetTask()->IsRunning());
    // Once the node has started, its set of sub-sequences is closed.
    EXPECT_THROW(parallel->Add(std::make_shared<TaskSequence>()), Engine::InvalidOperationException);
    StepFrames(5);
    EXPECT_TRUE(slow->GetTask()->IsEnded());
}

// The outer sequence's end disposes neither the clock nor the listener of a wait still running.
TEST(ParallelNode, ASubSequenceStillWaitingWhenTheOuterEndsRunsOnToItsEnd) {
    ManualClock clock;
    FakeButton* button = MakeButton();
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "time");
        Script script;
        auto seq = std::make_shared<TaskSequence>();
        // Held through the shared interface, so the rest of the loop body is the same for both
        // kinds of wait.
        std::shared_ptr<Interfaces::IContinueNode> wait;
        if (byClick) wait = std::make_shared<AwaitClickNode>(button);
        else wait = std::make_shared<WaitForSecondsNode>(1.0f);
        N::ContinueWith(wait, script.Note("note"));
        // The empty action ends at once and meets the count of 1, so outer can finish while wait
        // is still pending.
        N::ContinueWithParallel(seq, 1, {std::make_shared<InvokeNode>([] {}), wait});
        auto outer = seq->Start();
        StepFrames(3);
        ASSERT_TRUE(outer->IsEnded());
        ASSERT_TRUE(script.journal.empty());
        if (byClick) button->Click();
        else clock.AdvanceMilliseconds(2000);
        StepFrames(2);
        EXPECT_EQ(script.journal.size(), 1u);
        // No listener is added in the time pass, so this check carries weight in the click pass.
        EXPECT_EQ(button->OnClick().Count(), 0u) << "the sub-sequence disposed itself at its end";
    }
}

TEST(TaskNode, StartsItsTaskWhenReachedAndWaitsForItsEnd) {
    Script script;
    auto seq = std::make_shared<TaskSequence>();
    auto node = N::StartWith(seq, Frames(2));
    N::ContinueWith(node, script.Note("after"));
    // The task exists from construction but starts when the walk arrives. As the node is first in
    // the chain, that happens inside Start.
    EXPECT_TRUE(node->GetTask()->IsWaiting());
    EXPECT_EQ(node->ToString(), "TaskNode: :");
    seq->Start();
    EXPECT_TRUE(node->GetTask()->IsRunning());
    StepFrames(3);
    EXPECT_EQ(script.journal.size(), 1u);
}

TEST(SequenceNodes, QueueLinksInOrderAndDisposalVisitsALoopedChainOnce) {
    auto start = std::make_shared<InvokeNode>([] {});
    // With nothing to link, Queue hands back the node it was given; otherwise it returns the last
    // one linked, ready for the next.
    EXPECT_EQ(N::Queue(start, {}), start);
    FakeButton* button = MakeButton();
    auto a = std::make_shared<AwaitClickNode>(button);
    auto b = std::make_shared<AwaitClickNode>(button);
    EXPECT_EQ(N::Queue(start, {a, b}), b);
    EXPECT_EQ(start->NextNode(), a);
    // The chain now runs start, a, b and back to start. Dispose follows the links and has to stop
    // at a node it has already visited, or it would not return.
    b->SetNextNode(start); // linked back onto itself
    EXPECT_EQ(button->OnClick().Count(), 2u);
    start->Dispose();
    EXPECT_EQ(button->OnClick().Count(), 0u);
    // Opens the ring again, so the nodes do not point at one another in a circle when the test's
    // shared pointers go away.
    b->SetNextNode(nullptr);
}

TEST(SequenceNodes, TextFormsDescribeTheirCalls) {
    struct Screen {
        void Close() {}
        bool IsOpen() { return true; }
    } screen;
    using Kestro::Skyrondel::Extensions::Func;
    // The nodes take their text from the names stored with the bound call. IfNode begins with If
    // and not with its class name, unlike the other two.
    EXPECT_EQ(InvokeNode(ENGINE_BIND(&screen, Screen, Close)).ToString(), "InvokeNode: Screen::Close on Screen");
    EXPECT_EQ(AwaitNode(Func<bool>::Bind(&screen, &Screen::IsOpen, "Screen", "IsOpen")).ToString(),
              "AwaitNode: Screen::IsOpen on Screen");
    EXPECT_EQ(IfNode(Func<bool>::Bind(&screen, &Screen::IsOpen, "Screen", "IsOpen")).ToString(),
              "If: Screen::IsOpen on Screen");
}
