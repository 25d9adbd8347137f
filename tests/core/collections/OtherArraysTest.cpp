/*
 * Checks three containers that translate the caller's index before touching storage: a grid with a
 * chosen origin, a cursor that walks a 2D array and can undo its moves, and a ring buffer read
 * from its oldest entry. Several cases sit on an edge or near the integer limits, where that
 * translation would go wrong first. The cursor tests build on their own earlier moves, so their
 * steps can't be reordered.
 */
#include "core/collections/OffsetArray.h"
#include "core/collections/SpinBuffer.h"
#include "core/collections/TraversableArray.h"

#include "engine/base/Console.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace Kestro::Skyrondel::Utility::Collections;
using Engine::Vector2Int;

TEST(OffsetArray, CoordinatesStartAtTheOriginAndOutsideIsExplained) {
    OffsetArray<int> grid(-2, 3, 4, 2, false);
    grid.SetIndex(-2, 3, 1);
    grid.SetIndex(1, 4, 2);
    // The origin is subtracted first: (-2, 3) becomes cell (0, 0) and (1, 4) becomes (3, 1), the
    // first and last of the 4 by 2 cells.
    EXPECT_EQ(grid.Values(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(grid.GetMin(0), -2);
    // The maximum is exclusive: -2 + 4 = 2, and 3 + 2 = 5 below.
    EXPECT_EQ(grid.GetMax(0), 2);
    EXPECT_EQ(grid.GetMax(1), 5);
    EXPECT_EQ(grid.GetLength(1), 2);
    // An unset cell inside the grid has no key, yet reading it gives the default here because the
    // grid was built with false.
    EXPECT_FALSE(grid.ContainsKey(0, 3));
    EXPECT_EQ(grid.GetIndex(0, 3), 0);
    try {
        // Outside the grid the query throws instead of answering false; 2 - (-2) = 4 is one past
        // the last column.
        grid.ContainsKey(2, 3);
        FAIL() << "no error";
    } catch (const Engine::IndexOutOfRangeException& error) {
        EXPECT_EQ(error.Message(), "Index out of Range\nUsedIndex:(2, 3)\nOffset:(-2, 3, 0)\nTrueIndex:(4, 0)\nSize:(4, 2, 1)");
        ASSERT_TRUE(error.Inner());
        EXPECT_STREQ(error.Inner()->KindName(), "IndexOutOfRangeException");
    }
}

TEST(OffsetArray, FarCoordinatesDoNotWrapIntoTheGrid) {
    OffsetArray<int> grid(INT_MIN, 0, 2, 2, false);
    // The distance INT_MAX - INT_MIN is 4294967295, too large for a 32-bit int, and must still
    // count as outside.
    EXPECT_THROW(grid.GetIndex(INT_MAX, 0), Engine::IndexOutOfRangeException);
}

TEST(OffsetArray, AGivenArrayIsAllSetAndRemovalUnsetsACell) {
    auto cells = std::make_shared<Array2D<std::string>>(2, 2);
    cells->At(1, 0) = "b";
    OffsetArray<std::string> grid(cells, 10, 20, true);
    EXPECT_TRUE(grid.ContainsKey(11, 20));
    EXPECT_EQ(grid[Vector2Int(11, 20)], "b");
    grid.Remove(11, 20);
    EXPECT_FALSE(grid.ContainsKey(11, 20));
    try {
        grid.GetIndex(11, 20);
        FAIL() << "no error";
    } catch (const Engine::KeyNotFoundException& error) {
        EXPECT_EQ(error.Message(), "Index (11, 20) was not set");
    }
}

TEST(OffsetArray, AWriteByCoordinateStoresTheValueAndSetsTheCell) {
    OffsetArray<std::string> grid(-2, 3, 4, 2, true);
    grid[Vector2Int(-2, 3)] = "first";
    // The third coordinate plays no part in the lookup: the value is read back at (1, 4).
    grid[Engine::Vector3Int(1, 4, 9)] = "last";
    EXPECT_TRUE(grid.ContainsKey(-2, 3));
    EXPECT_TRUE(grid.ContainsKey(1, 4));
    EXPECT_EQ(grid.GetIndex(-2, 3), "first");
    EXPECT_EQ(grid.GetIndex(1, 4), "last");
    EXPECT_THROW(grid[Vector2Int(2, 3)] = "outside", Engine::IndexOutOfRangeException);
}

TEST(OffsetArray, CopiesShareGridsUntilOneIsReset) {
    OffsetArray<int> a(0, 0, 2, 2, false);
    OffsetArray<int> b = a;
    b.SetIndex(1, 1, 5);
    EXPECT_EQ(a.GetIndex(1, 1), 5);
    // Reset detaches b from the shared storage instead of clearing it, so a keeps its 5.
    b.Reset();
    EXPECT_EQ(b.GetIndex(1, 1), 0);
    EXPECT_EQ(a.GetIndex(1, 1), 5);
}

TEST(TraversableArray, PathsTakeBackOnlyTheirOwnMoves) {
    auto cells = std::make_shared<Array2D<int>>(3, 3);
    cells->At(2, 1) = 7;
    TraversableArray<int> walk(cells, {0, 0});
    EXPECT_FALSE(walk.CanRevertCurrentPath()) << "no path yet";
    EXPECT_THROW(walk.RevertLastMove(), Engine::InvalidOperationException);
    walk.Move({1, 0});
    walk.StartNewPath();
    walk.Move({1, 0});
    walk.StartNewPath();
    walk.Move({0, 1});
    walk.Move({0, 1});
    EXPECT_EQ(walk.MoveCount, 4);
    EXPECT_EQ(walk.PathCount(), 2);
    // The walk stands at (2, 2), so one more step in x would reach column 3 of a 3 by 3 array.
    EXPECT_FALSE(walk.CanMove({1, 0}));
    walk.RevertLastMove();
    EXPECT_EQ(walk.CurrentPosition, Vector2Int(2, 1));
    EXPECT_EQ(walk.CurrentElement(), 7);
    EXPECT_EQ(walk.CurrentPath->ToString(), "\u2022(2, 0) ->(0, 1)");
    // Only the one move left in the second path is undone, from (2, 1) to (2, 0), and the first
    // path becomes current again.
    walk.RevertLastPath();
    EXPECT_EQ(walk.CurrentPosition, Vector2Int(2, 0));
    EXPECT_EQ(walk.MoveCount, 2);
    EXPECT_EQ(walk.PathCount(), 1);
    EXPECT_TRUE(walk.CanRevertCurrentPath());
    walk.RevertLastPath();
    EXPECT_EQ(walk.CurrentPosition, Vector2Int(1, 0));
    EXPECT_EQ(walk.MoveCount, 1) << "the move before the first path stays";
    EXPECT_FALSE(walk.CanRevertCurrentPath());
    EXPECT_THROW(walk.RevertLastPath(), Engine::InvalidOperationException);
    walk.StartNewPath();
    EXPECT_THROW(walk.RevertLastMove(), Engine::InvalidOperationException) << "empty stack";
}

TEST(TraversableArray, LeavingTheArrayIsLoggedWhenReadAndFailsWhenPeeked) {
    std::vector<std::string> logged;
    Engine::Console::SetHandler([&](Engine::ConsoleSeverity, const std::string& message) { logged.push_back(message); });
    TraversableArray<int> walk(std::make_shared<Array2D<int>>(2, 2), {1, 1});
    // A failed peek leaves the position at (1, 1); the logged (6, 0) below is counted from there.
    EXPECT_THROW(walk.Peek({1, 0}), Engine::IndexOutOfRangeException);
    // Move accepts a target outside the array; the bad index only shows when the element is read.
    walk.Move({5, -1});
    EXPECT_EQ(walk.CurrentElement(), 0);
    // The handler holds a reference to the local list, so it must be removed before the test
    // returns.
    Engine::Console::SetHandler({});
    EXPECT_EQ(logged, (std::vector<std::string>{"Invalid Index Used (6, 0)"}));
}

TEST(SpinBuffer, RelativeIndexZeroIsTheOldestEntry) {
    SpinBuffer<std::string> buffer(3);
    for (const char* value : {"a", "b", "c", "d"}) buffer.Enter(value);
    // The fourth entry overwrote slot 0, leaving d, b, c in storage with the oldest at slot 1;
    // relative 2 is then (2 + 1) % 3 = 0, which is "d".
    EXPECT_EQ(buffer.Offset(), 1);
    EXPECT_EQ(buffer.GetRelative(0), "b");
    EXPECT_EQ(buffer[2], "d");
    EXPECT_EQ(buffer.GetRelative(5), buffer.GetRelative(2));
    EXPECT_EQ(buffer.GetAbsolute(0), "d");
    EXPECT_EQ(std::vector<std::string>(buffer.begin(), buffer.end()), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(buffer.GetRelative(INT_MAX), buffer.GetRelative(INT_MAX % 3)) << "i + offset in 64 bits";
    EXPECT_THROW(buffer.GetRelative(-1), Engine::IndexOutOfRangeException);
    EXPECT_THROW(buffer.GetAbsolute(3), Engine::IndexOutOfRangeException);

    // Positions are taken modulo the capacity, so a buffer of size zero fails with a division
    // error and not a range error.
    SpinBuffer<int> empty(0);
    EXPECT_THROW(empty.Enter(1), Engine::DivideByZeroException);
    EXPECT_THROW(empty.GetRelative(0), Engine::DivideByZeroException);
    SpinBuffer<int> fromList(std::vector<int>{4, 5});
    EXPECT_EQ(fromList.GetRelative(1), 5);
}

} // namespace
