#pragma once
// Outlines of rectangles, circles and polygons drawn with the engine's debug lines, at
// z = 0, shown for `time` seconds.
#include "core/math/shapes/Circle.h"
#include "core/math/shapes/Polygon.h"
#include "engine/base/FlagOperators.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::Debugging {

class DebugDrawHelper {
public:
    enum class ShapeDrawMode : std::int32_t { None = 0, Frame = 1, Cross = 2, All = 3 };

    DebugDrawHelper() = delete;

    // Frame: the four sides from the minimum corner round; Cross: both diagonals.
    static void DrawRect(const Engine::Rect& rect, Engine::Color c, float time, ShapeDrawMode drawMode);
    static void DrawRect(Engine::Vector2 pos, Engine::Vector2 size, Engine::Color c, float time, ShapeDrawMode drawMode);
    static void DrawSqare(Engine::Vector2 pos, float size, Engine::Color c, float time, ShapeDrawMode drawMode);
    // Draws nothing.
    static void DrawCircle(Engine::Vector2 center, float radius, Engine::Color c, float time, float stepSize,
                           ShapeDrawMode drawMode);
    // Points every stepSize degrees round the circle, from (radius, 0): Frame joins them,
    // Cross joins each to the centre. A step of 0 or less draws nothing and warns.
    static void DrawCircle(const Math::Shapes::Circle& circle, Engine::Color c, float time, float stepSize,
                           ShapeDrawMode drawMode);
    static void DrawPolygon(const Math::Shapes::Polygon& polygon, Engine::Color color, float time);
};

ENGINE_FLAG_OPERATORS(DebugDrawHelper::ShapeDrawMode)

} // namespace Kestro::Skyrondel::Utility::Debugging
