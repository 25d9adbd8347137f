/*
 * Checks that an index counts as a key only from zero up to one below the size, so -1, the size
 * itself and index 0 of an empty array are refused.
 */
#include "core/extensions/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <vector>

using Kestro::Skyrondel::Utility::Extensions::ArrayExtensions;

TEST(UtilityArrayExtensionsTest, ContainsKeyIsTrueOnlyForIndicesInsideTheArray) {
    const std::vector<int> three{1, 2, 3};
    const std::vector<int> empty;
    EXPECT_TRUE(ArrayExtensions::ContainsKey(three, 0));
    EXPECT_TRUE(ArrayExtensions::ContainsKey(three, 2));
    EXPECT_FALSE(ArrayExtensions::ContainsKey(three, 3));
    EXPECT_FALSE(ArrayExtensions::ContainsKey(three, -1));
    EXPECT_FALSE(ArrayExtensions::ContainsKey(empty, 0));
}
