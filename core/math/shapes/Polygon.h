#pragma once
// A closed polygon: its last point joins its first. Points on a side are inside.
#include "core/extensions/LazySequence.h"
#include "core/math/shapes/Rect.h"
#include "core/math/shapes/interfaces/ShapeInterfaces.h"

#include <vector>

namespace Kestro::Skyrondel::Utility::Math::Shapes {

struct Polygon : Interfaces::IOverlapable<Polygon>, Interfaces::IOverlapable<>, Interfaces::IContaining {
    struct Line {
        Engine::Vector2 from;
        Engine::Vector2 to;
    };

    std::vector<Engine::Vector2> points;

    Polygon() = default;
    template <class Sequence>
    explicit Polygon(const Sequence& sequence) : points(std::begin(sequence), std::end(sequence)) {}
    Polygon(std::initializer_list<Engine::Vector2> list) : points(list) {}
    Polygon(const Polygon&) = default;
    Polygon& operator=(const Polygon&) = default;

    bool Overlaps(const Polygon& other) const override; // one of other's vertices inside
    // A Polygon, or a shape that tests itself against one (Circle, Rect); anything else,
    // an empty box too, throws NotImplementedException.
    bool Overlaps(const Engine::Box& shape) const override;
    bool Contains(Engine::Vector2 p) const override;

    // Each point to the next, then the last back to the first.
    Utility::Extensions::LazySequence<Line> GetSides() const;
    // The mean of the points; EmptySequenceException without points.
    Engine::Vector2 GetCenter() const;
    // The smallest rectangle holding the points; EmptySequenceException without points.
    Rect GetBounds() const;

    // Whether two segments meet; an end on the other's line counts, parallel ones never do.
    static bool AreIntersecting(const Line& s1, const Line& s2);
};

} // namespace Kestro::Skyrondel::Utility::Math::Shapes
