/*
 * Checks the diamond count and the separate shown count by recording the pairs of new value and
 * change that their events raise. The count is stored through SecurePrefs and survives a restart;
 * the shown count starts again at zero.
 */
#include "config/playerdata/User.h"

#include "config/playerdata/SecurePrefs.h"
#include "PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Kestro::Skyrondel::User;

namespace {

using UserTest = PlayerDataTest;
using Change = std::pair<std::int32_t, std::int32_t>;

// The handler holds a reference to the caller's vector, so the vector must live as long as the
// event can still be raised.
std::vector<Change>& Record(User::ChangeEvent& event, std::vector<Change>& changes) {
    event.Add([&changes](std::int32_t value, std::int32_t change) { changes.emplace_back(value, change); });
    return changes;
}

TEST_F(UserTest, EveryWriteOfTheCountIsRaisedAndOnlyNewCountsAreWritten) {
    std::vector<Change> changes;
    Record(User::OnDiamondCountChanged, changes);
    EXPECT_EQ(User::Current().DiamondCount(), 0);

    struct Step {
        std::int32_t value;
        Change raised;
        bool written;
    };
    // Setting 20 a second time raises a change of 0 but writes nothing. Negative counts are not
    // clamped: from 20 to -3 the change is -23.
    const Step steps[] = {{20, {20, 20}, true}, {25, {25, 5}, true}, {20, {20, -5}, true}, {20, {20, 0}, false},
                          {-3, {-3, -23}, true}};
    for (const Step& step : steps) {
        Remove("sp");
        User::Current().SetDiamondCount(step.value);
        EXPECT_EQ(changes.back(), step.raised) << step.value;
        EXPECT_EQ(Exists("sp"), step.written) << step.value;
        EXPECT_EQ(User::Current().DiamondCount(), step.value);
    }
    EXPECT_EQ(changes.size(), std::size(steps));
}

TEST_F(UserTest, TheShownCountFollowsItsWritesAndCatchesUpWithTheCount) {
    std::vector<Change> shown;
    Record(User::OnShownDiamondsChanged, shown);
    User::Current().SetDiamondCount(40);
    User::Current().SetShownCount(10);
    User::Current().ShowAllDiamonds();
    // Setting the count to 40 raises no shown event. The shown count then goes from 0 to 10, and
    // catching up adds 40 - 10 = 30.
    EXPECT_EQ(shown, (std::vector<Change>{{10, 10}, {40, 30}}));
    EXPECT_EQ(User::Current().ShownCount(), 40);
}

TEST_F(UserTest, AfterARestartTheCountIsKeptAndTheShownCountStartsAtZero) {
    User::Current().SetDiamondCount(33);
    User::Current().ShowAllDiamonds();
    Restart();
    EXPECT_EQ(User::Current().DiamondCount(), 33);
    EXPECT_EQ(User::Current().ShownCount(), 0);
    EXPECT_EQ(Kestro::Skyrondel::Serialization::SecurePrefs::Get(User::DIAMOND_COUNT_KEY, 0), 33);
}

TEST_F(UserTest, ChangesWrapInsteadOfOverflowing) {
    std::vector<Change> changes;
    Record(User::OnDiamondCountChanged, changes);
    User::Current().SetDiamondCount(-2);
    User::Current().SetDiamondCount(std::numeric_limits<std::int32_t>::max());
    // The true difference, 2147483647 - (-2) = 2147483649, does not fit; less 2^32 it is
    // -2147483647, the minimum plus one.
    EXPECT_EQ(changes.back(), Change(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min() + 1));
}

} // namespace
