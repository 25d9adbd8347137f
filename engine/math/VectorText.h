#pragma once
// The invariant text form of vectors: "(x, y)" and "(x, y, z)", each float in its shortest
// round-trip form.
#include "engine/base/TextForm.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Engine {

inline std::string ToText(Vector2 v) { return "(" + ToText(v.x) + ", " + ToText(v.y) + ")"; }
inline std::string ToText(Vector3 v) { return "(" + ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z) + ")"; }

} // namespace Engine
