#pragma once
// The main ball resting on a play field, with the aim open so that powerups can be gained,
// and the turn end that counts them down.
#include "../elements/FieldFixture.h"
#include "../player/BallFixture.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerups/PowerupManager.h"

#include <memory>

namespace PowerupTesting {

using Kestro::Skyrondel::PlayerManagement::Player;

class PowerupTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        auto& config = *FieldTesting::Mapping::Instance();
        config.SetSkinScaleMultiplier(1);
        config.SetMovementMultiplier(1);
        config.SetStartNumber(3);
        config.SetPowerupDurationMultiplier(1);
        ballTemplate = BallTesting::MainBallTemplate();
        ball = Engine::Instantiate(*ballTemplate, &area->Parent()->GetTransform())->GetComponent<Player>();
        TestSupport::StepFrames(1);
        Player::SetCanMove(true);
    }

    Kestro::Skyrondel::Powerups::PowerupManager& Carried() const { return ball->PowerupManager(); }
    static void TurnEnd() { FieldTesting::BasePlayer::OnAllPlayersLanded.Raise(); }

    template <class Kind>
    std::shared_ptr<Kind> Receive(std::int32_t duration, bool canStack = false) {
        auto powerup = std::make_shared<Kind>();
        powerup->duration = duration;
        powerup->canStack = canStack;
        Carried().ReceivePowerup(powerup);
        return powerup;
    }

    std::shared_ptr<Engine::Template> ballTemplate;
    Player* ball = nullptr;
};

} // namespace PowerupTesting
