#pragma once
// A numbered ball of the play field: the main ball and its clones. This part holds the
// event that ends a turn.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::PlayerManagement {

class BasePlayer : public Engine::Behaviour {
public:
    // Raised when a landing leaves every ball resting.
    static Engine::Event<> OnAllPlayersLanded;
};

} // namespace Kestro::Skyrondel::PlayerManagement
