/*
 * Decides whether a point lies in a closed polygon, builds the overlap tests on that, and derives
 * the sides, centre and bounds from the points. Contains first rejects points outside the bounds,
 * then walks the sides. Another polygon is tested by its vertices, whereas a boxed circle or
 * rectangle is asked to test itself against this polygon. Contains starts from GetBounds, so on a
 * polygon without points it throws as well.
 */
#include "core/math/shapes/Polygon.h"

#include "core/math/shapes/Circle.h"
#include "core/math/shapes/ShapeBoxes.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestro::Skyrondel::Utility::Math::Shapes {
namespace {

// The limit is eight times the smallest denormal float, so hardly anything but an exact zero
// passes.
bool NearlyZero(float x) { return std::abs(x) < 8 * std::numeric_limits<float>::denorm_min(); }

bool OnSegment(Engine::Vector2 p, const Polygon::Line& side) {
    const Engine::Vector2 along = side.to - side.from;
    const Engine::Vector2 toPoint = p - side.from;
    // The cross product is zero for a point on the line through the side. There is no tolerance,
    // so a point slightly off the line is left to the ray count in Contains.
    if (along.x * toPoint.y - along.y * toPoint.x != 0) return false;
    return std::min(side.from.x, side.to.x) <= p.x && p.x <= std::max(side.from.x, side.to.x) &&
           std::min(side.from.y, side.to.y) <= p.y && p.y <= std::max(side.from.y, side.to.y);
}

// The points are taken by value so that they live in the coroutine's frame; a reference could
// dangle while the walk is suspended.
Engine::Generator<Polygon::Line> WalkSides(std::vector<Engine::Vector2> points) {
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty vector.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) co_yield Polygon::Line{points[i], points[i + 1]};
    // A single point yields one side from that point to itself.
    if (!points.empty()) co_yield Polygon::Line{points.back(), points.front()};
}

} // namespace

bool Polygon::Overlaps(const Polygon& other) const {
    // Without points in other the answer is false, and Contains is not called.
    return std::any_of(other.points.begin(), other.points.end(), [this](Engine::Vector2 p) { return Contains(p); });
}

bool Polygon::Overlaps(const Engine::Box& shape) const {
    if (auto polygon = UnboxShape<Polygon>(shape)) return Overlaps(*polygon);
    if (auto circle = UnboxShape<Circle>(shape)) return circle->Overlaps(*this);
    if (auto rect = UnboxShape<Rect>(shape)) return rect->Overlaps(*this);
    throw Engine::NotImplementedException("Polygon can currently only detect overlap with IContaining");
}

// A point on a side is inside. Otherwise a ray to the left counts the sides it crosses, each
// side taken half-open in y so that a ray through a vertex counts it once.
bool Polygon::Contains(Engine::Vector2 p) const {
    const Rect bounds = GetBounds();
    if (p.x < bounds.MinX() || p.x > bounds.MaxX() || p.y < bounds.MinY() || p.y > bounds.MaxY()) return false;
    bool inside = false;
    for (const Line& side : GetSides()) {
        if (OnSegment(p, side)) return true;
        const Engine::Vector2 a = side.from;
        const Engine::Vector2 b = side.to;
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // The skip above leaves only sides whose ends differ in y, so the divisor is not zero. For
        // the square (0, 0) to (4, 4) and p (1, 2), the left side crosses at 0 and flips the flag,
        // the right side at 4 does not, and p is inside.
        const float crossingX = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (crossingX < p.x) inside = !inside;
    }
    return inside;
}

Utility::Extensions::LazySequence<Polygon::Line> Polygon::GetSides() const {
    // The lambda holds its own copy of the points, so the sequence stays usable after the polygon
    // changes or is destroyed.
    return Utility::Extensions::LazySequence<Line>([copy = points] { return WalkSides(copy); });
}

Engine::Vector2 Polygon::GetCenter() const {
    if (points.empty()) throw Engine::EmptySequenceException();
    Engine::Vector2 sum;
    for (Engine::Vector2 p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

Rect Polygon::GetBounds() const {
    if (points.empty()) throw Engine::EmptySequenceException();
    // Starting from the first point rather than a default Rect keeps the origin from stretching
    // the bounds.
    Rect bounds(points.front(), points.front());
    for (Engine::Vector2 p : points) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

bool Polygon::AreIntersecting(const Line& s1, const Line& s2) {
    // a1 * x + b1 * y + c1 is zero on the line through s1 and has opposite signs on its two sides.
    // For s1 (0, 0) to (4, 4) and s2 (0, 4) to (4, 0), d1 is -16 and d2 is 16, so s2 reaches
    // across.
    const float a1 = s1.to.y - s1.from.y;
    const float b1 = s1.from.x - s1.to.x;
    const float c1 = s1.to.x * s1.from.y - s1.from.x * s1.to.y;
    float d1 = a1 * s2.from.x + b1 * s2.from.y + c1;
    float d2 = a1 * s2.to.x + b1 * s2.to.y + c1;
    if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0)) return false;

    // The same test with the roles swapped, needed because s2 can cross the line through s1 beyond
    // the ends of s1.
    const float a2 = s2.to.y - s2.from.y;
    const float b2 = s2.from.x - s2.to.x;
    const float c2 = s2.to.x * s2.from.y - s2.from.x * s2.to.y;
    d1 = a2 * s1.from.x + b2 * s1.from.y + c2;
    d2 = a2 * s1.to.x + b2 * s1.to.y + c2;
    if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0)) return false;

    // Segments on one common line give zeros in both sign tests and get this far; the zero
    // determinant of parallel directions turns them away.
    return !NearlyZero(a1 * b2 - a2 * b1);
}

} // namespace Kestro::Skyrondel::Utility::Math::Shapes

// Registered so that the any-shape overlap tests can tell the shapes apart and name a type
// they cannot handle.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::Math::Shapes::Polygon, "Kestro.Skyrondel.Utility.Math.Shapes.Polygon",
               Engine::ModuleNames::Core) {
    type.Struct();
}
