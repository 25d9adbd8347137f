/*
 * Breaks shapes down into single debug lines, which all go through Line. The rectangle and square
 * overloads convert their arguments and end in the Rect version of DrawRect. Circles are
 * approximated by straight chords or spokes, and polygons are drawn side by side from their own
 * list of sides.
 */
#include "framework/debugging/DebugDrawHelper.h"

#include "engine/base/Console.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/FlagsAttribute.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/DebugLines.h"

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Debugging::DebugDrawHelper::ShapeDrawMode,
               "Kestro.Skyrondel.Utility.Debugging.DebugDrawHelper+ShapeDrawMode", Engine::ModuleNames::Framework) {
    using Mode = Kestro::Skyrondel::Utility::Debugging::DebugDrawHelper::ShapeDrawMode;
    // All is 3, Frame (1) and Cross (2) combined, so a HasAny test for either one also holds for
    // All; None passes neither.
    type.Value("None", Mode::None)
        .Value("Frame", Mode::Frame)
        .Value("Cross", Mode::Cross)
        .Value("All", Mode::All)
        .ClassAttribute<Engine::FlagsAttribute>();
}

namespace Kestro::Skyrondel::Utility::Debugging {
namespace {

void Line(Engine::Vector2 from, Engine::Vector2 to, Engine::Color c, float time) {
    Engine::DebugLines::Draw(Engine::Vector3(from.x, from.y, 0), Engine::Vector3(to.x, to.y, 0), c, time);
}

} // namespace

void DebugDrawHelper::DrawRect(const Engine::Rect& rect, Engine::Color c, float time, ShapeDrawMode drawMode) {
    const float xMin = rect.x, yMin = rect.y, xMax = rect.x + rect.width, yMax = rect.y + rect.height;
    // Two separate tests, not an either-or: with All the frame and the diagonals are both drawn,
    // six lines in total.
    if (HasAny(drawMode, ShapeDrawMode::Frame)) {
        Line({xMin, yMin}, {xMax, yMin}, c, time);
        Line({xMax, yMin}, {xMax, yMax}, c, time);
        Line({xMax, yMax}, {xMin, yMax}, c, time);
        Line({xMin, yMax}, {xMin, yMin}, c, time);
    }
    if (HasAny(drawMode, ShapeDrawMode::Cross)) {
        Line({xMin, yMin}, {xMax, yMax}, c, time);
        Line({xMax, yMin}, {xMin, yMax}, c, time);
    }
}

void DebugDrawHelper::DrawRect(Engine::Vector2 pos, Engine::Vector2 size, Engine::Color c, float time,
                               ShapeDrawMode drawMode) {
    DrawRect(Engine::Rect(pos, size), c, time, drawMode);
}

void DebugDrawHelper::DrawSqare(Engine::Vector2 pos, float size, Engine::Color c, float time, ShapeDrawMode drawMode) {
    DrawRect(pos, Engine::Vector2(size, size), c, time, drawMode);
}

void DebugDrawHelper::DrawCircle(Engine::Vector2, float, Engine::Color, float, float, ShapeDrawMode) {}

void DebugDrawHelper::DrawCircle(const Math::Shapes::Circle& circle, Engine::Color c, float time, float stepSize,
                                 ShapeDrawMode drawMode) {
    // The steps would never reach a full turn.
    if (!(stepSize > 0)) {
        // The negated comparison also catches a NaN step, which a plain test for 0 or less would
        // let through.
        Engine::Console::Report(Engine::ConsoleSeverity::Warning,
                                "DrawCircle needs a step above 0 degrees; nothing is drawn");
        return;
    }
    const Engine::Vector2 center = circle.Center();
    // One rotation by a single step is built once and applied again and again to the offset, so no
    // sine or cosine is needed per point.
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0, 0, stepSize);
    Engine::Vector3 offset(circle.Radius(), 0, 0);
    // A step of 90 runs at 0, 90, 180 and 270 and closes a square. A step of 100 also runs four
    // times, but the last chord ends at 400 degrees, 40 past the start.
    for (float angle = 0; angle < 360; angle += stepSize) {
        const Engine::Vector2 previous(center.x + offset.x, center.y + offset.y);
        offset = rotation * offset;
        const Engine::Vector2 next(center.x + offset.x, center.y + offset.y);
        if (HasAny(drawMode, ShapeDrawMode::Frame)) Line(previous, next, c, time);
        // Spokes go to the end point of each step, so the starting point gets its spoke from the
        // last step when stepSize divides 360 evenly.
        if (HasAny(drawMode, ShapeDrawMode::Cross)) Line(center, next, c, time);
    }
}

void DebugDrawHelper::DrawPolygon(const Math::Shapes::Polygon& polygon, Engine::Color color, float time) {
    for (const auto& side : polygon.GetSides()) Line(side.from, side.to, color, time);
}

} // namespace Kestro::Skyrondel::Utility::Debugging
