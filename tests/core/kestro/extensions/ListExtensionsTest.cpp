/*
 * Shuffles lists, picks random items, refills elements and walks a list that grows meanwhile. The
 * random generator is shared state, so the fixture seeds it before each test and resets it
 * afterwards, which makes the statistical checks repeatable.
 */
#include "core/kestro/extensions/ListExtensions.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Kestro::Extensions::ListExtensions;

namespace {
class ListExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Random::Seed(21); }
    void TearDown() override { Engine::Random::Reset(); }
};
} // namespace

TEST_F(ListExtensionsTest, ShufflesGiveEveryOrderWithEqualChance) {
    std::map<std::vector<int>, int> seen;
    const int trials = 6000;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> list{0, 1, 2};
        ListExtensions::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Six orders share 6000 trials, so each is expected about 1000 times. The standard deviation
    // is near 29, which makes 150 a wide margin that still exposes a biased shuffle.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, trials / 6, 150);
}

TEST_F(ListExtensionsTest, ShuffledCopyLeavesTheListAndRepeatsWithTheSeed) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = ListExtensions::ShuffledEngineRandom(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(shuffled, list);

    // Seeding again replays the same random numbers, so the in-place form must arrive at the order
    // the copying form gave.
    Engine::Random::Seed(21);
    auto inPlace = list;
    ListExtensions::ShuffleEngineRandom(inPlace);
    EXPECT_EQ(inPlace, shuffled);
}

TEST_F(ListExtensionsTest, GetRandomPicksAnItemAndFailsOnAnEmptyList) {
    const std::vector<std::string> list{"a", "b", "c"};
    const std::string& pick = ListExtensions::GetRandom(list);
    EXPECT_TRUE(pick == "a" || pick == "b" || pick == "c");
    EXPECT_THROW(ListExtensions::GetRandom(std::vector<int>{}), Engine::ArgumentOutOfRangeException);
}

TEST_F(ListExtensionsTest, InitializeReplacesEachElementAndKeepsTheCount) {
    std::vector<std::string> list{"x", "y"};
    ListExtensions::Initialize(list);
    EXPECT_EQ(list, (std::vector<std::string>{"", ""}));
    int calls = 0;
    ListExtensions::Initialize(list, [&] { return std::to_string(calls++); });
    EXPECT_EQ(list, (std::vector<std::string>{"0", "1"}));

    // A list of lists is still a list: each element becomes an empty list.
    std::vector<std::vector<int>> lists{{1}, {2, 3}};
    // The inner lists are elements here, not rows to fill: {2, 3} becomes empty instead of {0, 0}.
    ListExtensions::Initialize(lists);
    EXPECT_EQ(lists, (std::vector<std::vector<int>>{{}, {}}));
}

TEST_F(ListExtensionsTest, ForEachAlsoVisitsItemsTheActionAppends) {
    std::vector<int> list{1, 2};
    std::vector<int> visited;
    ListExtensions::ForEach(list, [&](int item, int index) {
        visited.push_back(item);
        // Appending may reallocate the vector, so the walk has to go by index and read the size
        // again each time. The items 1 and 2 append 10 and 20; the index limit then stops the
        // growth, without which the walk would not end.
        if (index < 2) list.push_back(item * 10);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 10, 20}));
}
