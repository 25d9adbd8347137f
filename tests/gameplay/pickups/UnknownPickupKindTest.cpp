// A level listing a pickup kind the game has no template for still plays on: the level's
// build and every later attempt to bring the pickup back skip it with an error line.
#include "../GameFlowFixture.h"

#include "config/levels/PowerUpData.h"
#include "config/variables/ConfigMapping.h"
#include "engine/scene/GameObject.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "screens/GameOverScreen.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::PlayerManagement::Bounce;
using Kestro::Skyrondel::PlayerManagement::Path;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPredictionManager;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

constexpr float Frame = 0.05f;
// The line is counted as a running total through Printed: one after the level's build, two after
// the next attempt to bring the pickup back. The number at its end is the TypeId that SetUp gives
// the unknown pickup, so the two change together.
constexpr const char* Skipped = "No pickup template for powerup type 9";

class UnknownPickupKind : public GameSceneFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        auto& config = *Mapping::Instance();
        config.SetMovementMultiplier(1);
        config.SetSkinScaleMultiplier(1);
        config.SetCollisionsWithGround(0);
        auto level = Level(1, 0, 100, {150}, 5);
        level->Elements.front().TrueNumber = 50;
        auto unknown = std::make_shared<Kestro::SkyRondelEditor::Serialization::PowerUpData>();
        unknown->TypeId = 9;
        unknown->LocalPos = {-100, 200};
        // The unknown kind goes into the list ahead of the known one, so a build that takes the
        // list in order has to get past it to reach the other.
        level->Powerups.push_back(unknown);
        auto grower = std::make_shared<Kestro::SkyRondelEditor::Serialization::PowerUpData>();
        grower->TypeId = 1;
        grower->LocalPos = {100, 250};
        level->Powerups.push_back(grower); // a pickup that is built
        LoadGameScene({level});
        // A fatal failure in SetUp keeps the test body from running, so both tests start with the
        // aim open and one error line printed.
        ASSERT_TRUE(TestSupport::StepUntil([] { return PlayerPathPredictionManager::CanDraw(); }, Frame));
        ASSERT_EQ(Printed(Skipped), 1);
    }

    // A screen that does not exist yet counts as not up, so this can be polled from the first
    // frame without a null check.
    static bool ScreenUp() {
        auto* screen = GameOverScreen::Instance();
        return screen && screen->GetGameObject()->ActiveSelf();
    }

    // Straight up, as a release of the aim does it.
    static void Shoot() {
        Player& ball = *Player::Instance();
        const Engine::Vector3 at = ball.GetTransform().Position();
        // The path is a single bounce at the ball's present position, with no planned turn after
        // it.
        ball.FollowPath(Path({Bounce{{}, at, {0.2f, 1}}}));
    }
};

TEST_F(UnknownPickupKind, ASecondChanceSkipsItAndTheAimOpens) {
    auto& element = *ElementContainer::Instance()->Elements().front();
    // An element this low loses the level, which is what brings up the screen offering the second
    // chance.
    element.GetTransform().SetLocalPosition({150, -280, element.GetTransform().LocalPosition().z});
    ASSERT_TRUE(TestSupport::StepUntil(ScreenUp, Frame));

    EXPECT_NO_THROW(GameOverScreen::Instance()->SecondChance());
    // The stepping is inside the no-throw check too, because an exception could come from a later
    // frame rather than from the SecondChance call.
    EXPECT_NO_THROW(EXPECT_TRUE(TestSupport::StepUntil([] { return !ScreenUp(); }, Frame))) << "after its video";
    EXPECT_EQ(Printed(Skipped), 2);
    EXPECT_TRUE(TestSupport::StepUntil([] { return PlayerPathPredictionManager::CanDraw(); }, Frame));
}

TEST_F(UnknownPickupKind, ARespawningLandingSkipsItAndTheAimOpens) {
    // Both respawn settings are made before the shot, so that its landing is what tries to bring
    // the pickups back.
    Mapping::Instance()->SetRespawnPowerups(true);
    Player::Instance()->SetRespawnPowerups();
    Shoot();
    // The result of the wait is not used: if it runs out, the next check fails and shows the count
    // that was reached.
    EXPECT_NO_THROW(TestSupport::StepUntil([this] { return Printed(Skipped) == 2; }, Frame));
    EXPECT_EQ(Printed(Skipped), 2);
    EXPECT_FALSE(ScreenUp());
    EXPECT_TRUE(TestSupport::StepUntil([] { return PlayerPathPredictionManager::CanDraw(); }, Frame));
}

} // namespace
