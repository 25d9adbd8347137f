#pragma once
// One point of a predicted shot: where the swept ball touches an obstacle, where its centre
// is then, and where it travels afterwards. The first record of a prediction is the start.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Kestro::Skyrondel::PlayerManagement {

struct Bounce {
    Engine::Vector3 ContactPoint;        // zero for the start record
    Engine::Vector3 Centroid;            // the start position for the start record
    Engine::Vector2 BounceExitDirection; // the aim direction for the start record
};

} // namespace Kestro::Skyrondel::PlayerManagement
