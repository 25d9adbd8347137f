/*
 * Checks turning in the plane, quaternion blending and PingPong against values worked out by hand,
 * with zero-length vectors and out-of-range factors among the inputs.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

TEST(TurningMath, SignedAngleAndRotateTowardsInThePlane) {
    EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {1, 0}), -90, 1e-4f);
    // Counter-clockwise is positive: up lies at 90 degrees and (-1, -1) at 225, hence +135.
    EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {-1, -1}), 135, 1e-4f);
    EXPECT_EQ(Vector2::SignedAngle({0, 0}, {1, 0}), 0);

    Vector2 step = Vector2::RotateTowards({0, 2}, {5, 0}, 3.1415927f / 4);
    EXPECT_NEAR(step.x, std::sqrt(2.0f), 1e-5f) << "an eighth turn, the length kept";
    EXPECT_NEAR(step.y, std::sqrt(2.0f), 1e-5f);
    Vector2 arrived = Vector2::RotateTowards({0, 2}, {5, 0}, 10);
    EXPECT_NEAR(arrived.x, 2, 1e-5f) << "not beyond the target";
    EXPECT_NEAR(arrived.y, 0, 1e-5f);
    EXPECT_EQ(Vector2::RotateTowards({0, 2}, {0, 0}, 1), Vector2(0, 2));
}

TEST(TurningMath, QuaternionBlendIsUnclampedAndNormalised) {
    Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 0, 90);
    Quaternion half = Quaternion::LerpUnclamped(a, b, 0.5f);
    EXPECT_NEAR(half.EulerAngles().z, 45, 1e-3f);
    // A plain mix halfway has a squared length of about 0.85, so this holds only with normalising.
    EXPECT_NEAR(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w, 1, 1e-6f);
    EXPECT_GT(Quaternion::LerpUnclamped(a, b, 1.5f).EulerAngles().z, 90);
}

TEST(TurningMath, PingPongRisesAndFalls) {
    const struct {
        float t, expected;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {-0.5f, 0.5f}};
    // The wave has a period of twice the length: 1.5 gives 2 - 1.5 = 0.5, and -0.5 repeats 1.5.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Engine::Mathf::PingPong(c.t, 1), c.expected) << c.t;
}

} // namespace
