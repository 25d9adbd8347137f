#pragma once
// The kind of powerup that makes a ball's destructions spread from element to element. Only
// the kind exists so far, for the balls' questions; its effect comes with the powerups.
#include "gameplay/powerups/Powerup.h"

namespace Kestro::Skyrondel::Powerups {

class Chainreaction : public Powerup {};

} // namespace Kestro::Skyrondel::Powerups
