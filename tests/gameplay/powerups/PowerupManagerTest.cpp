/*
 * Checks the manager's list on its own, without field or ball: adding, finding by kind, losing and
 * clearing. Inert powerups keep effects out of it.
 */
#include "gameplay/powerups/PowerupManager.h"

#include "gameplay/player/BasePlayer.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/powerups/NoBounce.h"
#include "gameplay/powerups/InertPowerup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::Powerups::Chainreaction;
using Kestro::Skyrondel::Powerups::NoBounce;
using Kestro::Skyrondel::Powerups::PowerupManager;

struct Passing : PowerupTesting::InertPowerup<NoBounce> {};
// A derived kind that arrives first, so a lookup by NoBounce must both accept it and prefer it to
// the later plain one.
struct StrongerPassing : Passing {};

TEST(PowerupManager, KindsAreFoundWithTheirDerivedKindsInOrderOfArrival) {
    BasePlayer owner;
    PowerupManager list(owner);
    EXPECT_FALSE(list.HasPowerup<Chainreaction>());
    EXPECT_EQ(list.GetPowerup<Chainreaction>(), nullptr);

    auto stronger = std::make_shared<StrongerPassing>();
    auto plain = std::make_shared<Passing>();
    list.Add(stronger);
    list.Add(plain);
    list.Add(plain); // twice, without complaint
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_TRUE(list.HasPowerup<NoBounce>());
    EXPECT_EQ(list.GetPowerup<NoBounce>(), stronger);
    EXPECT_FALSE(list.HasPowerup<Chainreaction>());

    // Takes out both entries of the object added twice, 3 - 2 = 1, and leaves the other powerup of
    // the same kind.
    list.LosePowerup(*plain);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_FALSE(list.HasPowerup(*plain));
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

} // namespace
