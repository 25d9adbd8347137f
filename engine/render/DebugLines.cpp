/*
 * Keeps debug lines in one shared list and draws them as thin quads. Draw adds a line with its end
 * time, and both Draw and Lines first remove those that have ended, so DrawWorld sees only current
 * ones.
 */
#include "engine/render/DebugLines.h"

#include "engine/base/ResettableStatic.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"
#include "engine/render/WorldRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::DebugLines {
namespace {

std::vector<DebugLine>& Kept() {
    static ResettableStatic<std::vector<DebugLine>> lines;
    return *lines;
}

// Lines end after their frame once their time is up.
void DropEnded() {
    const auto frame = Time::FrameCount();
    const double now = Time::RealtimeExact();
    // Both conditions must hold, so a line of duration 0 still shows during the frame that added
    // it.
    std::erase_if(Kept(), [frame, now](const DebugLine& line) { return line.frame != frame && now >= line.shownUntil; });
}

} // namespace

void Draw(Vector3 from, Vector3 to, Color color, float duration) {
    DropEnded();
    Kept().push_back({from, to, color, duration, Time::FrameCount(), Time::RealtimeExact() + std::max(0.0f, duration)});
}

const std::vector<DebugLine>& Lines() {
    DropEnded();
    return Kept();
}

void DrawWorld(Renderer& renderer, const WorldView& view) {
    constexpr std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
    for (const DebugLine& line : Lines()) {
        const Vector2 a = view.ToOutput(line.from);
        const Vector2 b = view.ToOutput(line.to);
        const Vector2 along = b - a;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Skips lines without length, which have no direction to divide by; the negated test also
        // catches NaN.
        if (!(length > 0)) continue;
        // Half a unit to either side makes the quad one output unit wide: from (0, 0) to (10, 0),
        // side is (0, 0.5).
        const Vector2 side(-along.y / length * 0.5f, along.x / length * 0.5f);
        const std::array<Vertex, 4> corners{Vertex{a - side, line.color, {}}, Vertex{b - side, line.color, {}},
                                            Vertex{b + side, line.color, {}}, Vertex{a + side, line.color, {}}};
        renderer.DrawGeometry(TextureHandle{}, corners, quad);
    }
}

} // namespace Engine::DebugLines
