/*
 * Checks that a walk over a snapshot is unaffected by changes to the list, even when walks are
 * nested.
 */
#include "engine/base/WalkSnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WalkSnapshot, NestedWalksEachSeeTheListAsItWasWhenTheyBegan) {
    std::vector<int> list{1, 2, 3};
    std::vector<std::string> seen;
    for (int outer : Engine::WalkSnapshot(list)) {
        list.push_back(outer * 10);
        std::string inner;
        for (int item : Engine::WalkSnapshot(list)) {
            list.erase(list.begin()); // the inner walk's own changes do not reach it either
            inner += std::to_string(item) + " ";
        }
        seen.push_back(std::to_string(outer) + ": " + inner);
    }
    // The first inner walk empties the list, so the later ones find just the 20 or 30 pushed
    // before them.
    EXPECT_EQ(seen, (std::vector<std::string>{"1: 1 2 3 10 ", "2: 20 ", "3: 30 "}));
    EXPECT_TRUE(list.empty());
}
