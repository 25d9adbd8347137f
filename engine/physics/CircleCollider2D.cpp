#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CircleCollider2D::SetRadius(float value) {
    radius = std::max(value, 0.0f);
    ShapeChanged();
}

float CircleCollider2D::WorldRadius() const {
    const Vector2 scale = WorldScale();
    return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

void CircleCollider2D::FillShape(b2Shape& shape, Vector2 scale) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    // Box2D needs a size above zero; a zero radius becomes a point-sized circle.
    circle.m_radius = std::max(radius * std::max(std::abs(scale.x), std::abs(scale.y)), b2_linearSlop);
    circle.m_p.Set(Offset().x * scale.x, Offset().y * scale.y);
}

} // namespace Engine
