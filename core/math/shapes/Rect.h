#pragma once
// An axis-aligned rectangle from min to max, edges inside. Nothing orders the two points.
#include "core/math/Corner.h"
#include "core/math/shapes/interfaces/ShapeInterfaces.h"
#include "engine/math/Rect.h"

namespace Kestro::Skyrondel::Utility::Math::Shapes {

struct Circle;
struct Polygon;

struct Rect : Interfaces::IOverlapable<Circle>, Interfaces::IOverlapable<>, Interfaces::IOverlapable<Engine::Rect>,
              Interfaces::IOverlapable<Rect>, Interfaces::IOverlapable<Polygon>, Interfaces::IContaining {
    Engine::Vector2 min;
    Engine::Vector2 max;

    Rect() = default;
    Rect(Engine::Vector2 minValue, Engine::Vector2 maxValue) : min(minValue), max(maxValue) {}
    Rect(const Rect&) = default;
    Rect& operator=(const Rect&) = default;

    Engine::Vector2 Min() const { return min; }
    void SetMin(Engine::Vector2 value) { min = value; }
    Engine::Vector2 Max() const { return max; }
    void SetMax(Engine::Vector2 value) { max = value; }
    float MinX() const { return min.x; }
    float MinY() const { return min.y; }
    float MaxX() const { return max.x; }
    float MaxY() const { return max.y; }
    void SetMinX(float value) { min.x = value; }
    void SetMinY(float value) { min.y = value; }
    void SetMaxX(float value) { max.x = value; }
    void SetMaxY(float value) { max.y = value; }
    Engine::Vector2 Size() const { return max - min; }
    Engine::Vector2 Center() const { return min + Size() / 2; }

    // The corner of that Corner value; any other value throws ArgumentOutOfRangeException
    // naming "corner".
    Engine::Vector2 operator[](int corner) const;
    Engine::Vector2 operator[](Corner corner) const { return (*this)[static_cast<int>(corner)]; }

    explicit operator Engine::Rect() const { return {Min(), Size()}; }

    bool Contains(Engine::Vector2 p) const override { return Contains(p, true); }
    bool Contains(Engine::Vector2 p, bool includeEdge) const;
    // Whether the circle's point nearest to this rectangle's centre lies in it.
    bool Overlaps(const Circle& circle) const override;
    // A Circle, an Engine::Rect or a Rect; anything else throws NotImplementedException, an
    // empty box NullReferenceException.
    bool Overlaps(const Engine::Box& shape) const override;
    // Whether one of the other rectangle's corners lies in this one.
    bool Overlaps(const Engine::Rect& rect) const override;
    bool Overlaps(const Rect& rect) const override;
    // Whether this rectangle, as a polygon, holds one of the polygon's vertices.
    bool Overlaps(const Polygon& polygon) const override;
};

} // namespace Kestro::Skyrondel::Utility::Math::Shapes
