/*
 * Loads the built-in game scene over levels made in the test and checks how its objects work
 * together, then runs the whole game as a process and reads what it prints. The scene tests begin
 * one frame after loading, with the first level change already under way, so each steps on as far
 * as it needs: 8 frames (0.5 s) reach the start, 40 (2.5 s) the end of the change. Field distances
 * are in canvas units, and 0.01 turns them into world units.
 */
#include "GameFlowFixture.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Player.h"
#include "screens/DiamondList.h"
#include "screens/GameOverScreen.h"
#include "screens/messages/MessageManager.h"
#include "screens/WinScreen.h"
#include "support/ConfigSheets.h"
#include "support/GameProcess.h"

#include <cmath>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::Elements::ElementContainer;

using GameSceneTest = GameSceneFlowTest;

// The order is read from the scene tree and not from a raised event: a depth-first walk over the
// roots gives each component a position, and the difficulty manager must come before the field.
TEST_F(GameSceneTest, TheDifficultyHearsOfANewLevelBeforeTheField) {
    std::vector<const Engine::Component*> order;
    for (const auto* root : Engine::SceneManager::ActiveScene().GetRootGameObjects())
        root->WalkDepthFirst(true, [&](const Engine::GameObject& object) {
            for (const auto& component : object.Components()) order.push_back(component.get());
            return true;
        });
    const auto at = [&](const Engine::Component* component) {
        // A component the walk did not meet gets order.size(), a position behind all the others.
        return std::find(order.begin(), order.end(), component) - order.begin();
    };
    auto* difficulty = Engine::FindObjectOfType<DifficultyManager>();
    ASSERT_NE(difficulty, nullptr);
    ASSERT_NE(ElementContainer::Instance(), nullptr);
    EXPECT_LT(at(difficulty), at(ElementContainer::Instance()));
}

TEST_F(GameSceneTest, TheFirstLevelStartsAndTheScreensWaitHidden) {
    // The start is printed within these 0.5 s, although ball and field stay locked for about one
    // second more.
    TestSupport::StepFrames(8);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Loading Level Level 1 (1)"));
    EXPECT_EQ(Printed("=== START ==="), 1);
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(Kestro::Skyrondel::UI::Popups::GameOverScreen::Instance(), nullptr);
    // Hidden means two things here: the game over screen's object is inactive, while the win
    // screen answers through IsShown().
    EXPECT_FALSE(Kestro::Skyrondel::UI::Popups::GameOverScreen::Instance()->GetGameObject()->ActiveSelf());
    ASSERT_NE(Kestro::Skyrondel::UI::Popups::WinScreen::Instance(), nullptr);
    EXPECT_FALSE(Kestro::Skyrondel::UI::Popups::WinScreen::Instance()->IsShown());
    EXPECT_NE(Kestro::Skyrondel::UI::Diamonds::DiamondList::Instance(), nullptr);
    EXPECT_NE(Kestro::Skyrondel::UI::Messages::MessageManager::Instance(), nullptr);
}

// The ball flies out to the win screen in world units, so the screen stands in the world too.
TEST_F(GameSceneTest, TheWinScreenStandsInTheFieldsWorld) {
    auto* screen = Kestro::Skyrondel::UI::Popups::WinScreen::Instance();
    ASSERT_NE(screen, nullptr);
    const Engine::Vector3 at = screen->GetTransform().Position();
    // The limits are half of the 540 x 960 field at 0.01 world units each, 2.7 and 4.8. A screen
    // placed in canvas units, say at x = 270, would fail.
    EXPECT_LT(std::abs(at.x), 2.7f);
    EXPECT_LT(std::abs(at.y), 4.8f);
}

TEST_F(GameSceneTest, TheFieldRestsOnTheWorldOriginAndATurnEndDropsItByTheLevelDistance) {
    TestSupport::StepFrames(40); // the level change ends about 1.5 s after it began
    ASSERT_TRUE(Kestro::Skyrondel::Elements::Element::CanMove());
    auto& field = ElementContainer::Instance()->GetTransform();
    EXPECT_EQ(field.LocalPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(field.Position(), Engine::Vector3(0, 0, 0));
    ASSERT_EQ(ElementContainer::Instance()->Elements().size(), 1u);

    // A launch followed by the landing of all balls makes up one turn. Both events are raised
    // directly, so no ball has to fly.
    Kestro::Skyrondel::PlayerManagement::Player::OnPlayerLaunched.Raise();
    Kestro::Skyrondel::PlayerManagement::BasePlayer::OnAllPlayersLanded.Raise();
    TestSupport::StepFrames(6);
    const float canvasUnits = GameManager::LevelData::Current().DropDistance;
    // A distance of 0 would let the next check pass on a field that never moved.
    EXPECT_GT(canvasUnits, 0);
    // With no additional turns, the element at 100 ends at 80, which is 375 above the floor. Over
    // 5 moves that makes 75 canvas units, so the field sinks by 0.75.
    EXPECT_NEAR(field.Position().y, -canvasUnits * 0.01f, 1e-5f);
}

// A level of several sizes, so a grow-in that ends on another record's size shows too, and
// palettes for the change at every fifth level.
class OverlappingLevelChangeTest : public GameSceneFlowTest {
protected:
    void SetUp() override {
        // The base of the base class is called on purpose: GameSceneFlowTest::SetUp() would load
        // its own level with a single element.
        GameFlowTest::SetUp();
        ConfigManager::ConvertColors(TestSupport::ThreePalettes());
        auto level = Level(1, 0, 100, {150, 90, 30, -30});
        for (std::size_t i = 0; i < level->Elements.size(); ++i) {
            // The widths become 1, 1.25, 1.5 and 1.75, so no two elements can swap sizes
            // unnoticed.
            level->Elements[i].Scale = {1 + 0.25f * static_cast<float>(i), 1};
            level->Elements[i].RelativeNumber = static_cast<float>(i % 2);
        }
        LoadGameScene({level});
    }
};

TEST_F(OverlappingLevelChangeTest, TwoGiveUpsInARowStillGrowEveryElementOfTheLastLevelIn) {
    using Kestro::Skyrondel::UI::Popups::GameOverScreen;
    // With four elements a change takes about 28 frames (0.5 s, four grow-ins and 1 s). Gaps of 0,
    // 5 and 20 frames therefore put the second give-up inside the first change, and 120 puts it
    // after the end.
    for (int gap : {0, 5, 20, 120}) {
        SCOPED_TRACE(gap);
        TestSupport::StepFrames(60);
        GameOverScreen::SendGiveUp();
        TestSupport::StepFrames(gap);
        GameOverScreen::SendGiveUp();
        // 60 frames, 3.75 s, let the last change finish, so a scale that is still off was left
        // behind by the overlap.
        TestSupport::StepFrames(60);
        const auto& elements = ElementContainer::Instance()->Elements();
        ASSERT_FALSE(elements.empty());
        for (const auto& element : elements) {
            const Engine::Vector3 scale = element->GetTransform().LocalScale();
            EXPECT_FLOAT_EQ(scale.x, element->Data.Scale.x);
            EXPECT_FLOAT_EQ(scale.y, element->Data.Scale.y);
        }
    }
}

TEST(GameRun, TheGameStartsOnTheFirstShotLevel) {
    TestSupport::TemporaryDirectory data;
    std::string printed;
    EXPECT_EQ(TestSupport::RunGame("--headless --frames 300 --data-dir " + data.Path().string(), &printed), 0);
    const auto line = printed.find("Loading Level First Shot (1) Range: (0-0) Difficulty:0");
    ASSERT_NE(line, std::string::npos) << printed;
    // The search begins at the loading line, so a start printed before it does not count.
    EXPECT_NE(printed.find("=== START ===", line), std::string::npos) << printed;
}

// The script misses three times, a shot every five seconds from frame 150, and hits at frame 1050.
TEST(GameRun, TheFirstShotLevelForgivesThreeMisses) {
    const std::string input = std::string(SKYRONDEL_TEST_DATA_DIR) + "/input/first-shot-three-misses.json";
    // Shots fall on frames 150, 450, 750 and 1050. The run of 1049 frames ends just before the hit
    // and must show no win, the longer one must.
    for (const int frames : {1049, 1400}) {
        TestSupport::TemporaryDirectory data;
        std::string printed;
        ASSERT_EQ(TestSupport::RunGame("--headless --unpaced --seed 1 --frames " + std::to_string(frames) + " --input " +
                                           input + " --data-dir " + data.Path().string(),
                                       &printed),
                  0);
        const auto won = printed.find("=== WIN ===");
        EXPECT_EQ(won != std::string::npos, frames > 1050) << printed;
        // Searching backwards from the win ignores a loss printed after it. Without a win the
        // position is npos, and the whole output is searched.
        EXPECT_EQ(printed.rfind("=== LOST ===", won), std::string::npos) << printed;
    }
}

} // namespace
