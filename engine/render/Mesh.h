#pragma once
// Triangles for the renderer's geometry call: vertices (see Vertex) and indices, three per
// triangle. Builders fill a buffer in world units; drawing turns it into output pixels in
// place. A buffer is cleared and refilled each frame and keeps its storage.
#include "engine/render/Vertex.h"

#include <vector>

namespace Engine {

struct MeshBuffer {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int Add(Vector2 position, Color color, Vector2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

} // namespace Engine
