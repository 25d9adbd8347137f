/*
 * Checks how a ball's speed adds temporary levels to its number and when they are taken back.
 * SetVelocity on the correction sets the speed, and the tests then call UpdateBonusLevel by hand
 * to turn it into levels. The bonus is taken off as an amount, so points won meanwhile survive its
 * removal.
 */
#include "gameplay/player/PlayerSpeedLevel.h"

#include "gameplay/GameManager.h"
#include "gameplay/player/BallFixture.h"

#include <gtest/gtest.h>

namespace {

using BallTesting::BallTest;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::PlayerManagement::PlayerSpeedLevel;

class SpeedBonus : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        config().SetNumberRaisedWithSpeed(true);
    }
    static PlayerSpeedLevel& Bonus(BallTesting::BasePlayer& ball) {
        return *ball.GetGameObject()->GetComponent<PlayerSpeedLevel>();
    }
};

TEST_F(SpeedBonus, AFastBallCountsMoreUntilTheTurnEndsOrTheLevelIsWon) {
    auto& ball = MakeBall();
    ball.SetLevel(3);
    Correction(ball).SetVelocity(15); // halfway from 10 to 20, of 4 possible levels
    Bonus(ball).UpdateBonusLevel();
    // (15 - 10) / (20 - 10) * 4 gives 2 extra levels, so 3 becomes 5.
    EXPECT_EQ(ball.Level(), 5);
    ball.SetLevel(ball.Level() + 1); // a destruction's point stays
    ball.OnFloorCollision();          // every ball landed: the turn ends
    // 6 less the bonus of 2; the point added above is kept.
    EXPECT_EQ(ball.Level(), 4);

    Correction(ball).SetVelocity(20);
    Bonus(ball).UpdateBonusLevel();
    EXPECT_EQ(ball.Level(), 8);
    GameManager::OnWin->InstantInvoke();
    EXPECT_EQ(ball.Level(), 4);
}

TEST_F(SpeedBonus, NothingChangesAboveTheTopSpeedOrWithTheVariableOff) {
    auto& ball = MakeBall();
    Correction(ball).SetVelocity(12.5f);
    Bonus(ball).UpdateBonusLevel();
    // (12.5 - 10) / 10 * 4 gives 1.
    EXPECT_EQ(Bonus(ball).BonusLevels(), 1);
    Correction(ball).SetVelocity(30); // a movement multiplier above 1
    Bonus(ball).UpdateBonusLevel();
    // 30 lies beyond the top speed of 20, and the bonus keeps its last value instead of rising or
    // falling to 0.
    EXPECT_EQ(Bonus(ball).BonusLevels(), 1);
    config().SetNumberRaisedWithSpeed(false);
    Correction(ball).SetVelocity(20);
    Bonus(ball).UpdateBonusLevel();
    EXPECT_EQ(ball.Level(), 1);
}

} // namespace
