#pragma once
// A circle; its rim counts as inside and touching circles overlap. Overlap with other kinds
// of shape is a cheap approximation (corner and closest-point tests), not an exact one.
#include "core/math/shapes/interfaces/ShapeInterfaces.h"
#include "engine/math/Rect.h"

namespace Kestro::Skyrondel::Utility::Math::Shapes {

struct Rect;
struct Polygon;

struct Circle : Interfaces::IOverlapable<Circle>, Interfaces::IOverlapable<>, Interfaces::IOverlapable<Engine::Rect>,
                Interfaces::IOverlapable<Rect>, Interfaces::IOverlapable<Polygon>, Interfaces::IContaining {
    Circle() = default;
    Circle(float x, float y, float radius) : center(x, y), radius(radius) {}
    Circle(Engine::Vector2 center, float radius) : center(center), radius(radius) {}
    Circle(const Circle&) = default;
    Circle& operator=(const Circle&) = default;

    Engine::Vector2 Center() const { return center; }
    void SetCenter(Engine::Vector2 value) { center = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Diameter() const { return 2 * radius; }
    void SetDiameter(float value) { radius = value * 0.5f; }

    bool Overlaps(const Circle& other) const override;
    // A Circle, an Engine::Rect or a Rect; anything else throws NotImplementedException, an
    // empty box NullReferenceException.
    bool Overlaps(const Engine::Box& shape) const override;
    // Whether one of the rectangle's corners lies in the circle.
    bool Overlaps(const Engine::Rect& rect) const override;
    bool Overlaps(const Rect& rect) const override;
    // Whether the polygon holds the circle's point nearest to the polygon's centre.
    bool Overlaps(const Polygon& polygon) const override;
    bool Contains(Engine::Vector2 point) const override;
    // The circle's point nearest to p: p itself when inside.
    Engine::Vector2 GetClosestToPoint(Engine::Vector2 p) const;

private:
    Engine::Vector2 center;
    float radius = 0;
};

} // namespace Kestro::Skyrondel::Utility::Math::Shapes
