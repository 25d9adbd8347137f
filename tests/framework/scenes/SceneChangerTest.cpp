/*
 * Checks a component that watches a list of conditions and changes the scene once they all hold.
 * ChangeWhenAll only starts the watch; the conditions run in later frames, in order and up to the
 * first false one. When all hold, the load is requested and shows as PendingLoad, and the scene
 * becomes active one frame later. Conditions made by Recorded write their names into a shared
 * list, so the order and number of calls can be compared.
 */
#include "framework/scenes/SceneChanger.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::SceneManager;
using TestSupport::StepFrames;

class SceneChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
        host = Engine::GameObject::Create("Loader");
        changer = host->AddComponent<SceneChanger>();
        changer->sceneName = "Empty";
    }

    // A test that records its calls and answers what `answer` holds.
    SceneChanger::Condition Recorded(const char* name, const bool& answer) {
        // answer is captured by reference, so a test can change its variable between frames. That
        // variable has to outlive the watch; a temporary, such as a literal true, would dangle.
        return [this, name, &answer] {
            calls.push_back(name);
            return answer;
        };
    }

    Engine::GameObject* host = nullptr;
    SceneChanger* changer = nullptr;
    std::vector<std::string> calls;
    TestSupport::LogCapture log;
};

TEST_F(SceneChangerTest, LoadsInTheFrameAfterAllTestsHold) {
    bool yes = true;
    // Kept as a Ref because the plain pointer changer cannot tell that the component has been
    // destroyed.
    Engine::Ref<SceneChanger> component = changer;
    EXPECT_EQ(SceneChanger::Instance(), changer);
    changer->ChangeWhenAll(std::make_shared<SceneChanger::Conditions>(
        SceneChanger::Conditions{Recorded("a", yes), Recorded("b", yes)}));
    EXPECT_TRUE(calls.empty()) << "no test runs during the call";

    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SceneManager::PendingLoad(), "Empty");
    EXPECT_NE(SceneManager::ActiveScene().Name(), "Empty");
    EXPECT_FALSE(component.Exists()) << "the component goes, its object stays";

    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Empty");
    EXPECT_EQ(calls.size(), 2u) << "no test runs after the change";
}

TEST_F(SceneChangerTest, CallsNoTestAfterAFalseOneAndWaitsWhileOneFails) {
    bool yes = true, no = false;
    auto conditions = std::make_shared<SceneChanger::Conditions>(
        SceneChanger::Conditions{Recorded("a", yes), Recorded("b", no), Recorded("c", yes)});
    changer->ChangeWhenAll(conditions);

    StepFrames(3);
    // c is missing from all three rounds: b answers false and the round ends there.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
    EXPECT_FALSE(SceneManager::PendingLoad());

    no = true; // the routine reads the caller's array and its tests as they are now
    calls.clear();
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SceneManager::PendingLoad(), "Empty");
}

TEST_F(SceneChangerTest, AThrowingTestIsLoggedAndTestingGoesOnNextFrame) {
    int attempts = 0;
    changer->ChangeWhenAll(std::make_shared<SceneChanger::Conditions>(SceneChanger::Conditions{[&] {
        // Throws in the first frame only. The exception counts as an unmet condition for that
        // frame and leaves the watch alive, so the second attempt can succeed.
        if (++attempts == 1) throw Engine::InvalidOperationException("not ready to be asked");
        return true;
    }}));
    StepFrames(1);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "not ready to be asked"));
    EXPECT_FALSE(SceneManager::PendingLoad());

    StepFrames(1);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(SceneManager::PendingLoad(), "Empty");
}

TEST_F(SceneChangerTest, ChangeOnAwakeLoadsOnTheFirstFrameWithoutTests) {
    bool no = false;
    // Set after AddComponent and still honoured in the first frame. The condition handed in next
    // answers false, so a change that waited for it would not come.
    changer->changeOnAwake = true;
    changer->ChangeWhenAll(std::make_shared<SceneChanger::Conditions>(SceneChanger::Conditions{Recorded("never", no)}));
    StepFrames(1);
    EXPECT_EQ(SceneManager::PendingLoad(), "Empty");
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Empty");
}

TEST(SceneChangerInAScene, TakesItsFieldsFromTheSceneDescription) {
    SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    SceneManager::LoadScene("ChangesOnAwake");
    // The first frame carries out the LoadScene request. The component inside that scene then asks
    // for the next scene, which becomes active a frame later.
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "ChangesOnAwake");
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Empty");
}

} // namespace
