/*
 * Checks that the pool keeps released blocks by size class and hands them out again, for raw
 * blocks, containers and shared objects. The pool's state outlives a test, so kept bytes are
 * compared with a count taken at the start of the test.
 */
#include "engine/base/RecyclingPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace Pool = Engine::RecyclingPool;

TEST(RecyclingPool, AReleasedBlockIsReusedWithinItsSizeClassOnly) {
    struct Case {
        std::size_t released, asked;
        bool reused;
    };
    // The cases fit classes 16 bytes apart: 40 falls in 33 to 48, so asking for 33 or 48 reuses
    // the block and 49 does not.
    for (const Case c : {Case{40, 40, true}, Case{40, 33, true}, Case{40, 48, true}, Case{40, 49, false},
                         Case{16, 1, true}, Case{4096, 4081, true}}) {
        void* block = Pool::Allocate(c.released);
        Pool::Release(block, c.released);
        void* next = Pool::Allocate(c.asked);
        EXPECT_EQ(next == block, c.reused) << c.released << " then " << c.asked;
        Pool::Release(next, c.asked);
    }
}

TEST(RecyclingPool, BlocksAboveTheLargestClassGoBackToTheHeap) {
    const std::size_t kept = Pool::KeptBytes();
    Pool::Release(Pool::Allocate(Pool::LargestPooledSize + 1), Pool::LargestPooledSize + 1);
    EXPECT_EQ(Pool::KeptBytes(), kept);
    Pool::Release(Pool::Allocate(Pool::LargestPooledSize), Pool::LargestPooledSize);
    EXPECT_GE(Pool::KeptBytes(), kept + Pool::LargestPooledSize);
}

TEST(RecyclingPool, ContainersAndSharedObjectsReturnTheirBlocks) {
    const std::size_t before = Pool::KeptBytes();
    {
        std::vector<int, Pool::Allocator<int>> numbers;
        for (int i = 0; i < 100; ++i) numbers.push_back(i);
        EXPECT_EQ(numbers[99], 99);
    }
    EXPECT_GT(Pool::KeptBytes(), before);

    auto first = Pool::MakeShared<std::vector<int>>(3, 7);
    const void* address = first.get();
    std::weak_ptr<std::vector<int>> watcher = first;
    first.reset();
    EXPECT_TRUE(watcher.expired());
    watcher.reset(); // the count block goes with the last weak owner
    // The same type needs a block of the same size, so the pool returns the one just released.
    auto second = Pool::MakeShared<std::vector<int>>(2, 1);
    EXPECT_EQ(second.get(), address);
    EXPECT_EQ(*second, (std::vector<int>{1, 1}));
}
