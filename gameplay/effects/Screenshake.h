#pragma once
// The camera jolt felt at a ball's bounces. Stand-in until the shake is built: StartNew moves
// no camera yet and only raises OnRequested, so callers and their tests can be written now.
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Behaviour;
}

namespace Kestro::Skyrondel::Effects {

class Screenshake {
public:
    struct Request {
        Engine::Vector2 direction;
        float spread = 0;   // degrees
        float severity = 0; // units per second
        float time = 0;     // seconds
    };

    // A jolt away from the direction, hosted by the component.
    static void StartNew(Engine::Vector2 direction, float spread, float severity, float time, Engine::Behaviour& host);

    static Engine::Event<const Request&> OnRequested;
};

} // namespace Kestro::Skyrondel::Effects
