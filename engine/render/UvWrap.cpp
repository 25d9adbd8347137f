/*
 * Rewrites a mesh whose texture coordinates leave 0..1 so that a repeating texture can be drawn
 * with coordinates inside that range. Each valid triangle is cut along the whole-number lines of u
 * and v, and each piece is shifted back into the unit square. AddWrapped walks the cells a
 * triangle may touch and calls Clip four times per cell; triangles needing too many cells go to
 * AddClamped instead.
 */
#include "engine/render/UvWrap.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// More pieces than this for one triangle (a texture tiled very often) clamp instead.
constexpr double MaximumCells = 4096;

// Both ends are included, so a coordinate of exactly 1 needs no wrapping. NaN fails the
// comparisons and counts as outside.
bool Inside(const Vertex& v) { return v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1; }

float Axis(const Vertex& v, int axis) { return axis == 0 ? v.uv.x : v.uv.y; }

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    return {{lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y)},
            {lerp(a.color.r, b.color.r), lerp(a.color.g, b.color.g), lerp(a.color.b, b.color.b), lerp(a.color.a, b.color.a)},
            {lerp(a.uv.x, b.uv.x), lerp(a.uv.y, b.uv.y)}};
}

// The part of the polygon on one side of the line where the coordinate equals bound.
void Clip(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch, int axis, float bound, bool keepAbove) {
    // Walks the edges in order, keeping inside corners and adding a point where an edge crosses
    // the line. A corner on the line is inside for both directions, so neighbouring cells share
    // their cut edge.
    scratch.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        const float da = Axis(a, axis) - bound, db = Axis(b, axis) - bound;
        const bool aIn = keepAbove ? da >= 0 : da <= 0;
        const bool bIn = keepAbove ? db >= 0 : db <= 0;
        if (aIn) scratch.push_back(a);
        // The ends lie on different sides, so da - db is not zero. From u = 0.5 to 1.5 with bound
        // 1, this is -0.5 / -1 = 0.5.
        if (aIn != bIn) scratch.push_back(Mix(a, b, da / (da - db)));
    }
    polygon.swap(scratch);
}

// Keeps the triangle whole; parts beyond the range show the texture's edge instead of repeats.
void AddClamped(MeshBuffer& out, const Vertex* corners) {
    const int first = static_cast<int>(out.vertices.size());
    for (int i = 0; i < 3; ++i) {
        Vertex v = corners[i];
        v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        out.vertices.push_back(v);
    }
    out.Triangle(first, first + 1, first + 2);
}

void AddWrapped(MeshBuffer& out, const Vertex* corners) {
    float low[2], high[2];
    for (int axis = 0; axis < 2; ++axis) {
        low[axis] = std::min({Axis(corners[0], axis), Axis(corners[1], axis), Axis(corners[2], axis)});
        high[axis] = std::max({Axis(corners[0], axis), Axis(corners[1], axis), Axis(corners[2], axis)});
    }
    const double firstU = std::floor(low[0]), firstV = std::floor(low[1]);
    // For u from 0.5 to 2.25 this gives 3 - 0 = 3 cells. If all corners have u = 2, floor and ceil
    // agree, and the minimum of 1 keeps the triangle from vanishing.
    const double cellsU = std::max(1.0, std::ceil(high[0]) - firstU), cellsV = std::max(1.0, std::ceil(high[1]) - firstV);
    // Also catches infinite coordinates, and keeps the counts small enough for the int casts
    // below. Near a million, float steps are already 1/16, too coarse for useful fractions.
    if (!std::isfinite(cellsU * cellsV) || cellsU * cellsV > MaximumCells || std::fabs(firstU) > 1e6 ||
        std::fabs(firstV) > 1e6)
        return AddClamped(out, corners);
    std::vector<Vertex> polygon, scratch;
    for (int u = 0; u < static_cast<int>(cellsU); ++u)
        for (int v = 0; v < static_cast<int>(cellsV); ++v) {
            const auto cellU = static_cast<float>(firstU + u), cellV = static_cast<float>(firstV + v);
            polygon.assign(corners, corners + 3);
            Clip(polygon, scratch, 0, cellU, true);
            Clip(polygon, scratch, 0, cellU + 1, false);
            Clip(polygon, scratch, 1, cellV, true);
            Clip(polygon, scratch, 1, cellV + 1, false);
            // The cells cover the bounding box of the coordinates, so the triangle can miss some
            // of them entirely.
            if (polygon.size() < 3) continue;
            const int first = static_cast<int>(out.vertices.size());
            for (Vertex corner : polygon) {
                // In cell 2, u = 2.25 becomes 0.25 and u = 3 becomes 1, not 0, so the piece spans
                // the texture correctly. The clamp removes rounding errors from the cuts.
                corner.uv = {std::clamp(corner.uv.x - cellU, 0.0f, 1.0f), std::clamp(corner.uv.y - cellV, 0.0f, 1.0f)};
                out.vertices.push_back(corner);
            }
            // A clipped triangle stays convex, so a fan from its first corner fills it: 5 corners
            // give 3 triangles in the original winding.
            for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) out.Triangle(first, first + i, first + i + 1);
        }
}

} // namespace

void WrapTextureCoordinates(MeshBuffer& mesh) {
    if (std::all_of(mesh.vertices.begin(), mesh.vertices.end(), Inside)) return;
    MeshBuffer wrapped;
    const auto count = static_cast<int>(mesh.vertices.size());
    // One or two leftover indices at the end form no triangle and are dropped.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (std::any_of(&mesh.indices[i], &mesh.indices[i] + 3, [count](int index) { return index < 0 || index >= count; }))
            continue; // the renderer refuses such a triangle too
        const Vertex corners[3] = {mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                   mesh.vertices[mesh.indices[i + 2]]};
        AddWrapped(wrapped, corners);
    }
    // Swapped in only after the loop, which still reads the old arrays. Vertices are no longer
    // shared between triangles, so earlier vertex indices do not carry over.
    mesh.vertices.swap(wrapped.vertices);
    mesh.indices.swap(wrapped.indices);
}

} // namespace Engine
