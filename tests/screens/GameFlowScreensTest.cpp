// The least forms of the screens that the game flow talks to.
#include "config/moduleManagement/ConfigManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "config/variables/ConfigMapping.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Player.h"
#include "platform/DataDirectory.h"
#include "platform/ads/ScriptedRewardedVideoService.h"
#include "screens/DiamondList.h"
#include "screens/GameOverScreen.h"
#include "screens/WinScreen.h"
#include "screens/WinSequence.h"
#include "services/ads/AdManager.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::WinSequence;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::UI::Diamonds::DiamondList;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Kestro::Skyrondel::UI::Popups::WinScreen;
using TestSupport::StepFrames;

class GameOverScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetEnabled(false);
        screen = Engine::GameObject::Create("GameOverScreen")->AddComponent<GameOverScreen>();
        GameOverScreen::OnGiveUp.Add([this] { events.push_back("give up"); });
        GameOverScreen::OnSecondChance.Add([this] { events.push_back("second chance"); });
    }
    bool Shown() const { return screen->GetGameObject()->ActiveSelf(); }

    TestSupport::LogCapture log;
    GameManager* manager = nullptr;
    GameOverScreen* screen = nullptr;
    std::vector<std::string> events;
};

TEST_F(GameOverScreenTest, EveryShowingHoldsOneElementLock) {
    EXPECT_EQ(GameOverScreen::Instance(), screen);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Element::CanMove()) << "creating the hidden screen takes no lock";

    manager->GameOver();
    manager->GameOver();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Element::CanMove());
    Element::SetCanMove(false);
    Element::SetCanMove(true);
    EXPECT_FALSE(Element::CanMove()) << "still the screen's lock";

    auto videos = std::make_shared<Platform::ScriptedRewardedVideoService>();
    Platform::IRewardedVideoService::Install(videos);
    videos->SetAllReady(true);
    Engine::GameObject::Create("Ads")->AddComponent<Kestro::Skyrondel::Managers::Ads::AdManager>();
    StepFrames(2);
    screen->SecondChance();
    EXPECT_TRUE(Shown()) << "while the video plays";
    videos->Answer(Platform::ShowResult::Failed);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(events.empty());

    StepFrames(2);
    screen->SecondChance();
    EXPECT_EQ(videos->shown, (std::vector<std::string>{"rewardedVideo", "rewardedVideo"}));
    videos->Answer(Platform::ShowResult::Finished);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Element::CanMove()) << "two game overs, one lock";
    EXPECT_EQ(events, (std::vector<std::string>{"second chance"}));
}

TEST_F(GameOverScreenTest, GivingUpTellsTheGameAsksForANewLevelAndHides) {
    Kestro::Modules::ConfigModule::ConfigSheet<Kestro::Skyrondel::Config::LevelDataTemplate> sheet;
    sheet.ConfigItems.push_back(std::make_shared<Kestro::Skyrondel::Config::LevelDataTemplate>());
    sheet.ConfigItems[0]->SetId(9);
    sheet.ConfigItems[0]->SetName("Next");
    sheet.ConfigItems[0]->Elements.resize(1);
    Kestro::Skyrondel::ModuleManagement::ConfigManager::ConvertLevels(sheet);
    GameOverScreen::OnGiveUp.Add([&] { EXPECT_FALSE(log.Contains(Engine::ConsoleSeverity::Info, "Loading Level Next")); });

    manager->GameOver();
    screen->GiveUp();
    EXPECT_EQ(events, (std::vector<std::string>{"give up"}));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Loading Level Next (9)"));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Element::CanMove()) << "the level change's lock; the screen's is given back";
}

TEST(WinSequenceStandIn, ShowsTheWinScreenThenClosesItAndTellsTheGame) {
    TestSupport::LogCapture log;
    auto* screen = Engine::GameObject::Create("WinScreen")->AddComponent<WinScreen>();
    StepFrames(1);
    EXPECT_FALSE(screen->IsShown());
    std::vector<std::string> events;
    WinScreen::OnClose.Add([&] { events.push_back("close"); });
    WinScreen::OnAfterClose.Add([&] { events.push_back(screen->IsShown() ? "after close, shown" : "after close, hidden"); });

    WinSequence::Instance().Play();
    EXPECT_EQ(Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->LevelsFinished(), 1);
    EXPECT_TRUE(screen->IsShown());
    float waited = 0;
    while (events.empty() && waited < 5) {
        StepFrames(1);
        waited += 0.0625f;
    }
    EXPECT_FLOAT_EQ(waited, WinSequence::ShowSeconds);
    StepFrames(7);
    EXPECT_EQ(events, (std::vector<std::string>{"close"}));
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"close", "after close, shown"}));
    EXPECT_FALSE(screen->IsShown());
}

TEST(WinSequenceStandIn, AClickOnTheCloseButtonClosesAtOnceAndTheLevelIsLeftOnce) {
    auto* screenObject = Engine::GameObject::Create("WinScreen");
    auto* close = Engine::GameObject::Create("Close");
    close->SetParent(screenObject, false);
    auto* button = close->AddComponent<Engine::Button>();
    auto* screen = screenObject->AddComponent<WinScreen>();
    StepFrames(1);
    ASSERT_EQ(screen->CloseButton(), button);
    int closes = 0, afterCloses = 0;
    WinScreen::OnClose.Add([&] { ++closes; });
    WinScreen::OnAfterClose.Add([&] { ++afterCloses; });

    WinSequence::Instance().Play();
    EXPECT_EQ(WinSequence::Instance().Sequence(), nullptr);
    StepFrames(2);
    button->Press();
    StepFrames(1);
    EXPECT_EQ(closes, 1);
    screen->Close();
    StepFrames(40);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(afterCloses, 1);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(button->OnClick().Count(), 0u) << "the wait let go of the button";
}

class DiamondListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption(temporary.Path().string());
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetEnabled(false);
        row = Engine::GameObject::Create("Diamonds")->AddComponent<DiamondList>();
    }
    void TearDown() override { Platform::DataDirectory::Reset(); }
    static void Turn() {
        Player::OnPlayerLaunched.Raise();
        BasePlayer::OnAllPlayersLanded.Raise();
    }

    TestSupport::TemporaryDirectory temporary;
    GameManager* manager = nullptr;
    DiamondList* row = nullptr;
};

TEST_F(DiamondListTest, CountsTheCountedTurnsOfALevel) {
    Turn();
    Turn();
    EXPECT_EQ(row->RequiredMoves(), 2);
    Element::SetCanMove(false);
    Turn();
    Element::SetCanMove(true);
    EXPECT_EQ(row->RequiredMoves(), 2) << "not while the field is held";

    GameOverScreen::OnSecondChance.Raise();
    EXPECT_EQ(row->RequiredMoves(), 0);
    Turn();
    GameManager::OnLevelDecided.Raise({});
    EXPECT_EQ(row->RequiredMoves(), 0);

    row->GetGameObject()->SetActive(false);
    row->OnTurnEnd();
    row->GetGameObject()->SetActive(true);
    EXPECT_EQ(row->RequiredMoves(), 0) << "an inactive row counts nothing";

    Turn();
    manager->StartEndless();
    GameOverScreen::OnSecondChance.Raise();
    EXPECT_EQ(row->RequiredMoves(), 1) << "a second chance in endless mode leaves the count";
}

} // namespace
