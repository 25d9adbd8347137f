// The aim line in the game scene tells the shot's way: the first predicted bounce is where
// the real shot first turns, also for a grown ball that overlaps the floor or a wall.
#include "../GameFlowFixture.h"

#include "config/variables/ConfigMapping.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPathPrediction.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::PlayerManagement::Bounce;
using Kestro::Skyrondel::PlayerManagement::Path;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPrediction;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

constexpr float Frame = 1.0f / 120;
constexpr float Grown = 1.6f;
constexpr float LeftWallInside = -270;

Engine::Vector2 Aim(float degrees) {
    const float radians = degrees * 3.14159265f / 180;
    return {std::cos(radians), std::sin(radians)};
}

// Where the line through a along u meets the line through b along v.
Engine::Vector2 Meet(Engine::Vector2 a, Engine::Vector2 u, Engine::Vector2 b, Engine::Vector2 v) {
    const float cross = u.x * v.y - u.y * v.x;
    const Engine::Vector2 ab = b - a;
    const float t = (ab.x * v.y - ab.y * v.x) / cross;
    return a + u * t;
}

class AimInTheGameScene : public GameSceneFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        auto& config = *Mapping::Instance();
        config.SetMovementMultiplier(1);
        config.SetSkinScaleMultiplier(1);
        config.SetCollisionsWithGround(0);
        auto level = Level(1, 0, 100, {150}, 50); // turns enough for every case's landing
        level->Elements.front().TrueNumber = 50;
        level->Elements.front().SetLocalPos({230, 440}); // clear of every tested shot's first leg
        LoadGameScene({level});
        ball = Player::Instance();
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(TestSupport::StepUntil([] { return Player::CanMove(); }, Frame));
    }

    // The real shot's first turn of more than 10 degrees, in world units.
    std::optional<Engine::Vector2> FirstTurn(const std::vector<Bounce>& plotted) {
        const Engine::Vector2 start(plotted[0].Centroid.x, plotted[0].Centroid.y);
        const Engine::Vector2 aim = plotted[0].BounceExitDirection;
        ball->FollowPath(Path(plotted));
        for (int frame = 0; frame < 600; ++frame) {
            TestSupport::StepFrames(1, Frame);
            const Engine::Vector2 v = ball->Rigidbody()->Velocity();
            if (v == Engine::Vector2::Zero()) continue;
            if (std::abs(Engine::Vector2::SignedAngle(aim, v)) < 10) continue;
            const Engine::Vector3 at = ball->GetTransform().Position();
            return Meet(start, aim, {at.x, at.y}, v.Normalized());
        }
        return std::nullopt;
    }

    Player* ball = nullptr;
};

TEST_F(AimInTheGameScene, TheFirstPredictedBounceIsTheShotsForAGrownBallOnTheFloorAndAtTheWall) {
    const float radius = 20 * Grown; // the scene ball's collider radius, grown
    const struct {
        const char* where;
        float x;
    } places[] = {{"on the floor", 0}, {"at the left wall", LeftWallInside + radius}, {"0.5 off the left wall", LeftWallInside + radius + 0.5f}};
    const Engine::Vector3 rest = ball->GetFloorPos();
    for (const auto& place : places) {
        for (float degrees : {45.0f, 90.0f, 135.0f}) {
            SCOPED_TRACE(std::string(place.where) + ", aimed at " + std::to_string(int(degrees)));
            // The grower leaves the ball at its rest point, overlapping the floor line, out of
            // which the physics pushes it while the turn ends.
            ball->GetTransform().SetLocalScale({Grown, Grown, Grown});
            ball->GetTransform().SetLocalPosition({place.x, rest.y, rest.z});
            ball->Rigidbody()->SetVelocity(Engine::Vector2::Zero());
            ASSERT_TRUE(TestSupport::StepUntil([] { return Player::CanMove(); }, Frame));
            TestSupport::StepFrames(10, Frame);
            const std::vector<Bounce> plotted = PlayerPathPrediction::Instance()->Plot(*ball, Aim(degrees));
            ASSERT_EQ(plotted.size(), 3u);
            const auto turn = FirstTurn(plotted);
            ASSERT_TRUE(turn.has_value());
            const Engine::Vector3 predicted = plotted[1].Centroid;
            const float fieldUnit = ball->GetTransform().LossyScale().x / Grown;
            EXPECT_LT((*turn - Engine::Vector2(predicted.x, predicted.y)).Magnitude() / fieldUnit, 5)
                << "predicted (" << predicted.x << ", " << predicted.y << "), shot turned at (" << turn->x << ", "
                << turn->y << ")";
            ball->Rigidbody()->SetVelocity(Engine::Vector2::Zero());
            ball->SetIsGrounded(true);
        }
    }
}

} // namespace
