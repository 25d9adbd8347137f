/*
 * Plots aims against box walls and checks the recorded path, then the lines, markers and ball
 * picture drawn from it. A plot yields three records: the start, then one for each of two sweeps,
 * the second setting out from where the first bounced. Recording goes on with drawing off, so a
 * test that looks at the picture calls SetDraw(true) before Plot. Walls are given by centre and
 * size: one at x = 2 that is 0.2 wide has its near face at 1.9.
 */
#include "AimFixture.h"

#include "engine/reflection/Box.h"
#include "engine/scene/Transform.h"
#include "support/VectorNear.h"

#include <cmath>

namespace {

using namespace AimTesting;

constexpr float SweepRadius = BallRadius * PlayerPathPrediction::PLAYER_COLLIDER_INFLATION_FACTOR;
// Box2D keeps a thin skin around boxes, so a sweep stops that much before the face.
constexpr float Skin = 0.011f;

// Turns the up vector by the rotation and measures it in the xy plane. Expected angles go through
// the same SignedAngle, so its unit and sign convention do not matter to the comparisons.
float ZAngle(const Engine::Transform& transform) {
    const Engine::Vector3 up = transform.Rotation() * Engine::Vector3(0, 1, 0);
    return Engine::Vector2::SignedAngle({0, 1}, {up.x, up.y});
}

TEST_F(AimTest, AShotAtAWallLeavesItMirroredAndTheMarkerFacesThatWay) {
    Wall("Right", {2, 0}, {0.2f, 20});
    prediction->SetDraw(true);
    const auto& records = Plot({0.6f, 0.8f});

    ASSERT_EQ(records.size(), 3u);
    TestSupport::ExpectNear(records[0].Centroid, Engine::Vector3(0, 0, 0), 1e-5f);
    TestSupport::ExpectNear(records[0].BounceExitDirection, Engine::Vector2(0.6f, 0.8f), 1e-5f);
    TestSupport::ExpectNear(records[0].ContactPoint, Engine::Vector3(0, 0, 0), 1e-5f);
    // The centroid stops one sweep radius short of the face, while the contact point lies on the
    // face itself.
    EXPECT_NEAR(records[1].Centroid.x, 1.9f - SweepRadius, Skin);
    EXPECT_NEAR(records[1].ContactPoint.x, 1.9f, Skin);
    // The wall is vertical, so x changes sign and y stays.
    TestSupport::ExpectNear(records[1].BounceExitDirection, Engine::Vector2(-0.6f, 0.8f), 1e-4f);

    auto* marker = prediction->Connectors().at(0).Get();
    EXPECT_TRUE(marker->GetGameObject()->ActiveSelf());
    TestSupport::ExpectNear(marker->GetTransform().Position(), Engine::Vector3(records[1].Centroid.x, records[1].Centroid.y, 0), 1e-4f);
    EXPECT_NEAR(ZAngle(marker->GetTransform()), Engine::Vector2::SignedAngle({0, 1}, {-0.6f, 0.8f}), 1e-2f);
    // The ball picture faces the aim.
    EXPECT_NEAR(ZAngle(picture->GetTransform()), Engine::Vector2::SignedAngle({0, 1}, {0.6f, 0.8f}), 1e-2f);
    const auto* first = prediction->LineSegment(0);
    ASSERT_EQ(first->PositionCount(), 2);
    TestSupport::ExpectNear(first->GetPosition(1), prediction->BouncePositions()[1], 1e-6f);
}

TEST_F(AimTest, TheSweepPassesTriggersAndNeverTakesTheLastColliderAgain) {
    Wall("Pickup", {0, 1}, {1, 0.2f}, true);
    Wall("Ceiling", {0, 3}, {10, 0.2f});
    const auto& up = Plot({0, 1});
    EXPECT_NEAR(up[1].ContactPoint.y, 2.9f, Skin) << "a trigger stopped the sweep";

    // Resting inside the floor's face, aimed a little into it: the first pass meets it at
    // once and turns up; the second must pass it by and find the wall.
    Wall("Floor", {0, -BallRadius - 0.1f}, {10, 0.2f});
    Wall("Right", {2, 0}, {0.2f, 20});
    // The floor's top face lies at -BallRadius, level with the ball's underside at the start.
    // After the bounce the path climbs about 0.05 per unit, so it has risen less than 0.1 when it
    // reaches the wall at 1.9.
    const auto& right = Plot(Engine::Vector2(1, -0.05f).Normalized());
    EXPECT_NEAR(right[1].ContactPoint.y, -BallRadius, Skin);
    EXPECT_NEAR(right[2].ContactPoint.x, 1.9f, Skin) << "the floor was taken twice in a row";
}

TEST_F(AimTest, APassThatHitsNothingRepeatsTheRecordAndAHiddenPlotDrawsNothing) {
    Wall("Right", {2, 0}, {0.2f, 20});
    const auto& records = Plot({0.6f, 0.8f});

    // The mirrored path leads up and to the left, where there is no wall, so the second sweep
    // copies record 1 and the count stays at three.
    ASSERT_EQ(records.size(), 3u);
    TestSupport::ExpectNear(records[2].Centroid, records[1].Centroid, 1e-6f);
    TestSupport::ExpectNear(records[2].BounceExitDirection, records[1].BounceExitDirection, 1e-6f);
    TestSupport::ExpectNear(records[2].ContactPoint, records[1].ContactPoint, 1e-6f);
    EXPECT_NEAR(prediction->BouncePositions()[1].x, 1.9f - SweepRadius, Skin);
    EXPECT_EQ(prediction->LineSegment(0)->PositionCount(), 0);
    EXPECT_EQ(prediction->LineSegment(1)->PositionCount(), 0);
    for (const auto& marker : prediction->Connectors()) EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(ZAngle(picture->GetTransform()), 0, 1e-4f);
}

TEST_F(AimTest, WritingFalseHidesTheDrawingAndTheSecondSegmentFadesOut) {
    Wall("Right", {2, 0}, {0.2f, 20});
    prediction->SetDraw(true);
    Plot({0.6f, 0.8f});
    prediction->SetDraw(false);
    // No new Plot comes between, so SetDraw itself has to clear the line and the markers.
    EXPECT_EQ(prediction->LineSegment(0)->PositionCount(), 0);
    EXPECT_FALSE(prediction->Connectors().at(1)->GetGameObject()->ActiveSelf());

    const auto& second = prediction->LineSegment(1)->Style();
    EXPECT_FLOAT_EQ(second.StartColor().a, 0.5f);
    EXPECT_FLOAT_EQ(second.EndColor().a, 0);
}

TEST_F(AimTest, MarkersFollowTheSkinScale) {
    skinScale->SetValue(Engine::Box(1.2f));
    for (const auto& marker : prediction->Connectors())
        TestSupport::ExpectNear(marker->GetTransform().LocalScale(), Engine::Vector3(1.2f, 1.2f, 1.2f), 1e-6f);
}

} // namespace
