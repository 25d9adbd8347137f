/*
 * Adds the crush win counter to the base gain and removal: it starts only after a gain that passed
 * the test and stops with every removal.
 */
#include "gameplay/powerups/NoBounce.h"

#include "config/variables/ConfigMapping.h"

namespace Kestro::Skyrondel::Powerups {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

NoBounce::NoBounce()
    : crushWins(&ConfigMapping::LevelsFinishedWithCrush, &ConfigMapping::SetLevelsFinishedWithCrush) {}

void NoBounce::OnGain(PlayerManagement::BasePlayer& player) {
    if (!CanBeGained()) return;
    Powerup::OnGain(player);
    crushWins.Start();
}

void NoBounce::Remove() {
    Powerup::Remove();
    crushWins.Stop();
}

} // namespace Kestro::Skyrondel::Powerups
