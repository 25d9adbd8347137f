#pragma once
// How an authored element moves. In sheet text the "Movement" object names its class in a
// "$type" member; these four are the only classes it may name.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Kestro::SkyRondelEditor::Serialization {

class MovementData {
public:
    virtual ~MovementData() = default;
    float startPhaseOffset = 0; // the starting phase as a fraction of one cycle
};

// Back and forth along Path, scaling towards targetScale at the far end.
class LinearMovementData : public MovementData {
public:
    float frequency = 0;
    Engine::Vector2 Path;
    float targetScale = 1;
};

// Round Center at DegPerSecond (signed).
class RotationData : public MovementData {
public:
    Engine::Vector3 Center;
    float DegPerSecond = 0;
};

// Pulsing towards targetScale.
class ScalingData : public MovementData {
public:
    float frequency = 0;
    float targetScale = 0;
};

} // namespace Kestro::SkyRondelEditor::Serialization
