#include "core/math/MathUtility.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kestro::Skyrondel::Utility::Math::MathUtility;

TEST(MathUtility, PingPongIntCountsUpAndDownWithATruncatingRemainder) {
    std::vector<int> lengthThree;
    for (int t = 0; t <= 6; ++t) lengthThree.push_back(MathUtility::PingPongInt(t, 3));
    EXPECT_EQ(lengthThree, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    EXPECT_EQ(MathUtility::PingPongInt(-1, 3), -1);
    EXPECT_EQ(MathUtility::PingPongInt(5, 2), 1);
    EXPECT_THROW(MathUtility::PingPongInt(1, 0), Engine::DivideByZeroException);
}

} // namespace
