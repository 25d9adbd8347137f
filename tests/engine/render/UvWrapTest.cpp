/*
 * Checks that WrapTextureCoordinates brings a mesh's coordinates into 0 to 1 without changing the
 * surface it covers. A square with chosen coordinates goes in, and the result is judged by
 * triangle count, total area and the match of position and coordinate at each vertex.
 */
#include "engine/render/UvWrap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::MeshBuffer;
using Engine::Vector2;

// A unit square in positions with texture coordinates from `low` to `low + span`.
MeshBuffer Square(Vector2 low, Vector2 span) {
    MeshBuffer mesh;
    const Engine::Color white = Engine::Color::White();
    int a = mesh.Add({0, 0}, white, low);
    int b = mesh.Add({1, 0}, white, {low.x + span.x, low.y});
    int c = mesh.Add({1, 1}, white, low + span);
    int d = mesh.Add({0, 1}, white, {low.x, low.y + span.y});
    mesh.Triangle(a, b, c);
    mesh.Triangle(a, c, d);
    return mesh;
}

float Area(const MeshBuffer& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 p = mesh.vertices[mesh.indices[i]].position, q = mesh.vertices[mesh.indices[i + 1]].position,
                      r = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value lets triangles of either winding
        // add up.
        area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return area;
}

TEST(UvWrap, CoordinatesOutsideTheTextureWrapAndTheSurfaceStaysWhole) {
    struct Case {
        Vector2 low, span;
        bool cut;
    };
    // Coordinates from 0.25 to 1.25 cross 1 and need a cut there; 2 to 3 only touches whole
    // numbers and shifts.
    for (const Case& c : {Case{{0, 0}, {1, 1}, false}, Case{{0.25f, 0}, {1, 1}, true}, Case{{-0.5f, 0.5f}, {1, 1}, true},
                          Case{{0, 0}, {3, 1}, true}, Case{{2, 3}, {1, 1}, false}}) {
        MeshBuffer mesh = Square(c.low, c.span);
        Engine::WrapTextureCoordinates(mesh);
        EXPECT_EQ(mesh.TriangleCount() > 2, c.cut) << c.low.x << ", " << c.low.y;
        EXPECT_NEAR(Area(mesh), 1, 1e-5f);
        for (const auto& v : mesh.vertices) {
            EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1) << v.uv.x << ", " << v.uv.y;
            // A point keeps its place in the texture: position and coordinate still agree.
            const float u = c.low.x + v.position.x * c.span.x;
            // Whole repeats leave a remainder of 0: 1.25 agrees with 0.25, and 1 with 0.
            EXPECT_NEAR(std::remainder(u - v.uv.x, 1.0f), 0, 1e-4f);
        }
    }
}

} // namespace
