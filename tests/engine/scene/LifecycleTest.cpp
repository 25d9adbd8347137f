/*
 * Checks when behaviour callbacks run, from creation through frames to destruction, mostly by
 * having recorders append entries such as A.Start to a shared journal. Awake and OnEnable come at
 * creation or first activation, Start waits for a frame, and the per-frame callbacks walk the
 * behaviours in creation order. Several tests clear the journal before the action they check, so
 * that setup entries don't mix with its results. The later tests change the set of behaviours
 * while a walk or a routine is running and check who still gets called.
 */
#include "support/RecordingBehaviour.h"
#include "support/EngineFixture.h"

#include "engine/base/Exceptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
using Engine::GameObject;
using Strings = std::vector<std::string>;
using TestSupport::AddRecorder;

TEST(Lifecycle, AddComponentAwakesAndEnablesThenStartPrecedesFirstUpdateOnce) {
    auto journal = TestSupport::MakeJournal();
    auto recorder = AddRecorder(GameObject::Create("A"), journal);
    EXPECT_EQ(*journal, (Strings{"A.Awake", "A.OnEnable"}));
    journal->clear();
    Engine::Runtime::Step(0.01f);
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(*journal, (Strings{"A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
    EXPECT_TRUE(recorder->HasStarted());
}

TEST(Lifecycle, FrameCallbacksRunInCreationOrderOnlyForActiveEnabledBehaviours) {
    auto journal = TestSupport::MakeJournal();
    GameObject* parent = GameObject::Create("P");
    auto first = AddRecorder(parent, journal);
    GameObject* child = GameObject::Create("C");
    child->SetParent(parent);
    AddRecorder(child, journal);
    AddRecorder(GameObject::Create("D"), journal);
    Engine::Runtime::Step(0.01f);
    journal->clear();

    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(*journal, (Strings{"P.Update", "C.Update", "D.Update", "P.LateUpdate", "C.LateUpdate", "D.LateUpdate"}));
    journal->clear();
    first->SetEnabled(false);
    parent->SetActive(false); // the child goes inactive too; the disabled one was already off
    EXPECT_EQ(*journal, (Strings{"P.OnDisable", "C.OnDisable"}));
    journal->clear();
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(*journal, (Strings{"D.Update", "D.LateUpdate"}));
    journal->clear();
    parent->SetActive(true);
    // P's behaviour keeps its own disabled flag, so reactivating the object enables C's again and
    // leaves P's silent.
    EXPECT_EQ(*journal, (Strings{"C.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectAwakesAtItsFirstActivationOnly) {
    auto journal = TestSupport::MakeJournal();
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* object = GameObject::Create("A");
    object->SetParent(parent);
    AddRecorder(object, journal);
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(*journal, Strings{}) << "built inactive: nothing runs yet";
    parent->SetActive(true);
    Engine::Runtime::Step(0.01f);
    // The step on the inactive object did not use up Start: it still follows Awake and OnEnable,
    // in the first frame after activation.
    EXPECT_EQ(*journal, (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    journal->clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(*journal, (Strings{"A.OnDisable", "A.OnEnable"})) << "Awake runs once";
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndDestroyImmediateAtOnce) {
    auto journal = TestSupport::MakeJournal();
    GameObject* doomed = GameObject::Create("A");
    // Leaves Update and LateUpdate out of the journal, so Start and the teardown entries stand
    // alone.
    AddRecorder(doomed, journal)->recordFrames = false;
    GameObject* child = GameObject::Create("Child");
    child->SetParent(doomed);
    Engine::Ref<GameObject> doomedRef = doomed, childRef = child;

    struct DestroyInUpdate : Engine::Behaviour {
        GameObject* target = nullptr;
        bool sawItAliveAfterDestroy = false;
        void Update() override {
            // Puts the destruction off to the end of the frame, so the next line still finds the
            // target alive and active; the refs read null once the step is over.
            Engine::Object::Destroy(target);
            sawItAliveAfterDestroy = !target->IsDestroyed() && target->ActiveInHierarchy();
        }
    };
    auto destroyer = GameObject::Create("B")->AddComponent<DestroyInUpdate>();
    destroyer->target = doomed;
    journal->clear();
    Engine::Runtime::Step(0.01f);
    EXPECT_TRUE(destroyer->sawItAliveAfterDestroy);
    EXPECT_EQ(*journal, (Strings{"A.Start", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(doomedRef.IsNullOrDestroyed());
    EXPECT_TRUE(childRef.IsNullOrDestroyed());
    EXPECT_EQ(Engine::SceneManager::ActiveScene().RootCount(), 1u);

    journal->clear();
    GameObject* now = GameObject::Create("N");
    AddRecorder(now, journal);
    Engine::Object::DestroyImmediate(now);
    EXPECT_EQ(*journal, (Strings{"N.Awake", "N.OnEnable", "N.OnDisable", "N.OnDestroy"}));
}

TEST(Lifecycle, DestroyingAComponentRemovesOnlyItAndTheTransformStays) {
    TestSupport::LogCapture log;
    GameObject* object = GameObject::Create("A");
    auto journal = TestSupport::MakeJournal();
    auto recorder = AddRecorder(object, journal);
    Engine::Object::DestroyImmediate(recorder);
    EXPECT_EQ(object->GetComponent<TestSupport::RecordingBehaviour>(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());
    // The request is refused with a logged error instead of an exception, and the transform stays
    // alive.
    Engine::Object::DestroyImmediate(&object->GetTransform());
    EXPECT_FALSE(object->GetTransform().IsDestroyed());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Can't destroy the transform of 'A'"));
}

TEST(Lifecycle, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    TestSupport::LogCapture log;
    struct Throws : Engine::Behaviour {
        void Update() override { throw Engine::InvalidOperationException("broken"); }
    };
    GameObject::Create("A")->AddComponent<Throws>();
    auto journal = TestSupport::MakeJournal();
    // B comes after A in the walk, so its Update is reached only if the walk carries on past the
    // exception.
    AddRecorder(GameObject::Create("B"), journal);
    Engine::Runtime::Step(0.01f);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "InvalidOperationException: broken"));
    EXPECT_NE(std::find(journal->begin(), journal->end(), "B.Update"), journal->end());
}

TEST(Lifecycle, ChildrenChangeIsReportedToOldAndNewParent) {
    auto journal = TestSupport::MakeJournal();
    GameObject* oldParent = GameObject::Create("Old");
    GameObject* newParent = GameObject::Create("New");
    AddRecorder(oldParent, journal);
    AddRecorder(newParent, journal);
    GameObject* child = GameObject::Create("Child");
    child->SetParent(oldParent);
    journal->clear();
    child->SetParent(newParent);
    // The child has no recorder of its own; the old parent hears of the move before the new one.
    EXPECT_EQ(*journal, (Strings{"Old.ChildrenChanged", "New.ChildrenChanged"}));
}

TEST(Lifecycle, ApplicationEventsReachBehavioursOfActiveObjects) {
    auto journal = TestSupport::MakeJournal();
    AddRecorder(GameObject::Create("A"), journal);
    GameObject* inactive = GameObject::Create("I");
    AddRecorder(inactive, journal);
    inactive->SetActive(false);
    int quitting = 0;
    Engine::Runtime::Quitting().Add([&] { ++quitting; });
    journal->clear();
    Engine::Runtime::ApplicationPause(true);
    Engine::Runtime::ApplicationFocus(false);
    Engine::Runtime::ApplicationQuit();
    // The second quit is ignored: neither A.Quit nor the Quitting event comes again.
    Engine::Runtime::ApplicationQuit();
    EXPECT_EQ(*journal, (Strings{"A.Pause(true)", "A.Focus(false)", "A.Quit"}));
    EXPECT_EQ(quitting, 1);
}

// Callbacks that add behaviours (enough to move the registry's lists) and destroy the next
// one while a walk runs: the walk skips the destroyed one and reaches the new ones only
// from the next frame on, for the per-frame callbacks and the application events alike.
TEST(Lifecycle, CallbacksThatAddAndDestroyBehavioursDuringAWalkLeaveItSound) {
    struct Counted : Engine::Behaviour {
        int* updates = nullptr;
        void Update() override { ++*updates; }
        void OnApplicationPause(bool) override { ++*updates; }
    };
    struct Spawner : Engine::Behaviour {
        int* updates = nullptr;
        Engine::Behaviour* next = nullptr;
        void Spawn() {
            // The counter is set right after AddComponent, before a new behaviour can get an
            // Update or a pause, since both dereference the pointer.
            for (int i = 0; i < 64; ++i) GameObject::Create("N")->AddComponent<Counted>()->updates = updates;
            // The exchange empties next before the destruction, so later Spawn calls do not touch
            // the destroyed object. S was created before V, so V is taken out in the middle of the
            // walk, ahead of its turn.
            if (next) Engine::Object::DestroyImmediate(std::exchange(next, nullptr)->GetGameObject());
        }
        void Update() override { Spawn(); }
        void OnApplicationPause(bool) override { Spawn(); }
    };
    int updates = 0;
    auto* spawner = GameObject::Create("S")->AddComponent<Spawner>();
    auto* next = GameObject::Create("V")->AddComponent<Counted>();
    spawner->updates = next->updates = &updates;
    spawner->next = next;
    Engine::Runtime::Step(0.01f);
    // V would have counted 1 here had it not been destroyed, and the 64 new behaviours wait for
    // the next frame.
    EXPECT_EQ(updates, 0);
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(updates, 64); // the first 64; the second 64 start next frame
    updates = 0;
    Engine::Runtime::ApplicationPause(true);
    // The 128 behaviours from the two frames count the pause; the 64 that Spawn adds during this
    // walk do not.
    EXPECT_EQ(updates, 128);
}

TEST(Lifecycle, OnlyBehavioursThatOverrideAFrameCallbackAreWalkedForIt) {
    using List = Engine::BehaviourRegistry::List;
    struct UpdateOnly : Engine::Behaviour {
        void Update() override {}
    };
    // Inherits Update from UpdateOnly, so it belongs in both lists: Update counts 2, this type and
    // its base, and LateUpdate counts 1.
    struct Derived : UpdateOnly {
        void LateUpdate() override {}
    };
    GameObject* object = GameObject::Create("O");
    object->AddComponent<Engine::Behaviour>();
    object->AddComponent<UpdateOnly>();
    object->AddComponent<Derived>();
    EXPECT_EQ(Engine::BehaviourRegistry::Count(List::All), 3u);
    EXPECT_EQ(Engine::BehaviourRegistry::Count(List::Update), 2u);
    EXPECT_EQ(Engine::BehaviourRegistry::Count(List::LateUpdate), 1u);
    EXPECT_EQ(Engine::BehaviourRegistry::Count(List::FixedUpdate), 0u);
    Engine::Object::DestroyImmediate(object);
    // The count is read after a further frame, so the test does not ask the list to shrink at the
    // moment of destruction.
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(Engine::BehaviourRegistry::Count(List::Update), 0u);
}

} // namespace

namespace {
// Hides its own object from inside a routine step or its Update, while others go on.
struct SelfHiding : Engine::Behaviour {
    TestSupport::Journal journal;
    // Chooses the path: the routine when false, Update when true. Start reads it, so it has to be
    // set before the first step.
    bool inUpdate = false;
    void Start() override {
        if (!inUpdate) StartRoutine(Steps());
    }
    Engine::Routine Steps() {
        journal->push_back(GetGameObject()->Name() + ".step1");
        co_yield nullptr;
        journal->push_back(GetGameObject()->Name() + ".step2");
        // Deactivation stops the routine but does not cut the running step short: .hidden is still
        // recorded, and the routine gets no further than the next co_yield, so .never is not
        // reached.
        GetGameObject()->SetActive(false);
        journal->push_back(GetGameObject()->Name() + ".hidden");
        co_yield nullptr;
        journal->push_back(GetGameObject()->Name() + ".never");
    }
    void Update() override {
        if (!inUpdate) return;
        journal->push_back(GetGameObject()->Name() + ".update");
        GetGameObject()->SetActive(false);
    }
};
} // namespace

TEST(Lifecycle, ABehaviourMayDeactivateItsObjectInsideARoutineStepOrAnUpdate) {
    auto journal = TestSupport::MakeJournal();
    GameObject* routine = GameObject::Create("R");
    routine->AddComponent<SelfHiding>()->journal = journal;
    GameObject* updater = GameObject::Create("U");
    auto* hiding = updater->AddComponent<SelfHiding>();
    hiding->journal = journal;
    hiding->inUpdate = true;
    AddRecorder(GameObject::Create("Later"), journal)->recordFrames = true;
    Engine::Runtime::Step(0.01f);
    // R.step1 and U.update both fall in the first frame and are dropped here; U is hidden from
    // then on, so it does not appear in the list below.
    journal->clear();
    for (int i = 0; i < 3; ++i) Engine::Runtime::Step(0.01f);
    // Routines resume between Update and LateUpdate, so R hides itself in the middle of the second
    // frame while Later's callbacks go on undisturbed.
    EXPECT_EQ(*journal, (Strings{"Later.Update", "R.step2", "R.hidden", "Later.LateUpdate", "Later.Update",
                                 "Later.LateUpdate", "Later.Update", "Later.LateUpdate"}));
    EXPECT_FALSE(routine->ActiveSelf());
    EXPECT_FALSE(updater->ActiveSelf());
    // Zero shows that the suspended routine was removed, not just left waiting.
    EXPECT_EQ(routine->GetComponent<SelfHiding>()->RunningRoutineCount(), 0u);
}
