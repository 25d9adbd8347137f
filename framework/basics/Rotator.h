#pragma once
// Rotates its object at a constant angular velocity (Euler degrees per second of scaled
// time, about its own axes), each frame. Unless rotateChildren is set, each direct child is
// turned back by the same angles about its own axes, so it keeps its orientation; that
// holds exactly for turns about z alone.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::Utility::Basics {

class Rotator : public Engine::Behaviour {
public:
    void Update() override;

    Engine::Vector3 rotation;
    bool rotateChildren = false;
};

} // namespace Kestro::Skyrondel::Utility::Basics
