#pragma once
// Triangles for the renderer's geometry call: vertices with a position, an 8-bit colour and
// texture coordinates, laid out as SDL_Vertex, and indices, three per triangle. A buffer is
// cleared and refilled each frame and keeps its storage.
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Color32.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

struct MeshVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

inline Color32 ToColor32(Color c) {
    auto byte = [](float v) {
        return std::isnan(v) ? std::uint8_t{0} : static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

struct MeshBuffer {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int Add(Vector2 position, Color32 color, Vector2 uv = {}) {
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
