/*
 * Checks two things an element can carry: a diamond that pays into the user's wallet, and a glow
 * that marks what the ball can destroy. A hit on a diamond element raises the owned count at once,
 * while the shown count follows as each diamond lands. The glow takes its colour from the diamond
 * and its alpha from the highlight, which fades towards a target set by difficulty, game mode and
 * the events of a turn. Wallet, difficulty and events are reached through static access, so tests
 * set what they depend on or compare with values read beforehand.
 */
#include "FieldFixture.h"

#include "config/playerdata/User.h"
#include "gameplay/elements/DestructibleHighlight.h"
#include "gameplay/elements/ElementBonusstarManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "gameplay/player/Player.h"
#include "screens/GameOverScreen.h"
#include "screens/DiamondFactory.h"
#include "screens/DiamondMultiplier.h"
#include "screens/GameOverScreen.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::User;
using Kestro::Skyrondel::Elements::DestructibleHighlight;
using Kestro::Skyrondel::Elements::ElementBonusstarManager;
using Kestro::Skyrondel::PlayerManagement::Player;

class DiamondElementTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        auto* hud = Engine::GameObject::Create("Diamonds");
        hud->AddComponent<Kestro::Skyrondel::UI::Diamonds::DiamondFactory>();
        hud->AddComponent<Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier>();
    }
};

TEST_F(DiamondElementTest, ADiamondElementPaysTheFactorAtOnceAndItsDiamondsLandOneFifthOfASecondApart) {
    // This factor is the number of diamonds paid, and so also the number that land one after
    // another.
    Mapping::Instance()->SetMinMultiplier(3);
    ElementData record = Record(0, 0, 2);
    record.hasDiamond = true;
    Element& element = Make(record);
    // The ball that hits has the same level, 2, so a single hit is enough to destroy the element.
    element.SetLevel(2);
    std::vector<std::string> events;
    ElementBonusstarManager::OnDiamondElementDestroyed.Add([&events](Element&) { events.emplace_back("diamond"); });
    Element::OnElementDestroyedByPlayer.Add([&events](Element&, BasePlayer&) { events.emplace_back("destroyed"); });
    auto& wallet = User::Current();
    // The wallet keeps two numbers: what the user owns and what the display has counted so far.
    // Both are read first, since only the differences are tested.
    const int shown = wallet.ShownCount(), owned = wallet.DiamondCount();
    const int collected = Mapping::Instance()->BonusStarsCollected();

    Hit(element, Ball(2));
    // The order is part of the check: the diamond is reported before the destruction of the
    // element that carried it.
    EXPECT_EQ(events, (std::vector<std::string>{"diamond", "destroyed"}));
    EXPECT_EQ(wallet.DiamondCount(), owned + 3);
    EXPECT_EQ(Mapping::Instance()->BonusStarsCollected(), collected + 3);
    // Frames of 1/16 s: the landings at 0, 0.2 and 0.4 s show in the frames after them.
    const std::vector<std::pair<int, int>> landed{{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}};
    int frame = 0;
    for (const auto& [until, count] : landed) {
        // The numbers in the table count from the hit, so only the difference from the last one is
        // stepped, such as 3 - 1 = 2.
        TestSupport::StepFrames(until - frame);
        frame = until;
        EXPECT_EQ(wallet.ShownCount(), shown + count) << "after frame " << until;
    }
}

TEST_F(DiamondElementTest, AFormerDiamondElementReusedWithoutOneShowsItsPaletteColourAgain) {
    ElementData record = Record(0, 0, 2);
    record.hasDiamond = true;
    Element& golden = Make(record);
    // Time for the element to take on its diamond look, so that there is something to undo when it
    // is used again.
    TestSupport::StepFrames(4);
    golden.Deactivate();
    TestSupport::StepFrames(1);
    record.hasDiamond = false;
    Element& plain = Make(record);
    TestSupport::StepFrames(2);
    // The same object must have come back. With a fresh element the colour checks below would pass
    // without proving anything about reuse.
    ASSERT_EQ(&plain, &golden);
    EXPECT_EQ(plain.BonusStarManager(), nullptr);
    const Engine::Color colour = plain.Image()->Color();
    EXPECT_EQ(colour.r, palette->GetColor(0).r);
    EXPECT_EQ(colour.g, palette->GetColor(0).g);
}

TEST_F(DiamondElementTest, EveryShapesGlowTurnsGoldWithADiamondAndBackToItsColourKeepingTheHighlightsAlpha) {
    const Engine::Color own = palette->GetColor(1);
    // Alpha is left out of the comparison because it is tested separately, against 0.
    const auto sameColour = [](Engine::Color a, Engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (int shape = 0; shape < 5; ++shape) {
        SCOPED_TRACE(shape);
        // The shapes stand 80 apart, from -160 to 160, since the earlier elements stay on the
        // field while the next is made.
        ElementData record = Record(-160 + 80.0f * shape, 0, 2, shape);
        record.ColorId = 1;
        record.hasDiamond = true;
        auto* glow = Make(record).Highlight()->Glow();
        ASSERT_NE(glow, nullptr);
        TestSupport::StepFrames(1);
        EXPECT_TRUE(sameColour(glow->Color(), Element::GOLD_COLOR));
        EXPECT_EQ(glow->Color().a, 0) << "the highlight owns the alpha";

        // A second chance takes the gold away, and the glow fades back to the palette colour. Nine
        // frames are 0.5625 s, just over the length of that fade.
        Kestro::Skyrondel::UI::Popups::GameOverScreen::OnSecondChance.Raise();
        TestSupport::StepFrames(9); // the half-second fade has ended
        EXPECT_TRUE(sameColour(glow->Color(), own));
        EXPECT_EQ(glow->Color().a, 0);
    }
}

TEST_F(DiamondElementTest, ADiamondPaidIntoTheLargestWalletWrapsAround) {
    constexpr int largest = std::numeric_limits<std::int32_t>::max();
    Mapping::Instance()->SetMinMultiplier(1);
    // With both counters at the largest 32-bit value, a payment of 1 has to give the smallest,
    // -2147483648. Signed overflow is undefined in C++, so the addition cannot be left to plain
    // int arithmetic.
    User::Current().SetDiamondCount(largest);
    Mapping::Instance()->SetBonusStarsCollected(largest);
    ElementData record = Record(0, 0, 2);
    record.hasDiamond = true;
    Element& element = Make(record);
    element.SetLevel(2);
    Hit(element, Ball(2));
    EXPECT_EQ(User::Current().DiamondCount(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Mapping::Instance()->BonusStarsCollected(), std::numeric_limits<std::int32_t>::min());
}

class HighlightTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        auto* ball = Engine::GameObject::Create("Player")->AddComponent<Player>();
        // A high level puts the elements used below within the ball's reach, so that difficulty
        // and game mode alone decide about the highlight.
        ball->SetLevel(10);
    }
    // The target is where the fade is heading. It changes at once, so it can be read without
    // stepping frames; the glow's own alpha follows later.
    static float Target(Element& element) { return element.Highlight()->TargetAlpha(); }
};

TEST_F(HighlightTest, AHardGameAtTheFirstElementTurnsTheHighlightOffForTheRun) {
    DifficultyManager::SetDifficulty(20, true);
    // Making the first element settles the matter for the whole run. Lowering the difficulty
    // before the second one no longer brings the highlight back, for either element.
    Element& hard = Make(Record(0, 0, 1));
    DifficultyManager::SetDifficulty(5, true);
    Element& easy = Make(Record(50, 0, 1));
    EXPECT_FALSE(DestructibleHighlight::IsActiveForRun());
    EXPECT_EQ(Target(hard), 0);
    EXPECT_EQ(Target(easy), 0);
}

TEST_F(HighlightTest, AnEasyGameHighlightsWhatTheBallCanDestroyButNeverInEndlessMode) {
    DifficultyManager::SetDifficulty(5, true);
    Element& reachable = Make(Record(0, 0, 1));
    EXPECT_EQ(Target(reachable), 1);
    Player::OnPlayerLaunched.Raise();
    EXPECT_EQ(Target(reachable), 0) << "fades out at launch";

    manager->StartEndless();
    Element& endless = Make(Record(50, 0, 1));
    // The launch had already set this target to 0. Asking for it again makes the element decide
    // anew, now in endless mode.
    reachable.Highlight()->SetAlpha();
    EXPECT_EQ(Target(endless), 0);
    EXPECT_EQ(Target(reachable), 0) << "made in level mode, still never on in endless mode";
}

TEST_F(HighlightTest, TheGlowFadesInOverHalfASecondAndOutAtLaunch) {
    DifficultyManager::SetDifficulty(5, true);
    Element& element = Make(Record(0, 0, 1));
    auto* glow = element.Highlight()->Glow();
    ASSERT_NE(glow, nullptr) << "the element templates carry the glow";
    // Gives the fade a known start at alpha 0. Four frames are 0.25 s of the half second, so alpha
    // is 0.5, and after eight it is exactly 1.
    glow->SetColor({1, 1, 1, 0});
    TestSupport::StepFrames(4);
    EXPECT_NEAR(glow->Color().a, 0.5f, 1e-5f);
    TestSupport::StepFrames(4);
    EXPECT_EQ(glow->Color().a, 1);
    Player::OnPlayerLaunched.Raise();
    TestSupport::StepFrames(8);
    EXPECT_EQ(glow->Color().a, 0);
}

TEST_F(HighlightTest, TheGlowFadesBackInAtATurnEndALevelStartAndASecondChance) {
    DifficultyManager::SetDifficulty(5, true);
    Element& element = Make(Record(0, 0, 1));
    auto* glow = element.Highlight()->Glow();
    ASSERT_NE(glow, nullptr);
    const std::pair<const char*, std::function<void()>> returns[] = {
        {"turn end", [] { Kestro::Skyrondel::PlayerManagement::BasePlayer::OnAllPlayersLanded.Raise(); }},
        {"level start", [] { GameManager::OnLevelStart.Raise(); }},
        {"second chance", [] { Kestro::Skyrondel::UI::Popups::GameOverScreen::OnSecondChance.Raise(); }},
    };
    for (const auto& [name, comeBack] : returns) {
        SCOPED_TRACE(name);
        // Each round launches first and waits for the glow to go out. Without that, the glow left
        // on by the previous event would hide one that does nothing.
        Player::OnPlayerLaunched.Raise();
        TestSupport::StepFrames(8);
        ASSERT_EQ(glow->Color().a, 0);
        comeBack();
        TestSupport::StepFrames(4);
        // A value of one half after 0.25 s shows that the glow fades back in and does not jump to
        // full.
        EXPECT_NEAR(glow->Color().a, 0.5f, 1e-5f);
        TestSupport::StepFrames(4);
        EXPECT_EQ(glow->Color().a, 1);
    }
}

} // namespace
