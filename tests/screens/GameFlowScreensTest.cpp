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

// Puts a diamond row beside a disabled game manager and drives both by raising the game's events
// directly, with no player or level in the scene.
class DiamondListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the manager and the row exist, so that whatever they store goes to the
        // temporary directory.
        Platform::DataDirectory::SetCommandLineOption(temporary.Path().string());
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetEnabled(false);
        row = Engine::GameObject::Create("Diamonds")->AddComponent<DiamondList>();
    }
    void TearDown() override { Platform::DataDirectory::Reset(); }
    // A turn is a launch followed by the landing of all players, raised in that order.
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
    // The turn made under this hold leaves the count at 2. The hold is released afterwards so that
    // later turns count again.
    Element::SetCanMove(false);
    Turn();
    Element::SetCanMove(true);
    EXPECT_EQ(row->RequiredMoves(), 2) << "not while the field is held";

    // In level mode a second chance starts the count again from 0. Deciding the level does the
    // same below, after one more turn.
    GameOverScreen::OnSecondChance.Raise();
    EXPECT_EQ(row->RequiredMoves(), 0);
    Turn();
    GameManager::OnLevelDecided.Raise({});
    EXPECT_EQ(row->RequiredMoves(), 0);

    row->GetGameObject()->SetActive(false);
    // Called directly, so the row itself must refuse to count while its object is inactive.
    row->OnTurnEnd();
    row->GetGameObject()->SetActive(true);
    EXPECT_EQ(row->RequiredMoves(), 0) << "an inactive row counts nothing";

    // This turn makes the count 1. Starting endless mode does not clear it, and the second chance
    // that reset it earlier now has no effect.
    Turn();
    manager->StartEndless();
    GameOverScreen::OnSecondChance.Raise();
    EXPECT_EQ(row->RequiredMoves(), 1) << "a second chance in endless mode leaves the count";
}

} // namespace
