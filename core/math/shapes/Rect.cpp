/*
 * Looks up the corners of an axis-aligned rectangle and tests it against points and other shapes.
 * The typed overlap tests come down to containment of chosen points: the nearest point of a
 * circle, the corners of a rectangle, or the vertices of a polygon. min and max are used as they
 * stand, so a rectangle whose min exceeds its max on either axis contains no point.
 */
#include "core/math/shapes/Rect.h"

#include "core/math/shapes/Circle.h"
#include "core/math/shapes/Polygon.h"
#include "core/math/shapes/ShapeBoxes.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/base/TextForm.h"

namespace Kestro::Skyrondel::Utility::Math::Shapes {

Engine::Vector2 Rect::operator[](int corner) const {
    switch (static_cast<Corner>(corner)) {
    case Corner::BottomLeft: return {min.x, min.y};
    case Corner::TopLeft: return {min.x, max.y};
    case Corner::TopRight: return {max.x, max.y};
    case Corner::BottomRight: return {max.x, min.y};
    }
    throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "corner",
                                              Engine::ToText(corner));
}

bool Rect::Contains(Engine::Vector2 p, bool includeEdge) const {
    if (includeEdge) return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
    // Strict on all four sides, so a rectangle of zero width or height holds no point in this
    // mode.
    return min.x < p.x && p.x < max.x && min.y < p.y && p.y < max.y;
}

// For the rectangle (0, 0) to (4, 4) and a circle of radius 3 at (7, 2), the point nearest to (2,
// 2) is (4, 2), which lies on the edge and counts.
bool Rect::Overlaps(const Circle& circle) const { return Contains(circle.GetClosestToPoint(Center())); }

bool Rect::Overlaps(const Engine::Box& shape) const {
    if (shape.IsNull()) throw Engine::NullReferenceException();
    if (auto circle = UnboxShape<Circle>(shape)) return Overlaps(*circle);
    if (auto engineRect = UnboxShape<Engine::Rect>(shape)) return Overlaps(*engineRect);
    if (auto rect = UnboxShape<Rect>(shape)) return Overlaps(*rect);
    throw Engine::NotImplementedException("Rect can't determine overlap with " + ShapeTypeName(shape));
}

bool Rect::Overlaps(const Engine::Rect& rect) const { return Overlaps(Rect(rect.Min(), rect.Max())); }

bool Rect::Overlaps(const Rect& other) const {
    // Relies on the Corner values being 0 to 3; with other numbers the lookup would throw.
    for (int corner = 0; corner < 4; ++corner)
        if (Contains(other[corner])) return true;
    return false;
}

bool Rect::Overlaps(const Polygon& polygon) const {
    // The polygon joins the corners in index order, so the Corner values must run round the
    // rectangle; a diagonal step would make its sides cross.
    const Polygon self{(*this)[0], (*this)[1], (*this)[2], (*this)[3]};
    return self.Overlaps(polygon);
}

} // namespace Kestro::Skyrondel::Utility::Math::Shapes

// Registered so that the any-shape overlap tests can tell the shapes apart and name a type
// they cannot handle.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::Math::Shapes::Rect, "Kestro.Skyrondel.Utility.Math.Shapes.Rect",
               Engine::ModuleNames::Core) {
    type.Struct();
}
