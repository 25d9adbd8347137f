/*
 * Checks that a coroutine generator hands out its values in order, ends cleanly and passes on
 * errors.
 */
#include "engine/base/Generator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

Engine::Generator<int> CountTo(int n) {
    for (int i = 1; i <= n; ++i) co_yield i;
}

Engine::Generator<int> FailsAfterOne() {
    co_yield 1;
    throw std::runtime_error("broken");
}

TEST(Generator, YieldsLazilyAndPropagatesErrors) {
    std::vector<int> seen;
    for (int v : CountTo(3)) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    auto empty = CountTo(0);
    EXPECT_FALSE(empty.Next());

    auto failing = FailsAfterOne();
    ASSERT_TRUE(failing.Next());
    EXPECT_EQ(failing.Current(), 1);
    // The body resumes after its first yield only in this call, so its exception surfaces here and
    // not earlier.
    EXPECT_THROW(failing.Next(), std::runtime_error);
}

} // namespace
