/*
 * Fills one- and two-dimensional containers in place, from a factory or with default values, and
 * walks a list with or without an index. Counters inside the callbacks record how often and in
 * which order they are called.
 */
#include "core/kestro/extensions/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

using Kestro::Extensions::ArrayExtensions;

TEST(KestroArrayExtensionsTest, TwoDimensionalFillsGoRowByRow) {
    std::vector<std::vector<int>> grid(3, std::vector<int>(4, -1));
    int calls = 0;
    // The factory runs once per cell with the column moving fastest, so a cell holds row * 4 +
    // column: [1][0] is 4 and [2][3] is 11.
    auto& result = ArrayExtensions::InitializeValue(grid, [&] { return calls++; });
    EXPECT_EQ(&result, &grid);
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(grid[0][0], 0);
    EXPECT_EQ(grid[1][0], 4);
    EXPECT_EQ(grid[2][3], 11);

    ArrayExtensions::InitializeDefault(grid);
    EXPECT_EQ(grid, std::vector<std::vector<int>>(3, std::vector<int>(4, 0)));
}

TEST(KestroArrayExtensionsTest, OneDimensionalFillsAndAFailingAssignmentKeepsEarlierCells) {
    std::array<std::string, 3> names{"a", "b", "c"};
    ArrayExtensions::InitializeDefault(names);
    EXPECT_EQ(names, (std::array<std::string, 3>{"", "", ""}));

    std::vector<int> values{7, 7, 7};
    int calls = 0;
    EXPECT_THROW(ArrayExtensions::InitializeValue(values, [&] {
        // The third call throws before its cell is assigned. The two finished cells keep 1 and 2,
        // since nothing is rolled back.
        if (calls == 2) throw std::runtime_error("third");
        return ++calls;
    }), std::runtime_error);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 7}));
}

TEST(KestroArrayExtensionsTest, ForEachPassesTheIndexWhenTheActionTakesOne) {
    const std::vector<int> values{5, 6};
    std::vector<int> items, indices;
    ArrayExtensions::ForEach(values, [&](int item) { items.push_back(item); });
    ArrayExtensions::ForEach(values, [&](int item, int index) {
        items.push_back(item);
        indices.push_back(index);
    });
    EXPECT_EQ(items, (std::vector<int>{5, 6, 5, 6}));
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
}
