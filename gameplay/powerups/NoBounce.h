#pragma once
// The kind of powerup that lets a ball pass through the elements it can destroy. Only the
// kind exists so far, for the balls' questions; its effect comes with the powerups.
#include "gameplay/powerups/Powerup.h"

namespace Kestro::Skyrondel::Powerups {

class NoBounce : public Powerup {};

} // namespace Kestro::Skyrondel::Powerups
