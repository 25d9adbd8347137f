#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void BoxCollider2D::SetSize(Vector2 value) {
    size = {std::max(value.x, 0.0f), std::max(value.y, 0.0f)};
    ShapeChanged();
}

void BoxCollider2D::FillShape(b2Shape& shape, Vector2 scale) const {
    auto& box = static_cast<b2PolygonShape&>(shape);
    // Box2D refuses degenerate polygons: a flat box keeps a sliver of thickness.
    const float halfWidth = std::max(size.x * std::abs(scale.x) / 2, b2_linearSlop);
    const float halfHeight = std::max(size.y * std::abs(scale.y) / 2, b2_linearSlop);
    box.SetAsBox(halfWidth, halfHeight, {Offset().x * scale.x, Offset().y * scale.y}, 0);
}

} // namespace Engine
