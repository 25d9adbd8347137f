#pragma once
// One live particle as GetParticles and SetParticles read and write it. Positions and
// velocities are in the system's simulation space; rotations are degrees about x, y and z
// (2D particles turn about z). The seed is fixed at birth and drives every per-particle
// random pick of the modules.
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"

#include <cstdint>

namespace Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation3D;
    float startSize = 1;
    Color startColor;
    float startLifetime = 1;
    float remainingLifetime = 1;
    std::uint32_t randomSeed = 0;

    float Rotation() const { return rotation3D.z; }
    void SetRotation(float degrees) { rotation3D.z = degrees; }
    // Age over start lifetime, 0 at birth and 1 at death.
    float NormalizedAge() const {
        return startLifetime > 0 ? (startLifetime - remainingLifetime) / startLifetime : 1.0f;
    }
};

} // namespace Engine
