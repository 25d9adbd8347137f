/*
 * Checks which powerups and turn registrations a ball gets at a level start, on a skin change and
 * on a second chance, depending on switches in Mapping. A test sets the switch, then raises the
 * event or calls the ball's method, and counts what is there afterwards. A held freeze also locks
 * the elements, so Element::CanMove shows whether adding and removing freezes stayed in balance.
 */
#include "../powerups/PowerupFixture.h"

#include "config/levels/LevelData.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/powerups/NoBounce.h"
#include "gameplay/powerups/NoMove.h"
#include "screens/GameOverScreen.h"

#include <algorithm>

namespace {

using namespace PowerupTesting;
using FieldTesting::Element;
using FieldTesting::Mapping;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::TurnManager;
using Kestro::Skyrondel::Powerups::Chainreaction;
using Kestro::Skyrondel::Powerups::NoBounce;
using Kestro::Skyrondel::Powerups::NoMove;
using Kestro::Skyrondel::Powerups::PowerupManager;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;

using PlayerStartRulesTest = PowerupTest;

// Counts by dynamic_cast, so an object of a class derived from Kind counts too, and an empty list
// gives 0.
template <class Kind>
long Held(const PowerupManager& list) {
    return std::count_if(list.begin(), list.end(), [](const auto& powerup) { return dynamic_cast<Kind*>(powerup.get()) != nullptr; });
}

TEST_F(PlayerStartRulesTest, EachLevelStartsWithOneFreshFreezeOnlyWhileTheSkinSaysSo) {
    Kestro::SkyRondelEditor::Serialization::LevelData level;
    level.Id = 1;
    Receive<NoBounce>(5);
    Mapping::Instance()->SetStartLevelWithNoMove(true);
    // The first pass shows that the carried NoBounce is cleared, the second that the freeze of the
    // former decision is replaced and not joined by another.
    for (int decision = 0; decision < 2; ++decision) {
        GameManager::OnLevelDecided.Raise(level);
        EXPECT_EQ(Carried().Count(), 1u);
        EXPECT_EQ(Held<NoMove>(Carried()), 1);
    }
    ball->CheckStartNoMove(); // a skin change: the held freeze makes way for a fresh one
    EXPECT_EQ(Held<NoMove>(Carried()), 1);
    Carried().GetPowerup<NoMove>()->Remove();
    EXPECT_TRUE(Element::CanMove()); // one lock per freeze, none left over

    Receive<NoMove>(5, true);
    Mapping::Instance()->SetStartLevelWithNoMove(false);
    // With the switch off the call still removes the held freeze, and its lock with it, but adds
    // none.
    ball->CheckStartNoMove();
    EXPECT_EQ(Carried().Count(), 0u);
    EXPECT_TRUE(Element::CanMove());
}

TEST_F(PlayerStartRulesTest, EveryCallWithRespawningPickupsRegistersOnceMoreAndOneWithoutRemovesThemAll) {
    // Later counts are measured against this one, so registrations that exist before the test do
    // not matter.
    const std::size_t before = TurnManager::Count();
    Mapping::Instance()->SetRespawnPowerups(true);
    ball->SetRespawnPowerups();
    ball->SetRespawnPowerups();
    EXPECT_EQ(TurnManager::Count(), before + 2);
    Mapping::Instance()->SetRespawnPowerups(false);
    ball->SetRespawnPowerups();
    EXPECT_EQ(TurnManager::Count(), before);
}

TEST_F(PlayerStartRulesTest, ASecondChanceAddsAChainAndAFreezeBesideTheHeldOnesWithoutAnnouncingThem) {
    Receive<Chainreaction>(3);
    int received = 0;
    // Added after the Receive above, so that gain is not counted and received stays 0 unless the
    // second chance announces something.
    PowerupManager::OnPowerupReceived.Add([&received] { ++received; });
    GameOverScreen::OnSecondChance.Raise(); // switched off: nothing
    EXPECT_EQ(Carried().Count(), 1u);

    Mapping::Instance()->SetSecondChanceActivatesPowerups(true);
    GameOverScreen::OnSecondChance.Raise();
    EXPECT_EQ(Held<Chainreaction>(Carried()), 2);
    EXPECT_EQ(Held<NoMove>(Carried()), 1);
    EXPECT_TRUE(Carried()[1]->IsUsed());
    EXPECT_EQ(received, 0);
}

} // namespace
