/*
 * Covers tweens that hold a transform in place and the series that runs waits, actions and
 * routines one after another. A lock records what it holds in its first step, which runs inside
 * the call that starts it, and puts it back in later frames; errors on the way end the routine and
 * reach the log instead of the caller. The series tests count frames of 1/16 s to show which
 * elements share a step and which wait for the next.
 */
#include "framework/animations/AnimationSeries.h"
#include "framework/animations/GlobalScaleLock.h"
#include "framework/animations/TransformLock.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::Extensions::BehaviourAnimationExtension;
using namespace Kestro::Skyrondel::Utility::Animations;
using Engine::Vector3;
using TestSupport::StepFrames;

// The routines run on the parent's behaviour while the locks act on the child, which is passed as
// the target. Members are initialised in the order declared, so the parent must come before the
// host made from it.
class Locks : public ::testing::Test {
protected:
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    Engine::GameObject* object = Engine::GameObject::Create("Locked");
    Engine::Behaviour* host = parent->AddComponent<Engine::Behaviour>();
    TestSupport::LogCapture log;

    void SetUp() override { object->SetParent(parent); }
};

TEST_F(Locks, AScaleLockKeepsTheWorldSizeWhileTheParentGrows) {
    object->GetTransform().SetLocalScale({3, 3, 3});
    auto lock = std::make_shared<GlobalScaleLock>(1.0f);
    BehaviourAnimationExtension::RunAnimation(*host, lock, object);
    // Changed only after the lock has started and taken the world scale of 3. Under a parent of 2
    // the local scale must become 3 / 2 = 1.5 in x and y, while z is set to 1.
    parent->GetTransform().SetLocalScale({2, 2, 2});
    StepFrames(1);
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(1.5f, 1.5f, 1));
}

TEST_F(Locks, APredicateLockFalseFromTheStartAppliesTheScaleOnceAndEnds) {
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto lock = std::make_shared<GlobalScaleLock>([] { return false; });
    // The first step already finds the predicate false, so the handle has ended before any frame
    // is stepped.
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, lock, object);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(Locks, AScaleLockWithoutAParentFailsAtTheFirstUpdate) {
    auto lock = std::make_shared<GlobalScaleLock>(1.0f);
    // The target is the parent object, which has no parent itself. The start does not need one, so
    // the failure waits for the first frame.
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, lock, parent);
    EXPECT_TRUE(handle.IsRunning());
    StepFrames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "Object reference"));
}

TEST_F(Locks, ATransformLockUndoesMovesAtTheEndOfEachFrame) {
    // Names match whatever their case, as the spellings here show.
    auto lock = std::make_shared<TransformLock>(1.0f, std::vector<std::string>{"position", "LOCALSCALE"});
    BehaviourAnimationExtension::RunAnimation(*host, lock, object);
    object->GetTransform().SetPosition({4, 4, 0});
    object->GetTransform().SetLocalScale({2, 2, 2});
    StepFrames(1);
    EXPECT_EQ(object->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

// Names are resolved to members before duplicates are looked for: the second case repeats the name
// in lower case, yet the message gives the key as Position.
TEST_F(Locks, ATransformLockRefusesUnknownAndRepeatedNamesAtTheStart) {
    const struct {
        std::vector<std::string> names;
        const char* message;
    } cases[] = {
        {{"Position", "Wobble"}, "Member 'Engine.Transform.Wobble' not found."},
        {{"Position", "position"}, "An item with the same key has already been added. Key: Position"},
    };
    for (const auto& c : cases) {
        auto handle =
            BehaviourAnimationExtension::RunAnimation(*host, std::make_shared<TransformLock>(1.0f, c.names), object);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, c.message)) << c.message;
    }
}

// The journal is taken by value because the coroutine keeps its parameters while suspended; a
// reference could outlive the pointer it was given. Each null yield waits one frame, and a fourth
// resume is needed to run off the end.
Engine::Routine ThreeSteps(std::shared_ptr<std::vector<std::string>> journal) {
    for (int i = 1; i <= 3; ++i) {
        journal->push_back("routine " + std::to_string(i));
        co_yield nullptr;
    }
}

TEST(AnimationSeries, RunsAWaitThenAnActionThenARoutine) {
    auto host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
    auto journal = std::make_shared<std::vector<std::string>>();
    auto series = std::make_shared<AnimationSeries>();
    series->Add(Engine::YieldValue(Engine::WaitForSeconds{0.25f}));
    series->Add([journal] { journal->push_back("action"); });
    series->Add(ThreeSteps(journal));
    auto handle = host->StartRoutine(series);
    // The quarter second is four frames. The fourth ends the wait and runs the action in the same
    // step, but the routine begins only a frame later.
    StepFrames(3);
    EXPECT_TRUE(journal->empty()) << "the wait of a quarter second";
    StepFrames(1);
    EXPECT_EQ(*journal, std::vector<std::string>{"action"});
    StepFrames(3);
    EXPECT_EQ(journal->size(), 4u);
    EXPECT_TRUE(handle.IsRunning());
    // The routine has written its third entry but still hangs on its last yield; this frame lets
    // it and the series finish.
    StepFrames(1);
    EXPECT_FALSE(handle.IsRunning());
    int elements = 0;
    // Running the series does not use up its elements.
    for ([[maybe_unused]] const auto& element : *series) ++elements;
    EXPECT_EQ(elements, 3);
}

TEST(AnimationSeries, PollsConditionWaitsInItsOwnStep) {
    auto host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
    bool open = true;
    int after = 0;
    auto series = std::make_shared<AnimationSeries>();
    series->Add(Engine::YieldValue(Engine::WaitUntil{[&] { return open; }}));
    series->Add([&] { ++after; });
    host->StartRoutine(series);
    // No frame has been stepped: the wait and the action both ran inside the starting call.
    EXPECT_EQ(after, 1) << "a condition that holds passes at once";

    open = false;
    after = 0;
    // The series keeps its place between runs, so it must be rewound before it can start over.
    series->Reset();
    host->StartRoutine(series);
    StepFrames(2);
    EXPECT_EQ(after, 0);
    open = true;
    StepFrames(1);
    EXPECT_EQ(after, 1);
}

TEST(AnimationSeries, AnElementResettingItsSeriesLoopsItFromTheNextStep) {
    auto host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
    int first = 0, second = 0;
    auto series = std::make_shared<AnimationSeries>();
    series->Add([&] { ++first; });
    // A raw pointer, because a shared one stored in the series' own element would keep the series
    // alive forever.
    series->Add([&, looped = series.get()] {
        ++second;
        looped->Reset();
    });
    auto handle = host->StartRoutine(series);
    // The start and eight frames make nine steps with one action each: the first runs on steps 1,
    // 3, 5, 7 and 9, the second on the four between.
    StepFrames(8);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 4);
    EXPECT_TRUE(handle.IsRunning());
    // The loop has no end of its own, and its actions refer to counters local to this test.
    host->StopRoutine(handle);
}

} // namespace
