/*
 * Drives the delayed-call helpers and the scene search through engine frames. Hosts are components
 * on freshly created objects; a test schedules callbacks, advances with Runtime::Step and then
 * compares a journal of frame-stamped strings, or a plain counter. Because the stamps carry the
 * frame number, one comparison checks both the frame a call lands in and its order against Update
 * and LateUpdate.
 */
#include "framework/extensions/BehaviourExtensions.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Kestro::Extensions::BehaviourExtensions;
using Strings = std::vector<std::string>;

// Reads the frame count at the moment of the call, so callbacks must build the string when they
// run, not when they are scheduled. Before the first Step it gives "F0".
std::string Frame() { return "F" + std::to_string(Engine::Time::FrameCount()); }

struct Journaled : Engine::Behaviour {
    std::shared_ptr<Strings> journal = std::make_shared<Strings>();
    bool callInUpdate = false;
    void Update() override {
        journal->push_back(Frame() + ":Update");
        if (callInUpdate) {
            // Cleared first, so only one Update schedules a call and the F2 entries show a frame
            // without one.
            callInUpdate = false;
            auto j = journal;
            BehaviourExtensions::CallAfterOneFrame(*this, [j] { j->push_back(Frame() + ":call"); });
        }
    }
    void LateUpdate() override { journal->push_back(Frame() + ":LateUpdate"); }
};

TEST(BehaviourExtensions, OneFrameCallComesAtTheEndOfTheSameFrame) {
    auto host = GameObject::Create("H")->AddComponent<Journaled>();
    host->callInUpdate = true;
    Engine::Runtime::Step(0.01f);
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(*host->journal, (Strings{"F1:Update", "F1:LateUpdate", "F1:call", "F2:Update", "F2:LateUpdate"}));

    auto journal = host->journal;
    BehaviourExtensions::CallAfterOneFrame(*host, std::function<void(int)>([journal](int n) {
        journal->push_back("param " + std::to_string(n));
    }), 4);
    BehaviourExtensions::CallAfterOneFrame(*host, [journal](int a, const std::string& b) {
        journal->push_back(b + std::to_string(a));
    }, 1, std::string("late-bound "));
    // Its callback writes to the first host's journal and is scheduled last, so a call made in
    // spite of the destruction would land behind "late-bound 1" and fail the checks below.
    auto gone = GameObject::Create("Gone")->AddComponent<Journaled>();
    BehaviourExtensions::CallAfterOneFrame(*gone, [journal] { journal->push_back("host gone"); });
    Engine::Object::DestroyImmediate(gone); // before the end of the frame: never called
    Engine::Runtime::Step(0.01f);
    EXPECT_EQ(journal->back(), "late-bound 1");
    EXPECT_EQ((*journal)[journal->size() - 2], "param 4");
}

TEST(BehaviourExtensions, RoutineWaitCallsInTheStepItEndsAndInstructionWaitAfterIt) {
    auto host = GameObject::Create("H")->AddComponent<Engine::Behaviour>();
    Strings calls;
    auto threeYields = []() -> Engine::Routine {
        co_yield Engine::WaitForSeconds{100}; // ignored: one step per frame
        co_yield nullptr;
        co_yield nullptr;
    };
    // The routine runs to its first yield during this call in F0, and F1, F2 and F3 resume it past
    // one yield each, so it ends in F3 and the callback runs in that same step.
    BehaviourExtensions::CallAfterInstruction(*host, threeYields(), [&] { calls.push_back(Frame() + ":routine"); });
    BehaviourExtensions::CallAfterInstruction(*host, Engine::WaitForEndOfFrame{},
                                              [&](int n) { calls.push_back(Frame() + ":eof " + std::to_string(n)); }, 2);
    auto endsAtOnce = []() -> Engine::Routine { co_return; };
    BehaviourExtensions::CallAfterInstruction(*host, endsAtOnce(), [&] { calls.push_back(Frame() + ":at once"); });
    // Checked before any Step: a routine that finishes without yielding calls back inside
    // CallAfterInstruction itself.
    EXPECT_EQ(calls, (Strings{"F0:at once"}));
    for (int i = 0; i < 3; ++i) Engine::Runtime::Step(0.01f);
    EXPECT_EQ(calls, (Strings{"F0:at once", "F1:eof 2", "F3:routine"}));
}

TEST(BehaviourExtensions, FindObjectsInSceneIncludesInactiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->SetParent(root);
    auto onRoot = root->AddComponent<Journaled>();
    auto onChild = child->AddComponent<Journaled>();
    auto onOther = GameObject::Create("Other")->AddComponent<Journaled>();
    // Root and the third object are switched off themselves, the child only through its parent;
    // both kinds must be found.
    root->SetActive(false);
    onOther->GetGameObject()->SetActive(false);
    auto found = BehaviourExtensions::FindObjectsInScene<Journaled>(*onRoot, Engine::SceneManager::ActiveScene());
    EXPECT_EQ(found, (std::vector<Journaled*>{onRoot, onChild, onOther}));
}

// A host marked for destruction, or disabled, drops its delayed calls at once; enabling it
// again does not bring them back.
TEST(BehaviourExtensions, DelayedCallsOfAHostMarkedForDestructionOrDisabledNeverCome) {
    for (const char* how : {"destroy", "disable"}) {
        SCOPED_TRACE(how);
        auto* host = GameObject::Create("Host")->AddComponent<Engine::Behaviour>();
        int calls = 0;
        BehaviourExtensions::CallAfterOneFrame(*host, [&] { ++calls; });
        if (std::string(how) == "destroy") {
            Engine::Object::Destroy(host);
        } else {
            host->SetEnabled(false);
            host->SetEnabled(true);
        }
        // Two frames, so that a call merely put off by one frame would be counted too.
        Engine::Runtime::Step(0.02f);
        Engine::Runtime::Step(0.02f);
        EXPECT_EQ(calls, 0);
    }
}

} // namespace
