/*
 * Records where an object has been and draws that path as a line mesh. LateUpdate maintains the
 * list of timed positions; DrawWorld later has BuildMesh turn it into styled points, newest first,
 * and draws the resulting triangles. Both read the same game clock, so ages keep growing between
 * laid vertices.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/render/LineStyleReflection.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>

ENGINE_REFLECT(Engine::TrailRenderer, "Engine.TrailRenderer", Engine::ModuleNames::Engine) {
    using Engine::TrailRenderer;
    type.Base<Engine::WorldRenderer>()
        .Property("time", &TrailRenderer::Time, &TrailRenderer::SetTime)
        .Property("minVertexDistance", &TrailRenderer::MinVertexDistance, &TrailRenderer::SetMinVertexDistance)
        .Property("emitting", &TrailRenderer::Emitting, &TrailRenderer::SetEmitting);
    Engine::DescribeLineStyle(type);
}

namespace Engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeException("Index out of bounds.");
    return vertices[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const double now = Engine::Time::GameTimeExact();
    // Vertices are appended in time order, so the expired ones form a prefix. With time 5 at
    // second 12, one born at 6.9 goes and one born at 7 stays. This runs before the emitting test
    // so that a stopped trail still fades away.
    auto alive = std::find_if(vertices.begin(), vertices.end(), [&](const Vertex& v) { return now - v.born <= time; });
    vertices.erase(vertices.begin(), alive);
    if (!emitting) return;
    const Vector3 here = GetTransform().Position();
    if (vertices.empty() || (here - vertices.back().position).Magnitude() >= minVertexDistance)
        vertices.push_back({here, now});
}

float TrailRenderer::AgeFraction(double born, double now) const {
    // Avoids dividing by zero. Otherwise, with time 5, a vertex born 2 seconds ago gives 0.4.
    if (time <= 0) return 1;
    return static_cast<float>(std::clamp((now - born) / time, 0.0, 1.0));
}

void TrailRenderer::BuildMesh(MeshBuffer& mesh) const {
    if (vertices.empty()) return;
    const double now = Engine::Time::GameTimeExact();
    points.clear();
    auto add = [&](Vector3 at, float u) { points.push_back({{at.x, at.y}, style.WidthAt(u), style.ColorAt(u), u}); };
    const Vector3 here = GetTransform().Position();
    // The live position joins the trail to the object between laid vertices. It is skipped when
    // equal to the newest vertex, which would repeat a point, and when not emitting, so a stopped
    // trail stays where it ended.
    if (emitting && !(here == vertices.back().position)) add(here, 0);
    for (auto v = vertices.rbegin(); v != vertices.rend(); ++v) add(v->position, AgeFraction(v->born, now));
    BuildLineMesh(points, style.Shape(false), mesh);
}

void TrailRenderer::DrawWorld(Renderer& renderer, const WorldView& view) const {
    // BuildMesh appends, so last frame's triangles must be cleared first.
    drawn.Clear();
    BuildMesh(drawn);
    DrawLineMesh(renderer, view, drawn, style, DrawnMaterial());
}

} // namespace Engine
