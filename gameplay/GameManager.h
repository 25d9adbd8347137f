#pragma once
// The game manager's static events: a level won, lost and started. The component itself
// comes with the gameplay; these are what the player data listens to.
#include "engine/base/Event.h"
#include "framework/events/IterativeEvent.h"

#include <memory>

namespace Kestro::Skyrondel {

class GameManager {
public:
    // Raised when a level is won; its listeners run one per frame. Null until the first
    // subscriber adds itself: `OnWin = OnWin + listener`.
    static std::shared_ptr<Utility::Events::IterativeEvent> OnWin;
    // Raised when a level is lost.
    static Engine::Event<> OnGameOver;
    // Raised at every level start, once the game is running.
    static Engine::Event<> OnLevelStart;
};

} // namespace Kestro::Skyrondel
