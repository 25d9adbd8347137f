#pragma once
// A numbered ball of the play field: the main ball and its clones. This part holds the
// ball's number and the event that ends a turn.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::PlayerManagement {

class BasePlayer : public Engine::Behaviour {
public:
    // Raised when a landing leaves every ball resting.
    static Engine::Event<> OnAllPlayersLanded;

    // The ball's number: it destroys elements of this number and below.
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

private:
    int level = 1;
};

} // namespace Kestro::Skyrondel::PlayerManagement
