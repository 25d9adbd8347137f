/*
 * Tests a circle against points, circles, rectangles and polygons. The boxed overload finds out
 * which shape it holds and hands it to a typed one; an engine rectangle is first turned into this
 * namespace's Rect, and a polygon is asked about a single point of the circle. Containment and
 * circle overlap compare squared distances, which avoids a square root.
 */
#include "core/math/shapes/Circle.h"

#include "core/math/shapes/Polygon.h"
#include "core/math/shapes/Rect.h"
#include "core/math/shapes/ShapeBoxes.h"
#include "engine/base/Exceptions.h"
#include "engine/math/MathReflection.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>

namespace Kestro::Skyrondel::Utility::Math::Shapes {

bool Circle::Overlaps(const Circle& other) const {
    const float reach = radius + other.radius;
    // Radii 2 and 3 with centres (0, 0) and (3, 4) give 25 <= 25, so circles that just touch
    // overlap.
    return (center - other.center).SqrMagnitude() <= reach * reach;
}

bool Circle::Overlaps(const Engine::Box& shape) const {
    if (shape.IsNull()) throw Engine::NullReferenceException();
    if (auto circle = UnboxShape<Circle>(shape)) return Overlaps(*circle);
    if (auto engineRect = UnboxShape<Engine::Rect>(shape)) return Overlaps(*engineRect);
    if (auto rect = UnboxShape<Rect>(shape)) return Overlaps(*rect);
    throw Engine::NotImplementedException("Circle can't determine overlap with " + ShapeTypeName(shape));
}

bool Circle::Overlaps(const Engine::Rect& rect) const {
    return Overlaps(Rect(rect.Min(), rect.Max()));
}

bool Circle::Overlaps(const Rect& rect) const {
    for (int corner = 0; corner < 4; ++corner)
        if (Contains(rect[corner])) return true;
    return false;
}

bool Circle::Overlaps(const Polygon& polygon) const { return polygon.Contains(GetClosestToPoint(polygon.GetCenter())); }

bool Circle::Contains(Engine::Vector2 point) const { return (point - center).SqrMagnitude() <= radius * radius; }

Engine::Vector2 Circle::GetClosestToPoint(Engine::Vector2 p) const {
    const Engine::Vector2 d = p - center;
    // The step from the centre is capped at the radius. With radius 2 at the origin, (6, 8) has
    // the direction (0.6, 0.8) and gives (1.2, 1.6).
    return center + d.Normalized() * std::min(radius, d.Magnitude());
}

} // namespace Kestro::Skyrondel::Utility::Math::Shapes

// Registered so that the any-shape overlap tests can tell the shapes apart and name a type
// they cannot handle.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::Math::Shapes::Circle, "Kestro.Skyrondel.Utility.Math.Shapes.Circle",
               Engine::ModuleNames::Core) {
    type.Struct();
}

// The variable exists only so that its initialiser calls MathTypesRegistered during static
// initialisation.
[[maybe_unused]] static const bool engineRectRegistered = Engine::MathTypesRegistered();
