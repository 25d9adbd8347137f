/*
 * Checks the triangles built for thick lines by counting them and by testing where their vertices
 * lie, first on plain point lists and then through a LineRenderer component. The builder appends
 * to a MeshBuffer handed in by the caller, so the buffer is cleared or made new between shapes.
 * Counts depend on the number of segments, corners and caps.
 */
#include "engine/base/Exceptions.h"
#include "engine/render/LineMesh.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Engine::LinePoint;
using Engine::LineShape;
using Engine::MeshBuffer;
using Engine::Vector2;

float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

TEST(LineMesh, AStraightLineIsOneQuadOfItsWidthAndCapsAreHalfDiscs) {
    const std::vector<LinePoint> points = {{{0, 0}, 2, Engine::Color(1, 0, 0), 0}, {{4, 0}, 2, Engine::Color(0, 0, 1), 1}};
    MeshBuffer mesh;
    Engine::BuildLineMesh(points, {}, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.TriangleCount(), 2);
    // Width 2 puts the edges one unit to either side of the centre line.
    for (const auto& v : mesh.vertices) EXPECT_NEAR(std::abs(v.position.y), 1, 1e-6f);
    EXPECT_EQ(mesh.vertices[0].color, Engine::Color(1, 0, 0));
    EXPECT_EQ(mesh.vertices[3].color, Engine::Color(0, 0, 1));

    mesh.Clear();
    Engine::BuildLineMesh(points, LineShape{false, 0, 3}, mesh);
    // The body keeps its 2 triangles, and 3 extra vertices cut each of the two half discs into 4,
    // so 2 + 2 * 4 = 10.
    EXPECT_EQ(mesh.TriangleCount(), 2 + 2 * 4);
    // Cap vertices lie on the half discs beyond the ends.
    for (std::size_t i = 4; i < mesh.vertices.size(); ++i) {
        Vector2 p = mesh.vertices[i].position;
        Vector2 end = p.x < 2 ? Vector2(0, 0) : Vector2(4, 0);
        EXPECT_TRUE(p.x <= 1e-5f || p.x >= 4 - 1e-5f);
        float d = Distance(p, end);
        // A cap vertex is either the centre of its half disc or on the rim, at half the width of 2
        // from the end.
        EXPECT_TRUE(d < 1e-5f || std::abs(d - 1) < 1e-5f) << d;
    }
}

TEST(LineMesh, CornersAreFilledOnTheOuterSideAndLoopsCloseTheLine) {
    const std::vector<LinePoint> corner = {{{0, 0}, 1, {}, 0}, {{2, 0}, 1, {}, 0.5f}, {{2, 2}, 1, {}, 1}};
    struct Case {
        int cornerVertices;
        int triangles;
    };
    // Two segments make 4 triangles. The joint adds 1 when it has no extra vertices and 3 when it
    // has two, giving 5 and 7.
    for (Case c : {Case{0, 5}, Case{2, 7}}) {
        SCOPED_TRACE(c.cornerVertices);
        MeshBuffer mesh;
        Engine::BuildLineMesh(corner, LineShape{false, c.cornerVertices, 0}, mesh);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        // The left turn's joint fills the outer (lower right) side of the corner.
        for (std::size_t i = 4; i < mesh.vertices.size() - 4; ++i) {
            // The first and last four vertices belong to the two segments and are skipped, so only
            // the joint is looked at.
            Vector2 p = mesh.vertices[i].position;
            EXPECT_TRUE(p.x >= 2 - 1e-5f && p.y <= 1e-5f);
        }
    }
    const std::vector<LinePoint> square = {{{0, 0}, 1, {}, 0}, {{1, 0}, 1, {}, 0}, {{1, 1}, 1, {}, 0}, {{0, 1}, 1, {}, 0}};
    MeshBuffer closed;
    Engine::BuildLineMesh(square, LineShape{true, 0, 5}, closed);
    // Closing adds a fourth side, so 4 sides of 2 triangles and one joint at each of 4 corners
    // make 12. The 5 cap vertices add nothing, as a loop has no ends.
    EXPECT_EQ(closed.TriangleCount(), 4 * 2 + 4);

    MeshBuffer none;
    // Two points in the same place give no direction to widen across, so nothing is built.
    Engine::BuildLineMesh(std::vector<LinePoint>{{{1, 1}, 1, {}, 0}, {{1, 1}, 1, {}, 1}}, {}, none);
    EXPECT_TRUE(none.vertices.empty());
}

TEST(LineRenderer, LocalPositionsFollowTheObjectAndWidthsBlendAlongTheLength) {
    auto* object = Engine::GameObject::Create("Line");
    object->GetTransform().SetPosition({10, 0, 0});
    auto* line = object->AddComponent<Engine::LineRenderer>();
    line->SetUseWorldSpace(false);
    const std::vector<Engine::Vector3> positions = {{0, 0, 0}, {4, 0, 0}};
    line->SetPositions(positions);
    line->Style().SetStartWidth(2);
    line->Style().SetEndWidth(1);
    EXPECT_FLOAT_EQ(line->Style().WidthAt(0.5f), 1.5f);
    MeshBuffer mesh;
    line->BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Vertex 0 is the start: local x 0 plus the object's 10, at half of width 2. Vertex 2 is the
    // far end: 4 + 10 = 14, at half of width 1.
    EXPECT_NEAR(mesh.vertices[0].position.x, 10, 1e-5f);
    EXPECT_NEAR(mesh.vertices[0].position.y, 1, 1e-5f);
    EXPECT_NEAR(mesh.vertices[2].position.x, 14, 1e-5f);
    EXPECT_NEAR(mesh.vertices[2].position.y, 0.5f, 1e-5f);
    // With two positions only 0 and 1 are valid; setting the next one throws instead of extending
    // the line.
    EXPECT_THROW(line->SetPosition(2, {}), Engine::IndexOutOfRangeException);
}

} // namespace
