#pragma once
// A pickup on the play field that holds one powerup until a ball touches it. Only the type
// exists so far, so the floor can tell pickups apart; the pickups themselves come later.
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::Powerups {

class PowerupHolderBase : public Engine::Behaviour {};

} // namespace Kestro::Skyrondel::Powerups
