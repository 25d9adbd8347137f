#pragma once
// Turns a destroying hit into a chain: lightning jumps, wave after wave, to the nearby
// elements the ball can also destroy. At most one per ball; a new one replaces it. While
// held, a win counts as one finished with a chain.
#include "gameplay/powerups/PowerupKind.h"
#include "gameplay/powerups/WinCounter.h"

namespace Kestro::Skyrondel::Powerups {

class Chainreaction : public PowerupKind<Chainreaction> {
public:
    Chainreaction();

    void OnGain(PlayerManagement::BasePlayer& player) override;
    // The gain without the test whether it can be gained: the second chance's free one.
    void ForceGain(PlayerManagement::BasePlayer& player);
    void Merge() override;
    void Remove() override;

    bool IsRunningReaction() const { return isRunningReaction; }
    void SetIsRunningReaction(bool value) { isRunningReaction = value; }

private:
    // The sparks around the holding ball while the powerup lasts.
    void StartSparks(PlayerManagement::BasePlayer& player);
    void StopSparks();

    WinCounter chainWins;
    bool isRunningReaction = false;
};

} // namespace Kestro::Skyrondel::Powerups
