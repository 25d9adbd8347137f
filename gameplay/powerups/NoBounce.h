#pragma once
// Lets the ball pass through the elements it can destroy; the balls' contact rules ask for
// it. While held, a win counts as one finished with a crush.
#include "gameplay/powerups/PowerupKind.h"
#include "gameplay/powerups/WinCounter.h"

namespace Kestro::Skyrondel::Powerups {

class NoBounce : public PowerupKind<NoBounce> {
public:
    NoBounce();

    void OnGain(PlayerManagement::BasePlayer& player) override;
    void Remove() override;

private:
    WinCounter crushWins;
};

} // namespace Kestro::Skyrondel::Powerups
