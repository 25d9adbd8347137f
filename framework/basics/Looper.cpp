/*
 * Keeps an object inside a box by moving it to the opposite side once it leaves. On each Update
 * the three axes are wrapped independently, in world or local coordinates, and the position is
 * written back in the space it was read from. The same limits feed the debug frame.
 */
#include "framework/basics/Looper.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "framework/debugging/DebugDrawHelper.h"

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Basics::Looper, "Kestro.Skyrondel.Utility.Basics.Looper",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::Basics::Looper;
    type.Base<Engine::Behaviour>()
        .Field("drawDebugInfo", &Looper::drawDebugInfo)
        .Field("useWorldSpace", &Looper::useWorldSpace)
        .Field("max", &Looper::max)
        .Field("min", &Looper::min)
        .Field("tolerance", &Looper::tolerance);
}

namespace Kestro::Skyrondel::Utility::Basics {
namespace {
// With limits 0 to 10 and tolerance 1, 10.5 stays, 11.5 becomes 1 and -1.5 becomes 9. Landing
// inside the far limit, not on its outer threshold, keeps the object from being sent straight
// back. How far it overshot is dropped.
float Wrapped(float p, float low, float high, float tolerance) {
    if (p < low - tolerance) return high - tolerance;
    if (p > high + tolerance) return low + tolerance;
    return p;
}
} // namespace

void Looper::Update() {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 p = useWorldSpace ? transform.Position() : transform.LocalPosition();
    p = {Wrapped(p.x, min.x, max.x, tolerance.x), Wrapped(p.y, min.y, max.y, tolerance.y),
         Wrapped(p.z, min.z, max.z, tolerance.z)};
    if (useWorldSpace) transform.SetPosition(p);
    else transform.SetLocalPosition(p);
}

// The box in the world: as given in world space, else its corners through the transform.
void Looper::DrawDebug() const {
    using Debugging::DebugDrawHelper;
    Engine::Vector3 low = min, high = max;
    if (!useWorldSpace) {
        low = GetTransform().TransformPoint(min);
        high = GetTransform().TransformPoint(max);
    }
    // Only x and y are drawn; the z limits, though Update applies them, do not show in the frame.
    const Engine::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
    DebugDrawHelper::DrawRect(box, Engine::Color(1, 0, 1, 1), 0, DebugDrawHelper::ShapeDrawMode::Frame);
}

} // namespace Kestro::Skyrondel::Utility::Basics
