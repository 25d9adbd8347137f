#pragma once
// Vector helpers of the play field's conversions.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Kestro::Skyrondel::Utility::Math {

class VectorUtility {
public:
    VectorUtility() = delete;
    // The vector's direction at the given length; a zero vector stays zero.
    static Engine::Vector2 ScaleVectorToLength(Engine::Vector2 vector, float length) { return vector.Normalized() * length; }
    static Engine::Vector3 ScaleVectorToLength(Engine::Vector3 vector, float length) {
        const float magnitude = vector.Magnitude();
        return magnitude > 1e-5f ? vector / magnitude * length : Engine::Vector3::Zero();
    }
    static Engine::Vector4 ScaleVectorToLength(Engine::Vector4 vector, float length) { return vector.Normalized() * length; }
};

} // namespace Kestro::Skyrondel::Utility::Math
