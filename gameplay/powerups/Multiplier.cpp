#include "gameplay/powerups/Multiplier.h"

#include "gameplay/player/BasePlayer.h"

#include <algorithm>
#include <utility>

namespace Kestro::Skyrondel::Powerups {

void Multiplier::OnGain(PlayerManagement::BasePlayer& player) {
    if (!CanBeGained()) return;
    Powerup::OnGain(player);
    gain = static_cast<std::int32_t>((multiplier - 1) * static_cast<float>(player.Level()));
    player.SetLevel(player.Level() + gain);
}

void Multiplier::Remove() {
    Powerup::Remove();
    // A clone's list may end the shared powerup a second time: take the gain back once.
    const std::int32_t taken = std::exchange(gain, 0);
    if (auto* holder = UsingPlayer()) holder->SetLevel(std::max(holder->Level() - taken, 1));
}

} // namespace Kestro::Skyrondel::Powerups
