/*
 * Tests a path as a forward-only cursor over its bounces: MoveNext() must succeed before Current()
 * can be read, and Reset() goes back to before the first bounce.
 */
#include "gameplay/player/Path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kestro::Skyrondel::PlayerManagement::Bounce;
using Kestro::Skyrondel::PlayerManagement::Path;

// The x value serves as a label that shows which bounce is current.
Bounce At(float x) { return Bounce{{x, 0, 0}, {x, 1, 0}, {0, 1}}; }

TEST(Path, EnumeratesItsOwnCopyAndStartsOver) {
    std::vector<Bounce> bounces{At(1), At(2)};
    Path path(bounces);
    bounces.clear(); // a later prediction must not reach the path
    path.Add(At(3));

    std::vector<float> seen;
    while (path.MoveNext()) seen.push_back(path.Current().ContactPoint.x);
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3}));
    EXPECT_FALSE(path.MoveNext());

    path.Reset();
    ASSERT_TRUE(path.MoveNext());
    EXPECT_EQ(path.Current().ContactPoint.x, 1);
    // Two bounces are still ahead, yet a disposed path yields none.
    path.Dispose();
    EXPECT_FALSE(path.MoveNext());
}

TEST(Path, EmptyPathHasNoBounce) {
    Path path;
    EXPECT_FALSE(path.MoveNext());
    EXPECT_THROW(path.Current(), std::out_of_range);
}

} // namespace
