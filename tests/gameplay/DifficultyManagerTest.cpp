/*
 * Checks how game events move the static difficulty and how that value shapes speed and element
 * numbers. A diamond row supplies the turn count that tells a one-shot win from a longer one. The
 * tests raise the game's own events and read the result from DifficultyManager, with scripted
 * draws in place of random ones.
 */
#include "gameplay/DifficultyManager.h"

#include "GameFlowFixture.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondList.h"
#include "screens/GameOverScreen.h"

#include <deque>
#include <utility>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::UI::Diamonds::DiamondList;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;

class DifficultyTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        MakeManagers().SetEnabled(false);
        row = Engine::GameObject::Create("Diamonds")->AddComponent<DiamondList>();
    }

public:
    // One counted turn end of the row before the win, or none for a one-shot win.
    void Win(bool oneShot) {
        // Starts the row's turn count afresh, so that the turn end of an earlier case does not
        // spoil a one-shot win.
        row->LevelDecided({});
        if (!oneShot) row->OnTurnEnd();
        GameManager::OnWin->InstantInvoke();
    }

protected:
    DiamondList* row = nullptr;
};

TEST_F(DifficultyTest, WinsRaiseAndGivingUpOrContinuingLowerIt) {
    struct Case {
        const char* what;
        std::int32_t from;
        void (*change)(DifficultyTest&);
        std::int32_t to;
    };
    // Giving up costs 15 and returning to the menu 30. A win adds 5 and a one-shot win 10, and the
    // value stays within 0 and 100: 98 plus 5 ends at 100.
    const Case cases[] = {
        {"give-up", 20, [](DifficultyTest&) { GameOverScreen::OnGiveUp.Raise(); }, 5},
        {"return to the menu", 50, [](DifficultyTest&) { BackToMainDialog::OnReturnToMain.Raise(); }, 20},
        {"continue", 5, [](DifficultyTest&) { GameOverScreen::OnSecondChance.Raise(); }, 0},
        {"win", 98, [](DifficultyTest& t) { t.Win(false); }, 100},
        {"one-shot win", 95, [](DifficultyTest& t) { t.Win(true); }, 100},
        {"first win", 0, [](DifficultyTest& t) { t.Win(false); }, 5},
        {"first one-shot win", 0, [](DifficultyTest& t) { t.Win(true); }, 10},
    };
    for (const Case& c : cases) {
        DifficultyManager::SetDifficulty(c.from, false);
        c.change(*this);
        EXPECT_EQ(DifficultyManager::Difficulty(), c.to) << c.what;
    }
}

TEST_F(DifficultyTest, SpeedGrowsToTheFullValueAtFifty) {
    // The first two points fit 0.5 plus a hundredth of the difficulty: 0.55 at 5 and 1 at 50. At
    // 80 the speed is still 1.
    for (auto [difficulty, speed] : {std::pair{5, 0.55f}, {50, 1.0f}, {80, 1.0f}}) {
        DifficultyManager::SetDifficulty(difficulty, false);
        EXPECT_FLOAT_EQ(DifficultyManager::GetSpeed(1), speed) << difficulty;
    }
}

TEST_F(DifficultyTest, ElementNumbersAreLoweredByTheScriptedDraws) {
    std::deque<int> draws;
    std::deque<std::pair<int, int>> bounds;
    // Records the bounds of each draw and returns the next scripted value. The script must hold
    // one for every draw, since front and pop_front need a deque that is not empty.
    DifficultyManager::SetIntegerDraw([&](int min, int max) {
        bounds.emplace_back(min, max);
        const int value = draws.front();
        draws.pop_front();
        return value;
    });
    auto level = Level(1, 0, 10)->Elements;
    // Puts a 12 in the level, so that the 10 asked for below is not its highest number and can be
    // lowered.
    level.push_back(ElementAt(0, 0, 1, 12));
    GameManager::LevelData decided;
    decided.Elements = level;
    GameManager::OnLevelDecided.Raise(decided);
    DifficultyManager::SetDifficulty(5, true);

    EXPECT_EQ(DifficultyManager::GetElementNumber(1), 1);
    EXPECT_EQ(DifficultyManager::GetElementNumber(12), 12) << "the level's highest";
    EXPECT_TRUE(bounds.empty());

    draws = {0, 1};
    EXPECT_EQ(DifficultyManager::GetElementNumber(2), 2) << "a draw below 2 keeps the number";
    // The first draw decides whether to lower, the second picks the number. At difficulty 5 a draw
    // of 75 still lowers and 76 does not, which fits a limit of 80 minus the difficulty.
    draws = {75, 7};
    EXPECT_EQ(DifficultyManager::GetElementNumber(10), 7);
    EXPECT_EQ(bounds.back(), (std::pair{5, 10})) << "from the rounded half up to 9";
    draws = {76};
    EXPECT_EQ(DifficultyManager::GetElementNumber(10), 10);
    EXPECT_EQ(bounds.back(), (std::pair{0, 100}));
    draws = {0, 3};
    EXPECT_EQ(DifficultyManager::GetElementNumber(5), 3);
    EXPECT_EQ(bounds.back(), (std::pair{2, 5})) << "2.5 rounds to the even neighbour";

    DifficultyManager::SetDifficulty(81, false);
    draws = {0};
    EXPECT_EQ(DifficultyManager::GetElementNumber(10), 10) << "from 81 on nothing is lowered";
}

} // namespace
