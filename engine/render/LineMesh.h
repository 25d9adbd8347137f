#pragma once
// Builds the triangles of a wide line through points: one quad per segment, the gap at each
// joint filled by a fan (a bevel with no corner vertices, rounder with more), and at both
// ends of an open line a half-disc cap of `capVertices` extra vertices (none: flat ends).
// Width and colour are given per point and blend along each segment; u runs along the line
// as given per point, v is 0 on the left edge and 1 on the right.
#include "engine/render/Mesh.h"

#include <span>

namespace Engine {

struct LinePoint {
    Vector2 position;
    float width = 1;
    Color color;
    float u = 0;
};

struct LineShape {
    bool loop = false;
    int cornerVertices = 0;
    int capVertices = 0;
};

// Appends to `mesh`; fewer than two distinct points add nothing.
void BuildLineMesh(std::span<const LinePoint> points, const LineShape& shape, MeshBuffer& mesh);

} // namespace Engine
