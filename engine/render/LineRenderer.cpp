/*
 * Turns the stored positions into flat points with a distance along the line, takes width and
 * colour from the style at that distance, and passes them on to be made into triangles. Drawing
 * rebuilds the mesh each time, so changes to positions or style need no notice. The buffers are
 * reused by const methods, so one renderer must not be built from two threads at once.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/render/LineStyleReflection.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Transform.h"

#include <algorithm>

ENGINE_REFLECT(Engine::LineRenderer, "Engine.LineRenderer", Engine::ModuleNames::Engine) {
    using Engine::LineRenderer;
    type.Base<Engine::WorldRenderer>()
        .Property("positions", &LineRenderer::Positions,
                  [](LineRenderer& r, std::vector<Engine::Vector3> v) { r.SetPositions(v); })
        .Property("useWorldSpace", &LineRenderer::UseWorldSpace, &LineRenderer::SetUseWorldSpace)
        .Property("loop", &LineRenderer::Loop, &LineRenderer::SetLoop);
    Engine::DescribeLineStyle(type);
}

namespace Engine {

// A negative count empties the list; a smaller one drops positions from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeException("Index out of bounds.");
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeException("Index out of bounds.");
    positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> values) { positions.assign(values.begin(), values.end()); }

void LineRenderer::BuildMesh(MeshBuffer& mesh) const {
    points.clear();
    float total = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Only x and y are used from here on; z affects neither the shape nor the length.
        Vector3 world = useWorldSpace ? positions[i] : GetTransform().TransformPoint(positions[i]);
        Vector2 at(world.x, world.y);
        if (i > 0) total += (at - points.back().position).Magnitude();
        // Until the total is known, u holds the length so far in world units.
        points.push_back({at, 0, {}, total});
    }
    for (LinePoint& p : points) {
        // Steps of 3 and 1 units give u 0, 0.75 and 1. When all points coincide the total is 0,
        // and u stays 0 instead of dividing by it.
        p.u = total > 0 ? p.u / total : 0;
        p.width = style.WidthAt(p.u);
        p.color = style.ColorAt(p.u);
    }
    BuildLineMesh(points, style.Shape(loop), mesh);
}

void LineRenderer::DrawWorld(Renderer& renderer, const WorldView& view) const {
    drawn.Clear();
    BuildMesh(drawn);
    DrawLineMesh(renderer, view, drawn, style, DrawnMaterial());
}

} // namespace Engine
