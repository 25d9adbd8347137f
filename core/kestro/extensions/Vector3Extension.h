#pragma once
// Two components of a 3D vector as a 2D one, and copies with one component replaced.
#include "engine/math/Vector3.h"

namespace Kestro::Extensions {

class Vector3Extension {
public:
    Vector3Extension() = delete;
    static constexpr Engine::Vector2 xy(Engine::Vector3 v) { return {v.x, v.y}; }
    static constexpr Engine::Vector2 xz(Engine::Vector3 v) { return {v.x, v.z}; }
    static constexpr Engine::Vector2 yz(Engine::Vector3 v) { return {v.y, v.z}; }
    static constexpr Engine::Vector3 SetX(Engine::Vector3 v, float value) { return {value, v.y, v.z}; }
    static constexpr Engine::Vector3 SetY(Engine::Vector3 v, float value) { return {v.x, value, v.z}; }
    static constexpr Engine::Vector3 SetZ(Engine::Vector3 v, float value) { return {v.x, v.y, value}; }
};

} // namespace Kestro::Extensions
