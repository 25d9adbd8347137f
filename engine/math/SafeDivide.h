#pragma once
// Division that gives 0 for a zero divisor: undoing a parent's scale of 0 keeps the child
// finite instead of filling it with infinities.
#include "engine/math/Vector3.h"

namespace Engine {

constexpr float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

// Component by component.
constexpr Vector3 SafeDivide(Vector3 a, Vector3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }

} // namespace Engine
