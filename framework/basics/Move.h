#pragma once
// Moves its object at a constant velocity (units per second of scaled time) along its own
// axes, each frame. moveInEditor has no effect at run time.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::Utility::Basics {

class Move : public Engine::Behaviour {
public:
    void Update() override;

    bool moveInEditor = false;
    Engine::Vector3 movement;
};

} // namespace Kestro::Skyrondel::Utility::Basics
