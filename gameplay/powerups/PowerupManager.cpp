/*
 * Keeps one ball's shared powerups and drives their gain and removal. Loops that end powerups walk
 * a copy of the list, because Remove calls back into LosePowerup and could otherwise change the
 * vector under the loop.
 */
#include "gameplay/powerups/PowerupManager.h"

#include "engine/base/StaticReset.h"

#include <algorithm>

namespace Kestro::Skyrondel::Powerups {

Engine::Event<> PowerupManager::OnPowerupReceived;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { PowerupManager::OnPowerupReceived.Clear(); });
} // namespace

void PowerupManager::ReceivePowerup(std::shared_ptr<Powerup> powerup) {
    if (!powerup->canStack) RemoveWhere([&](const Powerup& carried) { return powerup->IsKindOf(carried); });
    // Comes before the append, since the base gain throws when the list already holds the powerup.
    powerup->OnGain(*basePlayer);
    powerups.push_back(std::move(powerup));
    OnPowerupReceived.Raise();
}

void PowerupManager::Add(std::shared_ptr<Powerup> powerup) { powerups.push_back(std::move(powerup)); }

void PowerupManager::LosePowerup(const Powerup& powerup) {
    std::erase_if(powerups, [&](const std::shared_ptr<Powerup>& carried) { return carried.get() == &powerup; });
}

void PowerupManager::LoseAllPowerups() {
    const List snapshot = powerups;
    for (const auto& powerup : snapshot) powerup->Remove();
    // Needed for a clone's list, which the base Remove does not touch.
    powerups.clear();
}

bool PowerupManager::HasPowerup(const Powerup& powerup) const {
    return std::any_of(powerups.begin(), powerups.end(),
                       [&](const std::shared_ptr<Powerup>& carried) { return carried.get() == &powerup; });
}

} // namespace Kestro::Skyrondel::Powerups
