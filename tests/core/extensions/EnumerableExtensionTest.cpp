/*
 * Checks the sequence helpers, above all when their work happens. Each acts at once, while
 * EachStep and Shuffle return sequences that do their work again on every walk. Choices without a
 * seed draw from the engine's shared random source, so those tests seed it first and repeat the
 * calls in the same order.
 */
#include "core/extensions/EnumerableExtension.h"

#include "core/collections/DualList.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using Kestro::Skyrondel::Utility::Collections::DualList;
using Kestro::Skyrondel::Utility::Extensions::EnumerableExtension;

namespace {

// Walks the sequence once from start to end; for a lazy sequence each call is a new walk with its
// own effects.
template <class Sequence>
std::vector<int> Walk(const Sequence& sequence) {
    std::vector<int> items;
    for (int item : sequence) items.push_back(item);
    return items;
}

class EnumerableExtensionTest : public ::testing::Test {
protected:
    // The random source is global, so a seed set by one test would otherwise carry over into the
    // next.
    void TearDown() override { Engine::Random::Reset(); }
};

} // namespace

TEST_F(EnumerableExtensionTest, EachRunsAtOnceAndReturnsTheSameCollection) {
    std::vector<int> items{1, 2, 3};
    int sum = 0;
    auto& result = EnumerableExtension::Each(items, [&](int item) { sum += item; });
    EXPECT_EQ(&result, &items);
    EXPECT_EQ(sum, 6);
}

TEST_F(EnumerableExtensionTest, EachStepRunsTheCallbackOnlyWhileWalkedJustBeforeEachItem) {
    std::vector<std::string> log;
    auto sequence = EnumerableExtension::EachStep(std::vector<int>{1, 2}, [&](int item) {
        log.push_back("callback " + std::to_string(item));
    });
    // Building the sequence has run nothing yet; the callbacks come with the loop below.
    EXPECT_TRUE(log.empty());
    for (int item : sequence) log.push_back("item " + std::to_string(item));
    EXPECT_EQ(log, (std::vector<std::string>{"callback 1", "item 1", "callback 2", "item 2"}));

    log.clear();
    EnumerableExtension::End(EnumerableExtension::Finish(sequence));
    EXPECT_EQ(log.size(), 4u); // once per item per walk: Finish walks, then End walks again
}

TEST_F(EnumerableExtensionTest, AFailingActionStopsAtItsItemAndStillEndsTheWalk) {
    // This list holds a lock while it is walked, which makes it visible whether an exception left
    // a walk open.
    DualList<int> list{1, 2, 3};
    std::vector<int> done;
    auto failAtTwo = [&](int item) {
        if (item == 2) throw std::runtime_error("two");
        done.push_back(item);
    };
    EXPECT_THROW(EnumerableExtension::Each(list, failAtTwo), std::runtime_error);
    EXPECT_FALSE(list.HasEnumerationLock());
    EXPECT_EQ(done, std::vector<int>{1});

    // EachStep only wraps the list; End walks it, so the exception appears there. The 1 is
    // recorded a second time before item 2 fails.
    EXPECT_THROW(EnumerableExtension::End(EnumerableExtension::EachStep(list, failAtTwo)), std::runtime_error);
    EXPECT_FALSE(list.HasEnumerationLock());
    EXPECT_EQ(done, (std::vector<int>{1, 1}));
}

TEST_F(EnumerableExtensionTest, ASeededShuffleRepeatsAndEachWalkDrawsFreshKeys) {
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    auto first = EnumerableExtension::Shuffle(items, 7);
    auto second = EnumerableExtension::Shuffle(items, 7);

    auto firstOrder = Walk(first);
    // The second walk goes on with the same generator, so its order differs from the first, yet
    // the other sequence with seed 7 repeats both orders in step.
    auto laterOrder = Walk(first);
    EXPECT_EQ(Walk(second), firstOrder);
    EXPECT_EQ(Walk(second), laterOrder);
    EXPECT_NE(firstOrder, laterOrder);
    EXPECT_NE(firstOrder, items);
    // Iterates over copies, so sorting them to prove nothing was lost leaves the recorded orders
    // alone.
    for (auto order : {firstOrder, laterOrder}) {
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, items);
    }
}

TEST_F(EnumerableExtensionTest, UnseededChoicesFollowTheEngineRandomSource) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    Engine::Random::Seed(11);
    auto order = Walk(EnumerableExtension::Shuffle(items));
    int pick = EnumerableExtension::Random(items);
    // Seeding again and repeating shuffle then pick uses the same draws; swapping the two calls
    // would change both results.
    Engine::Random::Seed(11);
    EXPECT_EQ(Walk(EnumerableExtension::Shuffle(items)), order);
    EXPECT_EQ(EnumerableExtension::Random(items), pick);
    // A pick is the first item of the shuffle the same draws give, so replays stay the same.
    for (unsigned seed : {1u, 2u, 11u, 4242u}) {
        Engine::Random::Seed(seed);
        const int first = Walk(EnumerableExtension::Shuffle(items)).front();
        Engine::Random::Seed(seed);
        EXPECT_EQ(EnumerableExtension::Random(items), first) << "seed " << seed;
    }

    // An empty collection gives the default value, zero or a null pointer, and does not throw.
    EXPECT_EQ(EnumerableExtension::Random(std::vector<int>{}), 0);
    EXPECT_EQ(EnumerableExtension::Random(std::vector<std::shared_ptr<int>>{}), nullptr);
}
