/*
 * Drives a game manager through frames and direct calls, and checks the drop distance, the level
 * change, the palette rhythm and how games end. A level change raises OnLevelDecided, then
 * OnLevelStart, and keeps Element::CanMove() and Player::CanMove() false until its last step. The
 * events and both gates are static, so tests reach them without the manager. Tests that drive the
 * manager by hand disable it first, which keeps the first frame from starting a level change of
 * its own. A frame lasts 0.0625 s here.
 */
#include "GameFlowFixture.h"

#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/elements/ElementStartAnimator.h"
#include "gameplay/palettes/ColorGroup.h"
#include "gameplay/player/Player.h"
#include "screens/GameOverScreen.h"
#include "support/ConfigSheets.h"

#include <string>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::ColorGroup;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::Elements::ElementStartAnimator;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using TestSupport::StepFrames;

// The default sheetDrop of 99 matches no expected distance, so it would show if the calculation
// took the level's own DropDistance instead of working one out.
GameManager::LevelData Decided(std::initializer_list<ElementData> elements, std::int32_t minMoves, float sheetDrop = 99) {
    GameManager::LevelData level;
    level.Id = 3;
    level.Elements = elements;
    level.MinMoves = minMoves;
    level.DropDistance = sheetDrop;
    return level;
}

TEST(DropDistance, FromTheLowestElementsBottomEdgeToTheFloorOverTheTurns) {
    TestSupport::LogCapture log;
    // The floor lies at -295 and an element reaches 20 below its position per unit of scale. The
    // lower element ends at -120, which leaves 175, and 175 over 10 turns is 17.5; the one at 50
    // has no influence.
    EXPECT_FLOAT_EQ(GameManager::CalculateDropDistance(Decided({ElementAt(0, 50), ElementAt(0, -100)}, 10)), 17.5f);
    // Scale 2 moves the bottom edge to -140, so 155 over 10 turns gives 15.5.
    EXPECT_FLOAT_EQ(GameManager::CalculateDropDistance(Decided({ElementAt(0, -100, 2)}, 10)), 15.5f);
    // Of two records at the lowest height the first counts.
    EXPECT_FLOAT_EQ(GameManager::CalculateDropDistance(Decided({ElementAt(0, -100, 2), ElementAt(0, -100, 1)}, 10)), 15.5f);

    // 10 moves and -10 additional turns leave 0 turns. The divisor then stays at 1, so the whole
    // 175 comes back and an error is logged. A level without elements has no lowest one and throws
    // instead.
    Mapping::Instance()->SetAdditionalTurns(-10);
    EXPECT_FLOAT_EQ(GameManager::CalculateDropDistance(Decided({ElementAt(0, -100)}, 10)), 175.0f) << "divides by 1";
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Level 3 allows 0 turns"));
    EXPECT_THROW(GameManager::CalculateDropDistance(Decided({}, 10)), Engine::InvalidOperationException);
}

TEST_F(GameFlowTest, ALevelChangeHoldsBallAndFieldUntilItsLastStepAlsoThroughALongPopIn) {
    UseLevels({Level(4, 0, 10, {-100}, 10)});
    std::vector<ElementStartAnimator*> animators;
    // These prepared animators wait in the queue before the change begins, so the pop-in lasts 30
    // frames and would outlive a lock with a fixed duration.
    for (int i = 0; i < 30; ++i) {
        auto* object = Engine::GameObject::Create("Element");
        auto* element = object->AddComponent<Element>();
        animators.push_back(object->AddComponent<ElementStartAnimator>());
        animators.back()->Prepare(*element, {1, 1, 1});
    }
    std::vector<std::string> order;
    float sheetDrop = 0;
    // Current() must already be the new level when the listeners hear of it, so they may read
    // either that or the argument.
    GameManager::OnLevelDecided.Add([&](const GameManager::LevelData& level) {
        order.push_back("decided");
        sheetDrop = level.DropDistance;
        EXPECT_EQ(GameManager::LevelData::Current().Id, 4);
    });
    GameManager::OnLevelStart.Add([&] { order.push_back("start"); });
    MakeManagers();

    StepFrames(1);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Loading Level Level 4 (4) Range: (0-10) Difficulty:0"));
    float held = 0;
    // The limit of 10 s ends the loop if the lock is never given back. Both gates have to open in
    // the same frame, here after 54 frames or 3.375 s.
    while (!Player::CanMove() && held < 10) {
        EXPECT_FALSE(Element::CanMove()) << "at " << held << " s";
        StepFrames(1);
        held += 0.0625f;
    }
    EXPECT_TRUE(Element::CanMove());
    // 0.25 + 0.25 + 30 grow-ins, each a frame (at least 0.02 s) apart, + 1 s.
    EXPECT_FLOAT_EQ(held, 0.5f + 30 * 0.0625f + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"decided", "start"}));
    EXPECT_FLOAT_EQ(sheetDrop, 17.5f);
    EXPECT_EQ(ElementStartAnimator::QueuedCount(), 0u);
    EXPECT_EQ(animators.front()->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(Printed("=== START ==="), 1);
}

TEST_F(GameFlowTest, AFailingOrAbandonedLevelChangeGivesTheLockAndTheGateBack) {
    UseLevels({Level(4, 0, 10)});
    GameManager::OnLevelDecided.Add([](const GameManager::LevelData&) { throw Engine::InvalidOperationException("broken"); });
    MakeManagers();
    // An unbroken change holds the gates for at least 1.5 s. Only 0.5 s passes here, so gates that
    // are open now were released by the failure.
    StepFrames(8);
    EXPECT_TRUE(Element::CanMove());
    EXPECT_TRUE(Player::CanMove());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "broken"));

    // The throwing listener has to go, or the next change would break in the same way instead of
    // being cut off by the destruction below.
    GameManager::OnLevelDecided.Clear();
    manager->ChangeLevel(4);
    EXPECT_FALSE(Element::CanMove());
    // No frame runs after this, so the destruction itself has to release both gates.
    Engine::Object::DestroyImmediate(manager->GetGameObject());
    EXPECT_TRUE(Element::CanMove());
    EXPECT_TRUE(Player::CanMove());
}

TEST_F(GameFlowTest, ChangeLevelByIdRefusesUnknownAndUnplayableLevels) {
    // Level 5 has no elements, level 6 has a scaling movement and 7 is in no sheet. All three are
    // refused with the same exception, with the gate open and the field untouched.
    auto empty = Level(5, 0, 10, {});
    auto scaling = Level(6, 0, 10);
    scaling->Elements[0].Movement = std::make_shared<Kestro::SkyRondelEditor::Serialization::ScalingData>();
    UseLevels({Level(4, 0, 10), empty, scaling});
    auto* field = Engine::GameObject::Create("Field")->AddComponent<Kestro::Skyrondel::Elements::ElementContainer>();
    Engine::GameObject::Create("Leftover")->SetParent(field->GetGameObject());
    MakeManagers().SetEnabled(false);
    for (int id : {7, 5, 6}) {
        EXPECT_THROW(manager->ChangeLevel(id), Engine::KeyNotFoundException) << id;
        EXPECT_TRUE(Element::CanMove()) << id;
    }
    EXPECT_EQ(field->GetGameObject()->ChildCount(), 1u) << "a refused level leaves the field alone";
    manager->ChangeLevel(4);
    // The accepted change empties the field within one frame, although the manager is disabled.
    StepFrames(1);
    EXPECT_EQ(field->GetGameObject()->ChildCount(), 0u);
}

TEST_F(GameFlowTest, ThePaletteChangesAtEveryFifthGameBeforeItStarts) {
    ConfigManager::ConvertColors(TestSupport::ThreePalettes());
    std::vector<std::string> events;
    ColorGroup::OnBeginPalletChangeing.Add([&](auto, auto) { events.push_back("palette"); });
    GameManager::OnLevelStart.Add([&] { events.push_back("start"); });
    auto& game = MakeManagers();
    game.SetEnabled(false);
    // Ten starts give 12 events: a palette change comes just before the fifth and the tenth start.
    for (int i = 0; i < 10; ++i) game.CallStart();
    std::vector<std::string> expected;
    for (int number = 1; number <= 10; ++number) {
        if (number % 5 == 0) expected.push_back("palette");
        expected.push_back("start");
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(game.GameNumber(), 10);
}

class WinAndLoss : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        MakeManagers().SetEnabled(false);
        element = Engine::GameObject::Create("Element")->AddComponent<Element>();
        ball = Engine::GameObject::Create("Ball")->AddComponent<BasePlayer>();
    }
    // The count has to be zero before the event is raised, because the win is decided from it when
    // the event arrives.
    void DestroyLast() {
        Element::SetElementCount(0);
        Element::OnElementDestroyedByPlayer.Raise(*element, *ball);
    }
    Element* element = nullptr;
    BasePlayer* ball = nullptr;
};

TEST_F(WinAndLoss, ALevelIsWonOnceAndEndlessModeNeverWins) {
    Element::SetElementCount(2);
    Element::OnElementDestroyedByPlayer.Raise(*element, *ball);
    EXPECT_FALSE(manager->HasWon());
    DestroyLast();
    // The second event finds the game already won and must not count or print another win.
    DestroyLast();
    EXPECT_TRUE(manager->HasWon());
    EXPECT_EQ(manager->WonGames(), 1);
    EXPECT_EQ(Printed("=== WIN ==="), 1);

    // A new start leaves the won state, so the same event would win again if endless mode did not
    // prevent it.
    manager->CallStart();
    manager->StartEndless();
    DestroyLast();
    EXPECT_TRUE(manager->IsPlaying());
    EXPECT_EQ(Printed("===ENDLESS==="), 1);
}

TEST_F(WinAndLoss, EveryGameOverIsRaisedAndAGiveUpStartsANewRun) {
    UseLevels({Level(4, 0, 10)});
    int raised = 0;
    GameManager::OnGameOver.Add([&] { ++raised; });
    manager->GameOver();
    manager->GameOver();
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(manager->HasLost());
    EXPECT_EQ(Printed("=== LOST ==="), 2);

    // This start is game 1, and its win gives the give-up something to reset. WonGames drops to 0
    // at once, while the level change that follows needs some of the 8 frames to reach the start
    // of game 2.
    manager->CallStart();
    DestroyLast();
    EXPECT_EQ(manager->WonGames(), 1);
    GameOverScreen::SendGiveUp();
    EXPECT_EQ(manager->WonGames(), 0);
    StepFrames(8);
    EXPECT_EQ(manager->GameNumber(), 2);
}

} // namespace
