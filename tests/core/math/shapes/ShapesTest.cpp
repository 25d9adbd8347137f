/*
 * Exercises containment and overlap for circles, axis-aligned rectangles and polygons, along with
 * their corners, sides, centres and bounds. Overlap between different kinds is approximate, so the
 * answer can depend on which shape is asked; the tests fix those answers as the expected
 * behaviour. Overlap also accepts a boxed shape of unknown type, which is either passed on to the
 * matching typed check or refused with an exception whose text is compared.
 */
#include "core/math/shapes/Circle.h"
#include "core/math/shapes/Polygon.h"
#include "core/math/shapes/Rect.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Kestro::Skyrondel::Utility::Math::Shapes;
using Engine::Vector2;

TEST(Circle, TouchingCirclesAndRimPointsCount) {
    // The centres of a and touching are 2 apart, exactly the sum of the radii, and that still
    // counts; 2.001 does not.
    const Circle a(0, 0, 1), touching(2, 0, 1), apart(2.001f, 0, 1);
    EXPECT_TRUE(a.Overlaps(touching));
    EXPECT_TRUE(touching.Overlaps(a));
    EXPECT_FALSE(a.Overlaps(apart));
    EXPECT_TRUE(a.Contains({0, 1}));
    EXPECT_FALSE(a.Contains({0, 1.001f}));
}

TEST(Circle, ClosestPointAndDiameter) {
    Circle c(Vector2(1, 1), 2);
    EXPECT_EQ(c.GetClosestToPoint({1, 1}), Vector2(1, 1));
    // A point inside the circle is its own closest point; only points outside are pulled to the
    // rim.
    EXPECT_EQ(c.GetClosestToPoint({1.5f, 1}), Vector2(1.5f, 1));
    // The point lies 8 above the centre (1, 1), so it is moved back to the radius of 2, giving (1,
    // 3).
    EXPECT_EQ(c.GetClosestToPoint({1, 9}), Vector2(1, 3));
    c.SetDiameter(3);
    EXPECT_EQ(c.Radius(), 1.5f);
    EXPECT_EQ(c.Diameter(), 3);
}

TEST(Shapes, OverlapsBetweenKindsAreTheCheapApproximations) {
    // This Rect takes two opposite corners, while Engine::Rect further down takes a position and a
    // size; both describe the same square here. Its corners are about 7.07 from the origin, far
    // outside the radius of 1.
    const Rect tenByTen({-5, -5}, {5, 5});
    const Circle small(0, 0, 1);
    EXPECT_FALSE(small.Overlaps(tenByTen)) << "no corner inside the circle";
    EXPECT_TRUE(tenByTen.Overlaps(small));
    EXPECT_FALSE(small.Overlaps(Engine::Rect(-5, -5, 10, 10)));

    const Rect wide({-3, -1}, {3, 1}), tall({-1, -3}, {1, 3});
    EXPECT_FALSE(wide.Overlaps(tall)) << "a plus sign has no corner inside the other";
    EXPECT_FALSE(tall.Overlaps(wide));
    // Here the corner (2, 0) of the second rectangle lies inside the wide one, which is enough for
    // a hit.
    EXPECT_TRUE(wide.Overlaps(Rect({2, 0}, {4, 4})));

    const Polygon square{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    EXPECT_TRUE(Circle(0.5f, 0.5f, 0.1f).Overlaps(square));
    EXPECT_FALSE(Circle(3, 3, 1).Overlaps(square));
    EXPECT_TRUE(Rect({0.5f, 0.5f}, {2, 2}).Overlaps(square));
}

TEST(Rect, EdgesAndCorners) {
    Rect rect({0, 0}, {2, 1});
    EXPECT_TRUE(rect.Contains({2, 1}));
    // Passing false excludes the border, so a corner no longer counts.
    EXPECT_FALSE(rect.Contains({2, 1}, false));
    EXPECT_TRUE(rect.Contains({1, 0.5f}, false));
    EXPECT_EQ(rect[Kestro::Skyrondel::Utility::Math::Corner::TopLeft], Vector2(0, 1));
    // Corners can be read by enum or by number, and number 3 is the bottom right one.
    EXPECT_EQ(rect[3], Vector2(2, 0));
    EXPECT_EQ(rect.Center(), Vector2(1, 0.5f));
    try {
        (void)rect[4];
        FAIL() << "no error";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        // The exception carries the parameter name and the rejected index as text, so changing
        // either breaks this check.
        EXPECT_EQ(error.ParamName(), "corner");
        EXPECT_EQ(error.ActualValue(), "4");
    }
    EXPECT_EQ(static_cast<Engine::Rect>(rect), Engine::Rect(0, 0, 2, 1));
}

TEST(Polygon, PointsOnSidesAndVerticesAreInside) {
    const Polygon square{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    const Polygon diamond{Vector2(0, -1), Vector2(1, 0), Vector2(0, 1), Vector2(-1, 0)};
    struct Case { const Polygon* polygon; Vector2 point; bool inside; };
    // Border points and vertices are the delicate cases. For the diamond, a horizontal line
    // through y = 0 runs straight through two vertices, which a crossing count can easily count
    // twice or miss.
    for (Case c : {Case{&square, {0.5f, 0.5f}, true}, Case{&square, {1.5f, 0.5f}, false}, Case{&square, {0, 0.5f}, true},
                   Case{&square, {1, 0.5f}, true}, Case{&square, {1, 1}, true}, Case{&diamond, {0.5f, 0}, true},
                   Case{&diamond, {-0.5f, 0}, true}, Case{&diamond, {0.9f, 0.9f}, false}, Case{&diamond, {0, 0}, true}}) {
        EXPECT_EQ(c.polygon->Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(Polygon, SidesCenterBoundsAndSegments) {
    const Polygon triangle{Vector2(0, 0), Vector2(3, 0), Vector2(0, 3)};
    std::vector<Polygon::Line> sides;
    for (const auto& side : triangle.GetSides()) sides.push_back(side);
    ASSERT_EQ(sides.size(), 3u);
    // The last side closes the outline, running from the last vertex back to the first.
    EXPECT_EQ(sides[2].from, Vector2(0, 3));
    EXPECT_EQ(sides[2].to, Vector2(0, 0));
    // The centre is the mean of the vertices: (0 + 3 + 0) / 3 = 1 on both axes.
    EXPECT_EQ(triangle.GetCenter(), Vector2(1, 1));
    EXPECT_EQ(triangle.GetBounds().Max(), Vector2(3, 3));
    const Polygon single{Vector2(2, 2)};
    int count = 0;
    // A single vertex still yields one side, which starts and ends at that same point.
    for (const auto& side : single.GetSides()) count += side.from == side.to;
    EXPECT_EQ(count, 1);
    // An empty polygon has neither centre nor bounds, and the two calls report this with different
    // exception types.
    EXPECT_THROW(Polygon().GetCenter(), Engine::EmptySequenceException);
    EXPECT_THROW(Polygon().GetBounds(), Engine::InvalidOperationException);

    EXPECT_TRUE(Polygon::AreIntersecting({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}));
    EXPECT_TRUE(Polygon::AreIntersecting({{0, 0}, {2, 0}}, {{1, 0}, {1, 5}})) << "an end on the line touches";
    EXPECT_FALSE(Polygon::AreIntersecting({{0, 0}, {2, 0}}, {{1, 0}, {3, 0}})) << "collinear never";
    // The lines through these segments would meet near x = 1.6, but the first segment already ends
    // at x = 1.
    EXPECT_FALSE(Polygon::AreIntersecting({{0, 0}, {1, 1}}, {{3, 0}, {0, 3.5f}}));
}

TEST(Shapes, AnyShapeOverlapDispatchesOrRefuses) {
    const Polygon square{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    const Polygon inner{Vector2(0.5f, 0.5f), Vector2(3, 3), Vector2(3, 0.5f)};
    // Boxing must not change the answer, so the result is compared with the typed call instead of
    // a fixed value.
    EXPECT_EQ(square.Overlaps(Engine::ToBox(inner)), square.Overlaps(inner));
    EXPECT_TRUE(square.Overlaps(Engine::ToBox(Circle(0.5f, 0.5f, 0.1f))));
    EXPECT_TRUE(Circle(0, 0, 1).Overlaps(Engine::ToBox(Circle(1, 0, 1))));
    EXPECT_TRUE(Circle(0, 0, 1).Overlaps(Engine::ToBox(Engine::Rect(0.5f, 0, 2, 2))));
    EXPECT_TRUE(Rect({0, 0}, {1, 1}).Overlaps(Engine::ToBox(Rect({0.5f, 0.5f}, {2, 2}))));

    try {
        // The support is one-sided: a polygon accepts a boxed circle above, but a circle refuses a
        // boxed polygon.
        Circle(0, 0, 1).Overlaps(Engine::ToBox(square));
        FAIL() << "no error";
    } catch (const Engine::NotImplementedException& error) {
        EXPECT_EQ(error.Message(), "Circle can't determine overlap with Kestro.Skyrondel.Utility.Math.Shapes.Polygon");
    }
    try {
        Rect().Overlaps(Engine::ToBox(square));
        FAIL() << "no error";
    } catch (const Engine::NotImplementedException& error) {
        EXPECT_EQ(error.Message(), "Rect can't determine overlap with Kestro.Skyrondel.Utility.Math.Shapes.Polygon");
    }
    // Circle and Rect treat an empty box as a null reference, whereas the polygon below answers an
    // empty box and a boxed number with the same not-implemented error.
    EXPECT_THROW(Circle().Overlaps(Engine::Box()), Engine::NullReferenceException);
    EXPECT_THROW(Rect().Overlaps(Engine::Box()), Engine::NullReferenceException);
    for (const Engine::Box& other : {Engine::Box(), Engine::Box(3)}) {
        try {
            square.Overlaps(other);
            FAIL() << "no error";
        } catch (const Engine::NotImplementedException& error) {
            EXPECT_EQ(error.Message(), "Polygon can currently only detect overlap with IContaining");
        }
    }
}

} // namespace
