/*
 * Checks that vectors of two, three and four components can be rescaled to a wanted length, and
 * that components of a three-part vector can be picked out or replaced.
 */
#include "core/math/VectorUtility.h"

#include "core/kestro/extensions/Vector3Extension.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::Utility::Math::VectorUtility;

TEST(VectorUtility, ScaleVectorToLengthKeepsTheDirectionAndZeroStaysZero) {
    // (3, 4) has length 5, so reaching 10 doubles both components.
    EXPECT_EQ(VectorUtility::ScaleVectorToLength(Engine::Vector2(3, 4), 10), Engine::Vector2(6, 8));
    EXPECT_EQ(VectorUtility::ScaleVectorToLength(Engine::Vector3(0, 0, 2), 5), Engine::Vector3(0, 0, 5));
    EXPECT_EQ(VectorUtility::ScaleVectorToLength(Engine::Vector4(0, 2, 0, 0), 3), Engine::Vector4(0, 3, 0, 0));
    // A zero vector has no direction; dividing by its length would give NaN, so it must come back
    // unchanged.
    EXPECT_EQ(VectorUtility::ScaleVectorToLength(Engine::Vector2(), 5), Engine::Vector2());
    EXPECT_EQ(VectorUtility::ScaleVectorToLength(Engine::Vector3(), 5), Engine::Vector3());
    EXPECT_EQ(VectorUtility::ScaleVectorToLength(Engine::Vector4(), 5), Engine::Vector4());
}

TEST(Vector3Extension, PicksAndReplacesComponents) {
    using Kestro::Extensions::Vector3Extension;
    const Engine::Vector3 v(1, 2, 3);
    EXPECT_EQ(Vector3Extension::xz(v), Engine::Vector2(1, 3));
    EXPECT_EQ(Vector3Extension::yz(v), Engine::Vector2(2, 3));
    EXPECT_EQ(Vector3Extension::xy(v), Engine::Vector2(1, 2));
    // The source is const: the replacement yields a new vector and leaves v alone.
    EXPECT_EQ(Vector3Extension::SetY(v, 9), Engine::Vector3(1, 9, 3));
}

} // namespace
