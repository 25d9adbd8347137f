#pragma once
// A powerup: an effect on a ball or the field that lasts a number of turn ends. A plain
// object, shared between the pickup that holds it and the balls that carry it. This part
// holds what a ball's list needs; the kinds and their countdown come with the powerups.
#include <cstdint>

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
class SplitPlayer;
} // namespace Kestro::Skyrondel::PlayerManagement

namespace Kestro::Skyrondel::Powerups {

class Powerup {
public:
    virtual ~Powerup() = default;

    // Makes the effect start on the ball.
    virtual void OnGain(PlayerManagement::BasePlayer& player) = 0;
    // A clone released from the ball takes the effect over too.
    virtual void SplitTo(PlayerManagement::SplitPlayer& clone) = 0;
    // A clone merging back into the main ball.
    virtual void Merge() = 0;
    // Ends the effect.
    virtual void Remove() = 0;

    // False: gaining it first ends every powerup of its kind the ball carries.
    bool canStack = false;
    bool isStatConsidered = false;
    // The configured number of turn ends it lasts.
    std::int32_t duration = 0;
};

} // namespace Kestro::Skyrondel::Powerups
