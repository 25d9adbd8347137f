#pragma once
// A powerup of the given kind whose operations do nothing, for tests of the lists and the
// rules that only ask for a kind.
#include "gameplay/player/BasePlayer.h"

namespace PowerupTesting {

template <class Kind>
struct InertPowerup : Kind {
    void OnGain(Kestro::Skyrondel::PlayerManagement::BasePlayer&) override {}
    void SplitTo(Kestro::Skyrondel::PlayerManagement::SplitPlayer&) override {}
    void Merge() override {}
    void Remove() override {}
};

} // namespace PowerupTesting
