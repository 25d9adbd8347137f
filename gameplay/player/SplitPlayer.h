#pragma once
// A clone ball made by the splitter powerup. Until the clones themselves are built this
// holds only the test the aiming reads: whether a clone exists now.
#include "gameplay/player/BasePlayer.h"

namespace Kestro::Skyrondel::PlayerManagement {

class SplitPlayer : public BasePlayer {
public:
    // True while a clone exists: more than one ball is alive.
    static bool AnyExist() { return BasePlayer::PlayerInstances().size() > 1; }
};

} // namespace Kestro::Skyrondel::PlayerManagement
