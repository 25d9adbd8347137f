#pragma once
// A trail behind its moving object, in world space: after each frame's movement, while
// emitting, a new vertex is added where the object has moved at least the minimum vertex
// distance from the last one; vertices older than `time` seconds of game time expire. The
// trail is drawn from the object's present position back through its vertices, the style's
// start (0) at the object and its end (1) at the age `time`.
#include "engine/math/Vector3.h"
#include "engine/render/LineStyle.h"
#include "engine/render/WorldRenderer.h"

#include <vector>

namespace Engine {

class TrailRenderer : public WorldRenderer {
public:
    float Time() const { return time; }
    void SetTime(float seconds) { time = seconds; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    LineStyle& Style() { return style; }
    const LineStyle& Style() const { return style; }

    // The vertices laid so far, oldest first.
    int PositionCount() const { return static_cast<int>(vertices.size()); }
    Vector3 GetPosition(int index) const;
    void Clear() { vertices.clear(); }

    // Expires old vertices and lays a new one; the engine calls it after each frame's updates.
    void LateUpdate() override;
    // The trail's triangles in world units, appended to `mesh`.
    void BuildMesh(MeshBuffer& mesh) const;
    void DrawWorld(Renderer& renderer, const WorldView& view) const override;

private:
    struct Vertex {
        Vector3 position;
        double born;
    };
    float AgeFraction(double born, double now) const;

    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    LineStyle style;
    std::vector<Vertex> vertices;
    mutable std::vector<LinePoint> points; // kept between frames
    mutable MeshBuffer drawn; // kept between frames
};

} // namespace Engine
