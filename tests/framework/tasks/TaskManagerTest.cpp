/*
 * Checks light coroutines, which a single TaskManager steps, and delayed calls hosted by a
 * behaviour. A light routine is queued without running and then advances one step per frame, in
 * the order of adding. Progress is counted in shared integers handed to the coroutines, so the
 * tests can read it from outside.
 */
#include "support/EngineFixture.h"

#include "framework/tasks/BehaviourExtension.h"
#include "framework/tasks/TaskManager.h"
#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Kestro::Skyrondel::Utility::Tasks::BehaviourExtension;
using Kestro::Skyrondel::Utility::Tasks::TaskManager;
using TestSupport::StepFrames;

// The counter is passed by value: a coroutine keeps its parameters in its frame, so the integer
// lives as long as the routine. The five-second wait is there to be ignored; if it were honoured,
// the count would stay at 1 during the few frames stepped.
Engine::Routine WaitingLong(std::shared_ptr<int> steps) {
    while (true) {
        ++*steps;
        co_yield Engine::WaitForSeconds{5};
    }
}

Engine::Routine FailingAtSecondStep(std::shared_ptr<int> steps) {
    ++*steps;
    co_yield nullptr;
    throw Engine::InvalidOperationException("light routine broke");
}

TEST(TaskManager, LivesOnAHiddenPersistentObjectAndIsRemadeAfterItsDestruction) {
    TaskManager* manager = TaskManager::Instance();
    EXPECT_EQ(TaskManager::Instance(), manager);
    Engine::GameObject* object = manager->GetGameObject();
    EXPECT_EQ(object->Name(), "TaskManager");
    EXPECT_EQ(object->GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(object->GetScene(), &Engine::SceneManager::PersistentScene());

    // Gives the first manager a routine, so the count of 0 below shows that nothing is carried
    // over to the new one.
    TaskManager::LightCoroutine(WaitingLong(std::make_shared<int>(0)));
    Engine::Object::DestroyImmediate(object);
    TaskManager* remade = TaskManager::Instance();
    EXPECT_EQ(remade->LightRoutineCount(), 0);
}

TEST(TaskManager, LightRoutinesAdvanceOneStepPerFrameWhateverTheyYield) {
    auto steps = std::make_shared<int>(0);
    BehaviourExtension::StartLightCoroutine(WaitingLong(steps));
    EXPECT_EQ(*steps, 0);
    StepFrames(3);
    EXPECT_EQ(*steps, 3);
}

TEST(TaskManager, FailingLightRoutineStopsThatFramesWalkWhichIsStillClosed) {
    TestSupport::LogCapture log;
    auto failing = std::make_shared<int>(0);
    auto after = std::make_shared<int>(0);
    // Added first and therefore stepped first. Frame 1 steps both routines; in frame 2 this one
    // throws and the walk ends before the other; frame 3 takes the other from 1 to 2.
    TaskManager::LightCoroutine(FailingAtSecondStep(failing));
    TaskManager::LightCoroutine(WaitingLong(after));
    StepFrames(2);
    EXPECT_EQ(*after, 1); // not stepped in the frame of the failure
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "light routine broke"));
    StepFrames(1);
    EXPECT_EQ(*after, 2);
    EXPECT_EQ(TaskManager::Instance()->LightRoutineCount(), 1); // the failed one ran out
}

TEST(BehaviourExtension, InvokeDelayedByFramesAndBySeconds) {
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
    std::vector<std::string> calls;
    // The type of the delay picks its meaning: an int counts frames, a float counts seconds. Zero
    // frames runs the action inside the call.
    BehaviourExtension::InvokeDelayed(*host, [&] { calls.push_back("0 frames"); }, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"0 frames"}));
    BehaviourExtension::InvokeDelayed(*host, [&] { calls.push_back("2 frames"); }, 2);
    // Without a delay the action waits one frame, and its return value is dropped.
    BehaviourExtension::InvokeDelayed(*host, [&] { return calls.emplace_back("1 frame").size(); });
    BehaviourExtension::InvokeDelayed(*host, [&] { calls.push_back("0.15 s"); }, 0.15f);
    StepFrames(1, 0.1f);
    EXPECT_EQ(calls.size(), 2u);
    // Now 0.2 seconds have passed, which covers the 0.15 as well as the two frames.
    StepFrames(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"0 frames", "1 frame", "2 frames", "0.15 s"}));

    BehaviourExtension::InvokeDelayed(*host, [&] { calls.push_back("dropped"); }, 1);
    // Deactivating the host ends its routines, so the waiting call is lost.
    host->GetGameObject()->SetActive(false);
    StepFrames(2);
    EXPECT_EQ(calls.size(), 4u);
}

} // namespace
