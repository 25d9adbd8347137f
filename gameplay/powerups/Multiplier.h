#pragma once
// Multiplies the ball's number while it lasts; its removal takes back exactly what the gain
// added, whatever the number has done meanwhile, and never leaves less than 1.
#include "gameplay/powerups/PowerupKind.h"

#include <cstdint>

namespace Kestro::Skyrondel::Powerups {

class Multiplier : public PowerupKind<Multiplier> {
public:
    void OnGain(PlayerManagement::BasePlayer& player) override;
    void Remove() override;
    // Brought back by a clone: its gain went on the clone's number, which the main ball
    // never got, so there is nothing to take off the main ball.
    void Merge() override { gain = 0; }

    float multiplier = 0;

private:
    std::int32_t gain = 0;
};

} // namespace Kestro::Skyrondel::Powerups
