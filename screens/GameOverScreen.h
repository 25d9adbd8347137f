#pragma once
// The game-over screen's static event. The screen itself comes with the screens; this is
// what the player data listens to.
#include "engine/base/Event.h"

namespace Kestro::Skyrondel::UI::Popups {

class GameOverScreen {
public:
    // Raised when the player gives up, before the game manager changes to a new level.
    static Engine::Event<> OnGiveUp;
};

} // namespace Kestro::Skyrondel::UI::Popups
