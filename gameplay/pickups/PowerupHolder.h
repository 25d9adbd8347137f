#pragma once
// A pickup holding a powerup of one kind, made fresh with the pickup; the pickup's template
// sets the powerup's values.
#include "gameplay/pickups/PowerupHolderBase.h"

#include <memory>

namespace Kestro::Skyrondel::Powerups {

template <class T>
class PowerupHolder : public PowerupHolderBase {
public:
    std::shared_ptr<Powerups::Powerup> GetPowerup() const override { return powerup; }
    T& Powerup() const { return *powerup; }

private:
    std::shared_ptr<T> powerup = std::make_shared<T>();
};

} // namespace Kestro::Skyrondel::Powerups
