#pragma once
// Triangles gathered for one DrawGeometry call: quads (two triangles) and fans.
#include "engine/render/Vertex.h"

#include <vector>

namespace Engine {

struct QuadBatch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color) {
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
        for (int offset : {0, 1, 2, 0, 2, 3}) indices.push_back(first + offset);
    }
    // A triangle fan around the first vertex.
    void AddFan(const std::vector<Vertex>& fan) {
        if (fan.size() < 3) return;
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), fan.begin(), fan.end());
        for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
            for (int offset : {0, i, i + 1}) indices.push_back(first + offset);
    }
};

} // namespace Engine
