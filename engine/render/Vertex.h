#pragma once
// One corner of drawn triangle geometry: a position in output pixels, a colour, and where
// it samples the texture (0..1 from the top left; ignored without a texture).
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

namespace Engine {

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

} // namespace Engine
