/*
 * Pins down the integer math types at their edges: half-open rectangles, text forms, sums that
 * wrap at the int range and the enumeration names that reflection knows for Space.
 */
#include "engine/math/IntRect.h"
#include "engine/scene/Space.h"
#include "engine/math/MathReflection.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(RectInt, TheMaximumCornerIsExclusive) {
    const Engine::RectInt rect(0, 0, 4, 2);
    struct Case { Engine::Vector2Int point; bool inside; };
    for (Case c : {Case{{0, 0}, true}, Case{{3, 1}, true}, Case{{4, 1}, false}, Case{{3, 2}, false}, Case{{-1, 0}, false}})
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.ToString();
    // INT_MAX - 1 + 5 is four past INT_MAX; kept in 32 bits the end would wrap to a negative
    // number and the point would count as outside.
    EXPECT_TRUE(Engine::RectInt(INT_MAX - 1, 0, 5, 1).Contains({INT_MAX, 0})) << "the end is computed in 64 bits";
}

TEST(VectorInt, TextFormsAndWrappingSums) {
    EXPECT_EQ(Engine::Vector2Int(-2, 3).ToString(), "(-2, 3)");
    EXPECT_EQ(Engine::Vector3Int(4, 2, 1).ToString(), "(4, 2, 1)");
    EXPECT_EQ((Engine::Vector2Int(INT_MAX, 0) + Engine::Vector2Int(1, 0)).x, INT_MIN);
}

TEST(Space, IsARegisteredEnumeration) {
    (void)Engine::MathTypesRegistered();
    const Engine::TypeInfo* space = Engine::TypeOf<Engine::Space>();
    EXPECT_EQ(space->EnumValueOf("World"), 0);
    EXPECT_EQ(space->EnumValueOf("Self"), 1);
}

} // namespace
