/*
 * Checks the win-streak multiplier and the bar, next-factor label and number row that show it. The
 * wins counted decide the rest: whole steps of wins on top of the configured minimum give the
 * factor, held within its bounds, and the remainder gives the step. AddStep and AddFactor change
 * the count directly, while AddStepAnimation counts a win and then runs the fill and any
 * celebration as a task. The minimum comes from the shared ConfigMapping instance, so the tests
 * set it before they read a factor.
 */
#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/tasks/Task.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondMultiplier.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelNumber.h"
#include "screens/MultiplierEffect.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;
using Kestro::Skyrondel::UI::Diamonds::LevelNumber;
using Kestro::Skyrondel::UI::Diamonds::MultiplierEffect;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using TestSupport::StepFrames;

// A bar with its next-factor label and the row of five win numbers, as the win screen has it.
class DiamondMultiplierTest : public ::testing::Test {
protected:
    DiamondMultiplier& Make(std::int32_t maxFactor = 5, std::int32_t steps = 5, std::int32_t minMultiplier = 1) {
        Mapping::Instance()->SetMinMultiplier(minMultiplier);
        root = TestSupport::UiObject(TestSupport::CanvasRoot("Win"), "Multiplier", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                     {300, 16});
        root->SetActive(false); // the scene settings are in place before creation
        root->AddComponent<Engine::Slider>();
        next = TestSupport::UiObject(root, "Next", {1, 0.5f}, {1, 0.5f}, {0, 0}, {40, 40})->AddComponent<Engine::Text>();
        Engine::GameObject* row = TestSupport::UiObject(root, "Numbers", {0, 0}, {1, 0}, {0, -20}, {0, 20});
        for (int i = 0; i < 5; ++i) {
            auto* label = TestSupport::UiObject(row, "Win" + std::to_string(i + 1), {0, 0}, {0, 0}, {0, 0}, {20, 20});
            label->AddComponent<Engine::Text>()->SetText(std::to_string(i + 1));
            // A label's number is add plus five for each block before the current one: the third
            // label reads 3 in the first block and 8 in the second.
            label->AddComponent<LevelNumber>()->add = i + 1;
        }
        root->AddComponent<MultiplierEffect>();
        multiplier = root->AddComponent<DiamondMultiplier>();
        multiplier->maxFactor = maxFactor;
        multiplier->factorSteps = steps;
        multiplier->diamondMultiplier = next;
        root->SetActive(true);
        return *multiplier;
    }
    // Measured in wins of the current step, not as a share of one: 4 after four wins, 5 when full
    // at five wins a step.
    float Bar() const { return multiplier->ProgressBar()->Value(); }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> texts;
        // The list is static, not tied to this fixture's row; an empty reference becomes a dash so
        // that the other positions stay aligned.
        for (const auto& label : LevelNumber::Numbers()) texts.push_back(label ? label->GetComponent<Engine::Text>()->GetText() : "-");
        return texts;
    }
    // A win as the win sequence counts it; its fill runs as a task.
    std::shared_ptr<Kestro::Skyrondel::Utility::Tasks::Task> Win() {
        return Kestro::Skyrondel::Utility::Tasks::Task::Start(multiplier->AddStepAnimation(1));
    }
    // The default 40 frames are 2.5 s; a test passes more when a celebration has to run out.
    void WinAndWait(int frames = 40) {
        Win();
        StepFrames(frames);
    }

    Engine::GameObject* root = nullptr;
    Engine::Text* next = nullptr;
    DiamondMultiplier* multiplier = nullptr;
};

TEST_F(DiamondMultiplierTest, TheFactorRisesEveryFewWinsWithinItsBounds) {
    struct Case {
        std::int32_t minMultiplier, maxFactor, wins, factor, step;
    };
    // Steps of 5 wins; the lower bound is tested first, so it wins over crossed bounds.
    const std::vector<Case> cases{{1, 5, 0, 1, 0},  {1, 5, 4, 1, 4},   {1, 5, 5, 2, 0},  {1, 5, 9, 2, 4},
                                  {1, 5, 20, 5, 0}, {1, 5, 999, 5, 4}, {6, 5, 0, 5, 0},  {6, 5, 12, 5, 2},
                                  {6, 5, -5, 6, 0}, {2, 5, -1, 2, -1}, {1, 1, 7, 1, 2}};
    for (const Case& c : cases) {
        // A bare object without bar or labels: counting and the factor work without them.
        auto* streak = Engine::GameObject::Create("Streak")->AddComponent<DiamondMultiplier>();
        Mapping::Instance()->SetMinMultiplier(c.minMultiplier);
        streak->maxFactor = c.maxFactor;
        // Starts from no wins, so c.wins is the total. At minimum 1, 9 wins are 9 / 5 = 1 whole
        // step, factor 2, step 4. At minimum 6, 0 wins give 6, cut to the maximum 5, while -5 wins
        // give 5, which is below the minimum and returns 6. Division rounds toward zero, so -1
        // keeps factor 2 with step -1.
        streak->AddStep(c.wins);
        EXPECT_EQ(streak->Factor(), c.factor) << "min " << c.minMultiplier << ", max " << c.maxFactor << ", wins " << c.wins;
        EXPECT_EQ(streak->Step(), c.step) << "wins " << c.wins;
    }
}

TEST_F(DiamondMultiplierTest, WritingTheFactorStartsItsStepAndOnlyWholeStepsRedraw) {
    Make();
    EXPECT_EQ(next->GetText(), "2") << "the factor the first step leads to";
    // Factor 3 is two steps above the minimum 1, so the wins become 2 * 5 = 10.
    multiplier->SetFactor(3);
    EXPECT_EQ(multiplier->Wins(), 10);
    EXPECT_EQ(multiplier->Factor(), 3);
    EXPECT_EQ(next->GetText(), "2") << "writing redraws nothing";
    multiplier->SetFactor(1);
    EXPECT_EQ(multiplier->Wins(), 0);
    multiplier->SetFactor(9);
    EXPECT_EQ(multiplier->Factor(), 5);

    multiplier->SetFactor(1);
    multiplier->AddStep(3);
    EXPECT_EQ(next->GetText(), "2");
    // Adds two steps and keeps the 3 wins already in the current one: 3 + 10 = 13, factor 3, next
    // 4.
    multiplier->AddFactor(2);
    EXPECT_EQ(multiplier->Wins(), 13);
    EXPECT_EQ(next->GetText(), "4");
    // 13 + 25 = 38 wins would be factor 8; it stays at 5, and with no higher factor to name the
    // label shows 5.
    multiplier->AddFactor(5);
    EXPECT_EQ(next->GetText(), "5") << "the top factor itself";
    EXPECT_EQ(Bar(), 5) << "a full bar";
}

TEST_F(DiamondMultiplierTest, AGiveUpOrAReturnToTheMenuEndsTheStreakASecondChanceKeepsIt) {
    Make();
    multiplier->AddFactor(1);
    multiplier->AddStep(2);
    GameOverScreen::OnSecondChance.Raise();
    EXPECT_EQ(multiplier->Wins(), 7);
    EXPECT_EQ(next->GetText(), "3");

    GameOverScreen::OnGiveUp.Raise();
    EXPECT_EQ(multiplier->Wins(), 0);
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(next->GetText(), "2");

    multiplier->AddStep(4);
    BackToMainDialog::OnReturnToMain.Raise();
    EXPECT_EQ(multiplier->Wins(), 0);
}

TEST_F(DiamondMultiplierTest, EachWinFillsTheBarAndTheFifthCelebratesEmptiesItAndRenumbersTheLabels) {
    Make();
    Win();
    EXPECT_EQ(multiplier->Wins(), 1) << "counted before its fill runs";
    EXPECT_EQ(Bar(), 0);
    // 4 frames are 0.25 s, half of the fill; the 8 after them take it past the end.
    StepFrames(4);
    EXPECT_GT(Bar(), 0);
    EXPECT_LT(Bar(), 1) << "0.5 s to fill";
    StepFrames(8);
    EXPECT_EQ(Bar(), 1);
    for (int win = 2; win <= 4; ++win) WinAndWait(12);
    EXPECT_EQ(Bar(), 4);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    auto fifth = Win();
    StepFrames(12);
    EXPECT_EQ(Bar(), 5) << "filled to the end";
    EXPECT_EQ(next->GetText(), "2");
    StepFrames(52); // the pause before the celebration, the 2.5 s celebration, half the emptying
    EXPECT_TRUE(fifth->IsEnded()) << "the emptying is not waited for";
    EXPECT_LT(Bar(), 5);
    StepFrames(30);
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(next->GetText(), "3") << "the factor the next step leads to";
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
    for (const auto& label : LevelNumber::Numbers()) EXPECT_EQ(label->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));

    WinAndWait(12);
    EXPECT_EQ(Bar(), 1);
    EXPECT_EQ(multiplier->Factor(), 2);
}

TEST_F(DiamondMultiplierTest, TheWinThatReachesTheTopFactorCelebratesAloneAndLaterWinsOnlyCountTheLevel) {
    // Top factor 3, two wins a step: the second win reaches factor 2 and the fourth, below,
    // reaches 3. The number row still counts in blocks of five.
    Make(3, 2);
    for (int win = 1; win <= 3; ++win) WinAndWait(60);
    EXPECT_EQ(next->GetText(), "3");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
    // Kept as a base, so the checks hold whatever the count was before.
    const int counted = Mapping::Instance()->LevelsFinishedWithMaxMultiplier();

    WinAndWait(60);
    EXPECT_EQ(multiplier->Factor(), 3);
    EXPECT_EQ(Bar(), 2) << "no emptying after the last step";
    EXPECT_EQ(next->GetText(), "3");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"6", "7", "8", "9", "10"})) << "not renumbered";
    EXPECT_EQ(Mapping::Instance()->LevelsFinishedWithMaxMultiplier(), counted);

    // Already at the top, so there is no celebration to wait for and the level is counted within 2
    // frames.
    WinAndWait(2);
    WinAndWait(2);
    EXPECT_EQ(Bar(), 2);
    EXPECT_EQ(Mapping::Instance()->LevelsFinishedWithMaxMultiplier(), counted + 2);
}

TEST_F(DiamondMultiplierTest, HidingTheScreenLeavesTheBarAtTheStepAndShowingItRenumbersTheLabelsWhole) {
    Make();
    // 7 wins are one whole step and 2 over: factor 2, bar at 2, labels from 5 + 1.
    multiplier->AddStep(7);
    root->SetActive(false);
    EXPECT_EQ(Bar(), 2);
    LevelNumber::Numbers()[0]->GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f}); // as a swap cut short leaves it
    root->SetActive(true);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
    EXPECT_EQ(LevelNumber::Numbers()[0]->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));

    // 7 + 13 = 20 wins: factor 5 with step 0. With no win begun in the next step, showing the
    // screen leaves the labels alone.
    multiplier->AddStep(13);
    root->SetActive(false);
    EXPECT_EQ(Bar(), 5) << "full at the top factor";
    root->SetActive(true);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"6", "7", "8", "9", "10"})) << "a completed step keeps its numbers";
}

TEST_F(DiamondMultiplierTest, TheLabelsNumberTheBlocksUpToTheFourthFactor) {
    Make(8);
    for (std::int32_t factor : {4, 7}) {
        multiplier->SetFactor(factor);
        // One win into the step, since showing the screen at step 0 leaves the labels as they
        // were. Factor 4 gives 3 * 5 + 1 = 16 for the first label; factor 7 stays in the same
        // fourth block.
        multiplier->AddStep(1);
        root->SetActive(false);
        root->SetActive(true);
        EXPECT_EQ(Numbers(), (std::vector<std::string>{"16", "17", "18", "19", "20"})) << "factor " << factor;
    }
}

TEST_F(DiamondMultiplierTest, AStepSizeOfZeroIsRefusedRatherThanDividedBy) {
    auto* streak = Engine::GameObject::Create("Streak")->AddComponent<DiamondMultiplier>();
    streak->factorSteps = 0;
    EXPECT_THROW(streak->Factor(), Engine::DivideByZeroException);
    EXPECT_THROW(streak->SetFactor(2), Engine::DivideByZeroException);
}

} // namespace
