#include "gameplay/powerups/PowerupManager.h"

#include <algorithm>

namespace Kestro::Skyrondel::Powerups {

void PowerupManager::Add(std::shared_ptr<Powerup> powerup) { powerups.push_back(std::move(powerup)); }

void PowerupManager::LosePowerup(const Powerup& powerup) {
    std::erase_if(powerups, [&](const std::shared_ptr<Powerup>& carried) { return carried.get() == &powerup; });
}

void PowerupManager::LoseAllPowerups() {
    const List snapshot = powerups;
    for (const auto& powerup : snapshot) powerup->Remove();
    powerups.clear();
}

bool PowerupManager::HasPowerup(const Powerup& powerup) const {
    return std::any_of(powerups.begin(), powerups.end(),
                       [&](const std::shared_ptr<Powerup>& carried) { return carried.get() == &powerup; });
}

} // namespace Kestro::Skyrondel::Powerups
