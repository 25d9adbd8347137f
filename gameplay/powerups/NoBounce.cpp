#include "gameplay/powerups/NoBounce.h"

#include "config/variables/ConfigMapping.h"

namespace Kestro::Skyrondel::Powerups {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

NoBounce::NoBounce()
    : crushWins([] {
          auto& mapping = *ConfigMapping::Instance();
          mapping.SetLevelsFinishedWithCrush(mapping.LevelsFinishedWithCrush() + 1);
      }) {}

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
