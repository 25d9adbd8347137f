#pragma once
// How a chain reaction finds its next wave: every element within reach of the last wave's
// that the ball can destroy now, each taken once, with a bolt of lightning drawn from each
// source to each element it reaches.
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class Template;
}

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
}

namespace Kestro::Skyrondel::Elements {
class Element;
}

namespace Kestro::Skyrondel::Powerups {

class ChainreactionSpread {
public:
    // Reach of a wave, in play-field canvas units.
    static constexpr float START_RANGE = 60;
    static constexpr const char* LightningPath = "Powerups/LightningEffect";

    using Targets = std::vector<Engine::Ref<Elements::Element>>;

    // The ball's number is read at every test, so points won earlier reach further.
    static Targets From(const Targets& previous, PlayerManagement::BasePlayer& ball);
    // The lightning line, loaded on first use and kept; null when it is missing.
    static Engine::Template* LightningTemplate();
};

} // namespace Kestro::Skyrondel::Powerups
