// The game-over screen: its showing, its two choices and their videos.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/GameFlowFixture.h"
#include "gameplay/elements/Element.h"
#include "platform/ads/ScriptedRewardedVideoService.h"
#include "platform/attribution/IAttributionService.h"
#include "screens/GameOverScreen.h"
#include "services/ads/AdManager.h"
#include "services/attribution/AttributionHandler.h"
#include "services/attribution/FakeAttributionService.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::Managers::Ads::AdManager;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Platform::ShowResult;
using TestSupport::StepFrames;

// Builds a small game-over screen by hand over scripted videos and a fake attribution service. The
// tests answer a video themselves, so they can look at the screen before and after the answer.
class GameOverScreenTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        UseLevels({Level(1, 0, 100)});
        attribution = std::make_shared<FakeAttributionService>();
        // The services are installed before the components that work with them are created.
        Platform::IAttributionService::Install(attribution);
        Engine::GameObject::Create("Attribution")->AddComponent<AttributionHandler>();
        videos = std::make_shared<Platform::ScriptedRewardedVideoService>();
        Platform::IRewardedVideoService::Install(videos);
        videos->SetAllReady(true);
        Engine::GameObject::Create("Ads")->AddComponent<AdManager>();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The manager stays disabled; the tests move the game on by calling it.
        manager->SetEnabled(false);

        Engine::GameObject* canvas = TestSupport::CanvasRoot("Popups");
        Engine::GameObject* object = TestSupport::UiObject(canvas, "GameOverScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        panel = TestSupport::UiBox(object, "Panel", {270, 480}, {400, 300});
        Engine::GameObject* holder = TestSupport::UiBox(panel, "Holder", {100, 50}, {150, 80});
        second = TestSupport::UiBox(holder, "SecondChance", {75, 40}, {150, 80})->AddComponent<Engine::Button>();
        giveUp = TestSupport::UiBox(panel, "GiveUp", {300, 50}, {150, 80})->AddComponent<Engine::Button>();
        // Added last, once the panel and both buttons stand below it. Nothing is handed to the
        // screen, so it must find these parts itself.
        screen = object->AddComponent<GameOverScreen>();
        StepFrames(2); // the videos are loaded
        GameOverScreen::OnGiveUp.Add([this] { heard.push_back("give up"); });
        GameOverScreen::OnSecondChance.Add([this] { heard.push_back("second chance"); });
    }

    bool Shown() const { return screen->GetGameObject()->ActiveSelf(); }
    bool ButtonsOn() const { return second->Interactable() && giveUp->Interactable(); }
    int LevelsLoaded() const {
        int count = 0;
        // rfind with position 0 matches only at the start of the message, so this counts lines
        // that begin with the text and adds 1 for each.
        for (const auto& line : log.Lines()) count += line.message.rfind("Loading Level", 0) == 0;
        return count;
    }
    // Starts games until the wanted number is reached, then loses that one. Numbers only go up, so
    // a test must ask for them in rising order; going from 6 to 9 passes over the games between.
    void StartGame(int number) {
        while (manager->GameNumber() < number) manager->CallStart();
        manager->GameOver();
        StepFrames(1);
    }

    TestSupport::LogCapture log;
    std::shared_ptr<FakeAttributionService> attribution;
    std::shared_ptr<Platform::ScriptedRewardedVideoService> videos;
    GameManager* manager = nullptr;
    GameOverScreen* screen = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::Button* second = nullptr;
    Engine::Button* giveUp = nullptr;
    std::vector<std::string> heard;
};

TEST_F(GameOverScreenTest, ShowingHoldsOneElementLockAndTheShrinkGivesItBack) {
    EXPECT_TRUE(Element::CanMove()) << "creating the hidden screen takes no lock";
    manager->GameOver();
    // The second game over finds the screen already shown. Had it taken another lock, the single
    // release at the end of the shrink would leave the elements held.
    manager->GameOver();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_FALSE(Element::CanMove());
    StepFrames(12);
    // The swing turns the button's parent, not the button, which is why the fixture puts a holder
    // between panel and button.
    EXPECT_NE(second->GetTransform().Parent()->LocalEulerAngles().z, 0) << "the holder swings";
    StepFrames(5); // the panel has popped in and bounced
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1);

    screen->SecondChance();
    videos->Answer(ShowResult::Finished);
    EXPECT_FALSE(ButtonsOn()) << "off from the choice to the next showing";
    // Four frames into the shrink the screen is still active but smaller; five more hide it and
    // release the lock.
    StepFrames(4);
    EXPECT_TRUE(Shown()) << "shrinking";
    EXPECT_LT(panel->GetTransform().LocalScale().x, 1);
    StepFrames(5);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Element::CanMove()) << "two game overs, one lock";
}

TEST_F(GameOverScreenTest, EveryThirdGameGivesUpWithASkippableVideoWhateverItsResult) {
    struct Case {
        int game;
        std::optional<ShowResult> video; // none: no video asked for
        // Whether the give-up adds one tracked event: a skipped or finished video does, a failed
        // one does not.
        bool attributed;
    };
    // Games 3, 6 and 9 ask for a video and cover one result each. The games between give up at
    // once and track nothing.
    const std::vector<Case> cases = {{1, std::nullopt, false}, {2, std::nullopt, false}, {3, ShowResult::Skipped, true},
                                     {4, std::nullopt, false}, {5, std::nullopt, false}, {6, ShowResult::Finished, true},
                                     {9, ShowResult::Failed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        StartGame(c.game);
        heard.clear();
        const int levels = LevelsLoaded();
        // Counts from before the choice, since the log and the tracked events pile up over the
        // rounds.
        const std::size_t tracked = attribution->tracked.size();
        screen->GiveUp();
        if (c.video) {
            EXPECT_EQ(videos->shown.back(), "video");
            EXPECT_TRUE(heard.empty()) << "waits for the video";
            EXPECT_EQ(LevelsLoaded(), levels);
            videos->Answer(*c.video);
        }
        // The give-up is heard once and one level is loaded whether the video was skipped,
        // finished, failed or never asked for.
        EXPECT_EQ(heard, std::vector<std::string>{"give up"});
        EXPECT_EQ(LevelsLoaded(), levels + 1);
        EXPECT_EQ(attribution->tracked.size(), tracked + (c.attributed ? 1 : 0));
        // Lets the shrink end, so the next round starts from a hidden screen.
        StepFrames(10);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(GameOverScreenTest, AGiveUpWhileAnotherVideoLoadsGoesAheadAtOnce) {
    StartGame(3);
    // With no video ready, the second chance stays in its loading state instead of showing one.
    videos->SetAllReady(false);
    screen->SecondChance(); // waits for a video
    ASSERT_TRUE(AdManager::IsLoadingAd());
    // Game 3 would normally wait for its own video. As one is already loading, the give-up is
    // heard within this call and no event is tracked.
    screen->GiveUp();
    EXPECT_EQ(heard, std::vector<std::string>{"give up"});
    EXPECT_TRUE(attribution->tracked.empty());
}

TEST_F(GameOverScreenTest, OnlyAFinishedSecondChanceVideoGoesOnInTheSameLevel) {
    StartGame(1);
    const int levels = LevelsLoaded();
    screen->SecondChance();
    EXPECT_FALSE(ButtonsOn());
    // A skipped video earns nothing: the screen stays and its buttons come back, so the player can
    // choose again.
    videos->Answer(ShowResult::Skipped);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_TRUE(Shown());

    StepFrames(2);
    std::vector<std::string> order;
    // Looks at the state from inside the event. Listeners run while the buttons are still on and
    // before the attribution event is tracked; both have changed by the time Answer returns.
    GameOverScreen::OnSecondChance.Add([&] {
        order.push_back(ButtonsOn() ? "buttons on" : "buttons off");
        order.push_back(attribution->tracked.empty() ? "not yet sent" : "sent");
    });
    screen->SecondChance();
    videos->Answer(ShowResult::Finished);
    EXPECT_EQ(order, (std::vector<std::string>{"buttons on", "not yet sent"}));
    EXPECT_EQ(heard, std::vector<std::string>{"second chance"});
    EXPECT_EQ(attribution->tracked.size(), 1u);
    EXPECT_FALSE(ButtonsOn());
    giveUp->Press();
    EXPECT_EQ(heard, std::vector<std::string>{"second chance"}) << "a tap during the shrink changes nothing";
    StepFrames(10);
    EXPECT_FALSE(Shown());
    // No new level was loaded, so the game continues in the one that was lost.
    EXPECT_EQ(LevelsLoaded(), levels);
    EXPECT_TRUE(Element::CanMove());
}

TEST_F(GameOverScreenTest, ASentGiveUpLeavesTheScreenAloneAndItsListenersGoWithIt) {
    // A static call that raises the event and does not need the screen to be shown.
    GameOverScreen::SendGiveUp();
    EXPECT_EQ(heard, std::vector<std::string>{"give up"});
    EXPECT_FALSE(Shown());
    // Destroys the screen at once, not at the end of the frame. It must take its listeners with
    // it, or the game over below would call into freed memory.
    Engine::Object::DestroyImmediate(screen->GetGameObject());
    manager->GameOver(); // reaches no freed screen
}

} // namespace
