#pragma once
// Pointer positions (screen pixels) in a rectangle's own space, through the canvas it is on.
#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

namespace ScreenPoint {
// The point in the rectangle's local space (its pivot at the origin).
Vector2 ToLocal(const RectTransform& rect, Vector2 screen);
} // namespace ScreenPoint

} // namespace Engine
