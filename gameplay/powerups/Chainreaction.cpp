/*
 * Ties the sparks and the win counting to the time the powerup is held: ForceGain starts both, and
 * Remove stops both before the base class's removal runs. OnGain is the same gain behind a test.
 * The sparks run as a routine on one ball at a time, and StartSparks ends the previous one first.
 */
#include "gameplay/powerups/Chainreaction.h"

#include "config/variables/ConfigMapping.h"
#include "gameplay/player/Player.h"

namespace Kestro::Skyrondel::Powerups {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

Chainreaction::Chainreaction()
    : chainWins(&ConfigMapping::LevelsFinishedWithChainreaction, &ConfigMapping::SetLevelsFinishedWithChainreaction) {
    duration = 3;
    canStack = false;
}

void Chainreaction::OnGain(PlayerManagement::BasePlayer& player) {
    if (!CanBeGained()) return;
    ForceGain(player);
}

void Chainreaction::ForceGain(PlayerManagement::BasePlayer& player) {
    Powerup::OnGain(player);
    SetDuration(duration * ConfigMapping::Instance()->PowerupDurationMultiplier());
    chainWins.Start();
    StartSparks(player);
}

void Chainreaction::Merge() {
    // Moves the sparks to the main ball, since the ball hosting them may be the clone that is
    // merging away.
    if (auto* main = PlayerManagement::Player::Instance()) StartSparks(*main);
}

void Chainreaction::Remove() {
    StopSparks();
    chainWins.Stop();
    Powerup::Remove();
}

void Chainreaction::StartSparks(PlayerManagement::BasePlayer& player) {
    StopSparks();
    sparksHost = &player;
    lightningAnimation = player.StartRoutine(Sparks(std::static_pointer_cast<Chainreaction>(shared_from_this()), &player));
}

void Chainreaction::StopSparks() {
    // The routine is stopped on the ball that started it. If that ball is gone, only the stored
    // handle is cleared.
    if (auto* host = sparksHost.Get()) host->StopRoutine(lightningAnimation);
    sparksHost.Reset();
    lightningAnimation = {};
}

} // namespace Kestro::Skyrondel::Powerups
