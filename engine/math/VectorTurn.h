#pragma once
// Turning a direction in the screen plane, the way the engine turns objects.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Counter-clockwise for positive degrees; the length is kept.
inline Vector2 Turned(Vector2 direction, float degrees) {
    const Vector3 turned = Quaternion::Euler(0, 0, degrees) * Vector3(direction.x, direction.y, 0);
    return {turned.x, turned.y};
}

} // namespace Engine
