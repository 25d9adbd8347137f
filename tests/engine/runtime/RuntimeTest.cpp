/*
 * Drives whole frames through Runtime::Step and compares what ran, and in which order, with an
 * expected list. Behaviours, frame services and a pointer listener push labels into a shared
 * journal, so one comparison can cover callbacks, routines, physics, input and layout. Objects are
 * built first, the journal is cleared after setup where needed, and then the steps run. Other
 * tests read clocks, fixed step counts, scene loads and the target frame rate. Expectations such
 * as a frame count of 1 after the first step need engine state that starts fresh in each test.
 */
#include "support/EngineFixture.h"
#include "support/RecordingBehaviour.h"

#include "engine/base/Exceptions.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutPhase.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Runtime;
using Engine::Time;
using Strings = std::vector<std::string>;

// Records a frame slot's run; the slots are free in the engine's own tests.
struct RecordingService final : Engine::FrameService {
    Engine::FrameSlot slot;
    TestSupport::Journal journal;
    const char* label;
    RecordingService(Engine::FrameSlot s, TestSupport::Journal j, const char* l) : slot(s), journal(std::move(j)), label(l) {
        Engine::FrameServices::Attach(slot, *this);
    }
    ~RecordingService() { Engine::FrameServices::Detach(slot, *this); }
    void RunFrame() override { journal->push_back(label); }
};

TEST(Runtime, OneFrameRunsItsPhasesInTheFixedOrder) {
    auto journal = TestSupport::MakeJournal();
    struct Phased : TestSupport::RecordingBehaviour {
        Engine::Behaviour* routineHost = nullptr; // survives this object's destruction
        void FixedUpdate() override {
            RecordingBehaviour::FixedUpdate();
            // The journal comes in as a parameter because a coroutine copies its parameters into
            // its own frame. A capture would live in the temporary lambda, which is gone when this
            // statement ends, before the routine resumes.
            routineHost->StartRoutine([](TestSupport::Journal j) -> Engine::Routine {
                co_yield Engine::WaitForFixedUpdate{};
                j->push_back("FixedWait");
            }(journal));
        }
        void Update() override {
            RecordingBehaviour::Update();
            routineHost->StartRoutine([](TestSupport::Journal j) -> Engine::Routine {
                co_yield Engine::WaitForEndOfFrame{};
                j->push_back("EndOfFrame");
            }(journal));
            // Started in Update, this routine does not resume in the same frame: its label shows
            // up in the next one, after A is gone, which is why the host is a separate object.
            routineHost->StartRoutine([](TestSupport::Journal j) -> Engine::Routine {
                co_yield nullptr;
                j->push_back("Routines");
            }(journal));
            // Destroy is deferred, so A still gets LateUpdate in this frame, and OnDisable and
            // OnDestroy come after the end-of-frame routine.
            Engine::Object::Destroy(GetGameObject());
        }
    };
    Time::SetFixedDeltaTime(0.05f);
    RecordingService http(Engine::FrameSlot::HttpPolling, journal, "HttpPolling");
    RecordingService timers(Engine::FrameSlot::Timers, journal, "Timers");
    auto behaviour = GameObject::Create("A")->AddComponent<Phased>();
    behaviour->journal = journal;
    behaviour->recordFixedSteps = true;
    behaviour->routineHost = GameObject::Create("B")->AddComponent<Engine::Behaviour>();
    journal->clear();
    Runtime::Step(0.1f); // two fixed steps are due
    Runtime::Step(0.0f);
    EXPECT_EQ(*journal, (Strings{"A.Start", "A.FixedUpdate", "FixedWait", "A.FixedUpdate", "FixedWait", "HttpPolling", "A.Update",
                                 "Timers", "A.LateUpdate", "EndOfFrame", "A.OnDisable", "A.OnDestroy",
                                 // the next frame: no fixed step is due
                                 "HttpPolling", "Routines", "Timers"}));
}

// The engine's own phases between the behaviours' walks: contacts inside their fixed step,
// pointer events before Update, layout after LateUpdate.
TEST(Runtime, PhysicsInputAndLayoutRunInTheirPlacesOfTheFrame) {
    auto journal = TestSupport::MakeJournal();
    struct Phased : TestSupport::RecordingBehaviour {
        void OnTriggerEnter2D(Engine::Collider2D&) override { Note("TriggerEnter"); }
        void Update() override {
            RecordingBehaviour::Update();
            // The size change is not reported on the spot: the layout phase delivers it, so
            // A.DimensionsChange comes after A.LateUpdate.
            GetGameObject()->GetRectTransform()->SetSizeDelta({30, 40});
        }
    };
    struct Listener : Engine::IPointerListener {
        TestSupport::Journal journal;
        void OnPointerDown(const Engine::PointerEventData&) override { journal->push_back("PointerDown"); }
    } listener;
    listener.journal = journal;
    Engine::Input::AddListener(listener);
    // Equal to the step length below, so exactly one fixed step falls due.
    Time::SetFixedDeltaTime(1.0f / 60);
    GameObject* sensor = GameObject::Create("A", GameObject::TransformKind::Rect);
    sensor->AddComponent<Engine::BoxCollider2D>()->SetTrigger(true);
    auto* behaviour = sensor->AddComponent<Phased>();
    behaviour->journal = journal;
    behaviour->recordFixedSteps = true;
    GameObject* mover = GameObject::Create("K");
    mover->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    mover->AddComponent<Engine::BoxCollider2D>();
    // Must come before the clear: any report it causes is dropped there, so the one expected
    // A.DimensionsChange stems from Update.
    Engine::LayoutPhase::Run(); // the new rectangle's own mark
    journal->clear();
    Engine::Input::Enqueue({0, Engine::PointerAction::Down, {10, 10}});
    Runtime::Step(1.0f / 60);
    EXPECT_EQ(*journal, (Strings{"A.Start", "A.FixedUpdate", "A.TriggerEnter", "PointerDown", "A.Update", "A.LateUpdate",
                                 "A.DimensionsChange"}));
    // The listener is a local, so it has to be taken off before it goes out of scope. EXPECT_EQ
    // does not return on failure, so this line is reached even when the comparison fails.
    Engine::Input::RemoveListener(listener);
}

TEST(Runtime, AFrameSlotHasOneOwner) {
    auto journal = TestSupport::MakeJournal();
    RecordingService first(Engine::FrameSlot::Timers, journal, "first");
    // Attach throws inside the constructor body, so the destructor of the second service never
    // runs and cannot detach the first. The step below shows the first still in the slot.
    EXPECT_THROW(RecordingService(Engine::FrameSlot::Timers, journal, "second"), Engine::InvalidOperationException);
    Runtime::Step(0.0625f);
    EXPECT_EQ(*journal, (Strings{"first"}));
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
    // 0.05 from the first step, 0.1 for the capped stall and 0.05 * 0.5 = 0.025 from the scaled
    // step make 0.175.
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.175f);
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    Engine::SceneManager::LoadScene("Empty");
    Runtime::Step(0.05f);
    // The load requested above is applied at the start of this step, and the step's own time does
    // not count for the new level.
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
    // 0.0625 is exact in binary, so the frame times add up without rounding, and it differs from
    // 1/60, so seenDelta can tell the two deltas apart. The first frame covers 3.75 steps: three
    // run and the rest carries over, until 0.5 * 60 = 30 have run.
    TestSupport::StepFrames(8, 0.0625f); // 0.5 s at 1/60 s per step
    EXPECT_EQ(fixed->steps, 30);
    EXPECT_FLOAT_EQ(fixed->seenDelta, 1.0f / 60);
    // A zero scale is accepted and gives no game time, so no fixed step falls due and the count
    // stays at 30.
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
    // The frame count has already moved to 2 when the load is applied.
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
    // -1 brings back the default instead of being stored.
    Runtime::SetTargetFrameRate(-1);
    EXPECT_EQ(Runtime::TargetFrameRate(), 60);
}

} // namespace
