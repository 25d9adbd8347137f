#include "support/EngineFixture.h"
#include "support/RecordingBehaviour.h"

#include "engine/base/Exceptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Runtime;
using Engine::Time;
using Strings = std::vector<std::string>;

TEST(Runtime, OneFrameRunsItsPhasesInTheFixedOrder) {
    auto journal = TestSupport::MakeJournal();
    struct Phased : TestSupport::RecordingBehaviour {
        void Update() override {
            RecordingBehaviour::Update();
            StartRoutine([](TestSupport::Journal j) -> Engine::Routine {
                co_yield Engine::WaitForEndOfFrame{};
                j->push_back("EndOfFrame");
            }(journal));
            StartRoutine([](TestSupport::Journal j) -> Engine::Routine {
                co_yield nullptr;
                j->push_back("Routines");
            }(journal));
            Engine::Object::Destroy(GetGameObject());
        }
    };
    Time::SetFixedDeltaTime(0.05f);
    auto& phases = Runtime::FramePhases();
    phases.physicsStep = [&] { journal->push_back("Physics"); };
    phases.input = [&] { journal->push_back("Input"); };
    phases.layout = [&] { journal->push_back("Layout"); };
    phases.draw = [&] { journal->push_back("Draw"); };
    auto behaviour = GameObject::Create("A")->AddComponent<Phased>();
    behaviour->journal = journal;
    behaviour->recordFixedSteps = true;
    journal->clear();
    Runtime::Step(0.1f); // two fixed steps are due
    EXPECT_EQ(*journal, (Strings{"A.Start", "A.FixedUpdate", "Physics", "A.FixedUpdate", "Physics", "Input", "A.Update",
                                 "A.LateUpdate", "Layout", "Draw", "EndOfFrame", "A.OnDisable", "A.OnDestroy"}));
}

TEST(Runtime, ClocksCapTheFrameScaleGameTimeAndRestartTheLevelClockOnLoad) {
    Runtime::Step(0.05f);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    Runtime::Step(2.0f); // a long stall counts as the cap in game time, in full in real time
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 2.05f);
    Time::SetTimeScale(0.5f);
    Runtime::Step(0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.175f);
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    Engine::SceneManager::LoadScene("Empty");
    Runtime::Step(0.05f);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    EXPECT_THROW(Time::SetTimeScale(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Time::SetFixedDeltaTime(0), Engine::ArgumentOutOfRangeException);
}

TEST(Runtime, FixedStepsSeeTheFixedDeltaAndFollowScaledTime) {
    struct Fixed : Engine::Behaviour {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = Time::DeltaTime();
        }
    };
    auto fixed = GameObject::Create("A")->AddComponent<Fixed>();
    TestSupport::StepFrames(8, 0.0625f); // 0.5 s at 1/60 s per step
    EXPECT_EQ(fixed->steps, 30);
    EXPECT_FLOAT_EQ(fixed->seenDelta, 1.0f / 60);
    Time::SetTimeScale(0);
    TestSupport::StepFrames(4, 0.0625f);
    EXPECT_EQ(fixed->steps, 30);
}

TEST(Runtime, ASceneLoadRequestedInFrameFIsAppliedAtTheStartOfFrameFPlusOne) {
    TestSupport::LogCapture log;
    auto journal = TestSupport::MakeJournal();
    struct Requests : TestSupport::RecordingBehaviour {
        void Update() override {
            RecordingBehaviour::Update();
            if (Time::FrameCount() == 1) Engine::SceneManager::LoadScene("Empty");
        }
    };
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    auto requester = GameObject::Create("A")->AddComponent<Requests>();
    requester->journal = journal;
    GameObject* kept = GameObject::Create("Kept");
    Engine::Object::DontDestroyOnLoad(kept);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    std::vector<std::string> loadedScenes;
    Engine::SceneManager::SceneLoaded().Add([&](Engine::Scene& scene) {
        loadedScenes.push_back(scene.Name() + "@F" + std::to_string(Time::FrameCount()));
    });
    Runtime::Step(0.01f);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Untitled");
    EXPECT_EQ(journal->back(), "A.LateUpdate");
    Runtime::Step(0.01f);
    EXPECT_EQ(loadedScenes, (Strings{"Empty@F2"}));
    EXPECT_EQ(journal->back(), "A.OnDestroy");
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Scene 'Empty' loaded"));
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_FALSE(hidden->IsDestroyed());
    EXPECT_EQ(hidden->GetScene(), &Engine::SceneManager::PersistentScene());
}

TEST(Runtime, TargetFrameRateDefaultsTo60) {
    EXPECT_EQ(Runtime::TargetFrameRate(), 60);
    Runtime::SetTargetFrameRate(30);
    EXPECT_EQ(Runtime::TargetFrameRate(), 30);
    Runtime::SetTargetFrameRate(-1);
    EXPECT_EQ(Runtime::TargetFrameRate(), 60);
}

} // namespace
