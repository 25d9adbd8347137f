/*
 * Checks that values are visited in the container's own order: the map sorts its keys, so
 * inserting b, a, c still yields 1, 2, 3.
 */
#include "core/kestro/extensions/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Kestro::Extensions::DictionaryExtensions;

TEST(DictionaryExtensionsTest, ForEachValueVisitsEveryValueInTheDictionaryOrder) {
    std::map<std::string, int> dictionary{{"b", 2}, {"a", 1}, {"c", 3}};
    std::vector<int> values;
    DictionaryExtensions::ForEachValue(dictionary, [&](int value) { values.push_back(value); });
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}
