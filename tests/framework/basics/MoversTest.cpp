/*
 * Checks the movers by stepping frames and reading the transforms back. A default StepFrames frame
 * lasts 1/16 s, so 16 frames make one game second. The first two tests build their objects in code
 * and set the component fields before stepping; the last one loads a scene from the test data
 * directory and looks its objects up by name after the frames have run.
 */
#include "framework/basics/Looper.h"
#include "framework/basics/Move.h"
#include "framework/basics/Rotator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Kestro::Skyrondel::Utility::Basics;
using Engine::Vector3;
using TestSupport::StepFrames;

TEST(Movers, ALooperWrapsPastTheToleranceOnly) {
    auto object = Engine::GameObject::Create("Looping");
    auto looper = object->AddComponent<Looper>();
    looper->min = {-100, -100, 0};
    looper->max = {100, 100, 0};
    // Wrapping puts the object 0.2 inside the opposite edge and drops the overshoot: -100.3
    // becomes 100 - 0.2 = 99.8, not 99.7. At 100.1 it stays where it is, still within the
    // tolerance.
    const struct {
        float x, expected;
    } cases[] = {{-100.3f, 99.8f}, {100.1f, 100.1f}, {100.3f, -99.8f}, {0, 0}};
    for (const auto& c : cases) {
        object->GetTransform().SetLocalPosition({c.x, 0, 0});
        StepFrames(1);
        EXPECT_NEAR(object->GetTransform().LocalPosition().x, c.expected, 1e-4f) << c.x;
    }
}

TEST(Movers, MoveAndRotatorFollowGameTimeAndChildrenKeepTheirOrientation) {
    auto object = Engine::GameObject::Create("Turning");
    auto child = Engine::GameObject::Create("Child");
    child->SetParent(object);
    auto rotator = object->AddComponent<Rotator>();
    rotator->rotation = {0, 0, 90};
    auto move = object->AddComponent<Move>();
    move->movement = {1, 0, 0};
    StepFrames(16);
    EXPECT_NEAR(object->GetTransform().EulerAngles().z, 90, 1e-3f);
    EXPECT_NEAR(child->GetTransform().EulerAngles().z, 0, 1e-3f);
    // One unit a second while turning 90 degrees a second traces a quarter circle of radius 1 /
    // (pi / 2), about 0.64, so y passes 0.5. Moving along the world x axis would leave y at 0.
    EXPECT_GT(object->GetTransform().Position().y, 0.5f) << "it moves along its own turning x axis";

    Engine::Time::SetTimeScale(0);
    const Vector3 still = object->GetTransform().Position();
    StepFrames(4);
    EXPECT_EQ(object->GetTransform().Position(), still);
}

TEST(Movers, ASceneOfMoversLoadsAndRunsHeadless) {
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    Engine::SceneManager::LoadScene("Movers");
    StepFrames(120);
    ASSERT_EQ(Engine::SceneManager::ActiveScene().Name(), "Movers");
    auto drifter = Engine::GameObject::Find("Drifter");
    ASSERT_NE(drifter, nullptr);
    ASSERT_NE(drifter->GetComponent<Move>(), nullptr);
    ASSERT_NE(drifter->GetComponent<Looper>(), nullptr);
    const float x = drifter->GetTransform().Position().x;
    EXPECT_GE(x, -1.2f);
    EXPECT_LE(x, 1.2f) << "120 frames at 4 units a second would reach 30 without the wrap";
    auto spinner = Engine::GameObject::Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    // 120 frames are 7.5 s, and 45 * 7.5 = 337.5 degrees, still short of a full turn.
    EXPECT_NEAR(spinner->GetTransform().EulerAngles().z, std::fmod(45 * 7.5f, 360.0f), 1e-2f);
}

} // namespace
