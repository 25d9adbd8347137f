/*
 * Pins down a list that can be changed while it is being walked. Index access reads the main list,
 * while a walk reads a separate copy through one cursor owned by the list. Opening a walk locks
 * the copy, so changes reach only the main list until the last open walk ends and the copy is
 * rebuilt. Walk() and Items() read the two sides, and the tests compare them to see when they
 * agree.
 */
#include "core/collections/DualList.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using Kestro::Skyrondel::Utility::Collections::DualList;

namespace {

// Takes a non-const list because walking moves the shared cursor and takes the lock. It shows the
// copy, which may lag behind.
std::vector<int> Walk(DualList<int>& list) {
    std::vector<int> visited;
    for (int item : list) visited.push_back(item);
    return visited;
}

// Goes by index only, so it shows the main list and is usable in the middle of a walk without
// disturbing the cursor.
std::vector<int> Items(const DualList<int>& list) {
    std::vector<int> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
    return items;
}

struct ChangeInsideWalk {
    std::string name;
    std::function<void(DualList<int>&)> change;
    // Used twice: for the main list right after the change, and for a fresh walk once the loop is
    // over.
    std::vector<int> itemsAtOnce;
};

} // namespace

TEST(DualListTest, ChangesInsideAWalkReachTheListAtOnceAndTheWalkOnlyAfterIt) {
    const std::vector<ChangeInsideWalk> cases = {
        {"add", [](DualList<int>& l) { l.Add(4); }, {1, 2, 3, 4}},
        {"remove the visited item", [](DualList<int>& l) { EXPECT_TRUE(l.Remove(1)); }, {2, 3}},
        {"remove an item not reached yet", [](DualList<int>& l) { EXPECT_TRUE(l.Remove(3)); }, {1, 2}},
        {"remove an absent item", [](DualList<int>& l) { EXPECT_FALSE(l.Remove(9)); }, {1, 2, 3}},
        {"clear", [](DualList<int>& l) { l.Clear(); }, {}},
        {"insert", [](DualList<int>& l) { l.Insert(0, 9); }, {9, 1, 2, 3}},
        {"remove at", [](DualList<int>& l) { l.RemoveAt(1); }, {1, 3}},
        {"set", [](DualList<int>& l) { l.Set(2, 7); }, {1, 2, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DualList<int> list{1, 2, 3};
        std::vector<int> visited;
        for (int item : list) {
            // The change is made once, on the first item, so two more steps follow it. Even after
            // "clear" the walk still visits 2 and 3.
            if (item == 1) {
                c.change(list);
                EXPECT_EQ(Items(list), c.itemsAtOnce);
                EXPECT_EQ(list.Count(), static_cast<int>(c.itemsAtOnce.size()));
            }
            visited.push_back(item);
        }
        EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(list.HasEnumerationLock());
        EXPECT_EQ(Walk(list), c.itemsAtOnce);
    }
}

TEST(DualListTest, WithNoWalkOpenChangesReachBothLists) {
    DualList<int> list(std::vector<int>{1, 2, 3});
    // Inserting at index Count() is allowed and appends. The steps give {1,2,3,4}, {0,1,2,3,4},
    // {0,1,3,4} and {5,1,3,4}; Remove(3) then takes out the value 3, not index 3.
    list.Insert(3, 4);
    list.Insert(0, 0);
    list.RemoveAt(2);
    list.Set(0, 5);
    EXPECT_TRUE(list.Remove(3));
    EXPECT_FALSE(list.Remove(3));
    EXPECT_EQ(Items(list), (std::vector<int>{5, 1, 4}));
    EXPECT_EQ(Walk(list), Items(list));
    EXPECT_TRUE(list.Contains(4));
    EXPECT_EQ(list.IndexOf(4), 2);
    EXPECT_EQ(list.IndexOf(3), -1);
    EXPECT_FALSE(list.IsReadOnly());
}

// The iterative event relies on this: a walk begun inside a walk takes over the shared
// cursor, and the outer walk ends with it.
TEST(DualListTest, NestedWalksShareOneCursorAndTheCopyIsRebuiltAfterTheOuterWalk) {
    DualList<int> list{1, 2, 3};
    std::vector<int> outer, inner;
    for (int item : list) {
        outer.push_back(item);
        // The inner loop rewinds the cursor and runs it to the end, so the outer loop finds
        // nothing after its first item. Its end releases only its own hold on the lock.
        for (int nested : list) inner.push_back(nested);
        EXPECT_TRUE(list.HasEnumerationLock());
        list.Add(10 + item);
    }
    EXPECT_EQ(outer, (std::vector<int>{1}));
    EXPECT_EQ(inner, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3, 11}));

    // Explicit calls: the copy stays frozen while the outer walk is open.
    auto& first = list.GetEnumerator();
    ASSERT_TRUE(first.MoveNext());
    // Asking again returns the same object, rewound, and adds another hold. Three GetEnumerator
    // calls here need three Dispose calls before the added 5 reaches the copy.
    auto& second = list.GetEnumerator();
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.IsReset());
    list.Add(5);
    second.Dispose();
    auto& third = list.GetEnumerator();
    std::vector<int> stale;
    while (third.MoveNext()) stale.push_back(third.Current());
    third.Dispose();
    EXPECT_EQ(stale, (std::vector<int>{1, 2, 3, 11}));
    // `first` is the cursor that `third` has just exhausted, so there is nothing left for it to
    // read.
    EXPECT_FALSE(first.MoveNext());
    first.Dispose();
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3, 11, 5}));
}

TEST(DualListTest, LeavingARangeForEarlyEndsTheWalk) {
    DualList<int> list{1, 2, 3};
    for (int item : list) {
        list.Add(item * 10);
        // Leaving early never reaches the end of the copy; the walk is closed as the loop's hidden
        // objects are destroyed, and the pending 10 then reaches the copy.
        break;
    }
    EXPECT_FALSE(list.HasEnumerationLock());
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3, 10}));

    // Stack unwinding has to close the walk just as break does, or the list would stay locked.
    EXPECT_THROW(
        for (int item : list) {
            if (item == 2) throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_FALSE(list.HasEnumerationLock());
}

TEST(DualListTest, AWalkStaysOpenUntilItIsEnded) {
    DualList<int> list;
    auto& cursor = list.GetEnumerator();
    // Running out of items does not end a walk; only Dispose() does.
    EXPECT_FALSE(cursor.MoveNext());
    EXPECT_TRUE(list.HasEnumerationLock());

    // Never ended: later changes reach the main list only and later walks read the stale copy.
    list.Add(1);
    EXPECT_EQ(list.Count(), 1);
    // This walk opens and closes its own hold, but the first is still there, so the copy remains
    // the empty one from before the Add.
    EXPECT_EQ(Walk(list), std::vector<int>{});
    EXPECT_TRUE(list.HasEnumerationLock());

    cursor.Dispose();
    EXPECT_EQ(Walk(list), std::vector<int>{1});
    // An end with no walk open changes nothing.
    cursor.Dispose();
    EXPECT_FALSE(list.HasEnumerationLock());
    // A further change checks that the surplus end did not upset the lock: the 2 reaches the copy
    // at once.
    list.Add(2);
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2}));
}

TEST(DualListTest, OutOfRangeIndicesThrowBeforeAnythingChanges) {
    using Change = std::function<void(DualList<int>&)>;
    // With three items, 3 is already out of range for get, set and remove, but is a valid place to
    // insert, so insert is tried with 4.
    const std::vector<std::pair<std::string, Change>> cases = {
        {"get -1", [](DualList<int>& l) { (void)l[-1]; }},
        {"get count", [](DualList<int>& l) { (void)l.Get(3); }},
        {"set count", [](DualList<int>& l) { l.Set(3, 0); }},
        {"insert -1", [](DualList<int>& l) { l.Insert(-1, 0); }},
        {"insert past count", [](DualList<int>& l) { l.Insert(4, 0); }},
        {"remove at count", [](DualList<int>& l) { l.RemoveAt(3); }},
        {"remove at -1", [](DualList<int>& l) { l.RemoveAt(-1); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        DualList<int> list{1, 2, 3};
        EXPECT_THROW(change(list), Engine::ArgumentOutOfRangeException);
        EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3}));
    }

    DualList<int> list{1};
    auto& cursor = list.GetEnumerator();
    // The cursor stands before the first item until MoveNext() is called, so Current() has no
    // valid index even though the list holds one item.
    EXPECT_THROW((void)cursor.Current(), Engine::ArgumentOutOfRangeException);
    cursor.Dispose();
    EXPECT_THROW(DualList<int>(-1), Engine::ArgumentOutOfRangeException);
}

TEST(DualListTest, CopyToWritesFromTheGivenIndexAndRejectsTooSmallArrays) {
    DualList<int> list{1, 2};
    std::vector<int> array(4, 0);
    list.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<int>{0, 1, 2, 0}));
    // Two items starting at index 3 would need five slots and the array has four. A negative start
    // is reported as a different error.
    EXPECT_THROW(list.CopyTo(array, 3), Engine::ArgumentException);
    EXPECT_THROW(list.CopyTo(array, -1), Engine::ArgumentOutOfRangeException);
}
