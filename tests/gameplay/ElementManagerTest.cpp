/*
 * Checks a pool that hands out its free items in turn and makes another when none is free. Test
 * items are numbered as they are created, so an item's value is also its index in the pool.
 */
#include "gameplay/ElementManager.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Items are numbers; the test says which are free.
class NumberPool : public Kestro::Skyrondel::ElementManager<int> {
public:
    std::set<int> busy;
    int created = 0;

protected:
    int CreateElement() override { return created++; }
    bool IsAvailable(const int& item) override { return !busy.count(item); }
};

TEST(ElementManager, HandsOutRoundRobinAndGrowsWhenAllAreBusy) {
    struct Case {
        const char* what;
        int size;
        int handOutsBefore; // free hand-outs that set the start index first
        std::set<int> busy;
        int expected;
        int startAfter;
        int sizeAfter;
    };
    // Seven hand-outs from five items leave the start at 2, so item 2 goes out and the start moves
    // to 3. When all five are busy, item 5 is made and the start wraps to 0 in the pool of six.
    const Case cases[] = {
        {"an empty pool makes one", 0, 0, {}, 0, 0, 1},
        {"five free items go in turn", 5, 7, {}, 2, 3, 5},
        {"from index 3 only item 1 is free", 5, 3, {0, 2, 3, 4}, 1, 2, 5},
        {"the last item wraps the start to 0", 5, 4, {}, 4, 0, 5},
        {"five busy items make a sixth", 5, 2, {0, 1, 2, 3, 4}, 5, 0, 6},
    };
    for (const Case& c : cases) {
        auto* pool = Engine::GameObject::Create("Pool")->AddComponent<NumberPool>();
        pool->EnsureElementCount(c.size);
        for (int i = 0; i < c.handOutsBefore; ++i) pool->GetElement();
        // Set after the earlier hand-outs, which need every item to be free.
        pool->busy = c.busy;
        EXPECT_EQ(pool->GetElement(), c.expected) << c.what;
        EXPECT_EQ(pool->StartIndex(), c.startAfter) << c.what;
        EXPECT_EQ(pool->Elements().size(), static_cast<std::size_t>(c.sizeAfter)) << c.what;
    }
}

TEST(ElementManager, EnsuringNoMoreThanThereAreChangesNothing) {
    auto* pool = Engine::GameObject::Create("Pool")->AddComponent<NumberPool>();
    pool->EnsureElementCount(3);
    // Moves the start index to 1, so the last check can show that ensuring leaves it alone.
    pool->GetElement();
    pool->EnsureElementCount(2);
    pool->EnsureElementCount(3);
    EXPECT_EQ(pool->Elements(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pool->StartIndex(), 1);
}

} // namespace
