#pragma once
// A wide line through a list of positions, in world space or in its object's space,
// optionally closed into a loop. Width and colour follow the style along the line's length.
#include "engine/math/Vector3.h"
#include "engine/render/LineStyle.h"
#include "engine/render/WorldRenderer.h"

#include <span>
#include <vector>

namespace Engine {

class LineRenderer : public WorldRenderer {
public:
    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New positions start at the origin.
    void SetPositionCount(int count);
    // Throw IndexOutOfRangeException outside [0, PositionCount).
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::span<const Vector3> values);
    const std::vector<Vector3>& Positions() const { return positions; }

    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    LineStyle& Style() { return style; }
    const LineStyle& Style() const { return style; }

    // The line's triangles in world units, appended to `mesh`.
    void BuildMesh(MeshBuffer& mesh) const;
    void DrawWorld(Renderer& renderer, const WorldView& view) const override;

private:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    LineStyle style;
    mutable std::vector<LinePoint> points; // kept between frames
    mutable MeshBuffer drawn; // kept between frames
};

} // namespace Engine
