#pragma once
// Lines a developer draws into the world for a while: from, to, colour and duration in
// seconds of real time. A line of duration 0 or less shows in the frame it was drawn in
// only. Lines are kept (and readable, for tests) whether or not anything is drawn; when a
// renderer is installed each camera's world pass draws them over the world, one pixel wide.
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Renderer;
struct WorldView;

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Engine::Color color;
    float duration = 0;
    std::int64_t frame = 0;   // drawn in
    double shownUntil = 0;    // real time
};

namespace DebugLines {
void Draw(Vector3 from, Vector3 to, Color color, float duration = 0);
// The lines showing now, oldest first.
const std::vector<DebugLine>& Lines();
void DrawWorld(Renderer& renderer, const WorldView& view);
} // namespace DebugLines

} // namespace Engine
