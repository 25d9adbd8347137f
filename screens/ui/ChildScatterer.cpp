/*
 * Places the children of an object at random points of its padded rectangle. Layout shrinks the
 * rectangle with Pad, then draws points with PointIn and writes them as local positions; for a
 * circle it draws again until a point falls inside. Positions are drawn anew at every call, so
 * calling Layout twice gives two different arrangements.
 */
#include "screens/ui/ChildScatterer.h"

#include "core/math/Range.h"
#include "core/math/shapes/Circle.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "framework/logging/Log.h"

#include <cmath>
#include <string>

using Kestro::Skyrondel::UI::Layout::ChildScatterer;

ENGINE_REFLECT(ChildScatterer::Padding, "Kestro.Skyrondel.UI.Layout.ChildScatterer.Padding", Engine::ModuleNames::Game) {
    type.Struct()
        .Field("top", &ChildScatterer::Padding::top)
        .Field("bottom", &ChildScatterer::Padding::bottom)
        .Field("left", &ChildScatterer::Padding::left)
        .Field("right", &ChildScatterer::Padding::right);
}

ENGINE_REFLECT(ChildScatterer::Shape, "Kestro.Skyrondel.UI.Layout.ChildScatterer.Shape", Engine::ModuleNames::Game) {
    type.Value("Rect", ChildScatterer::Shape::Rect)
        .Value("Circle", ChildScatterer::Shape::Circle)
        .Value("Capsule", ChildScatterer::Shape::Capsule);
}

ENGINE_REFLECT(ChildScatterer, "Kestro.Skyrondel.UI.Layout.ChildScatterer", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("padding", &ChildScatterer::padding)
        .Field("shape", &ChildScatterer::shape)
        .Method("Layout", &ChildScatterer::Layout);
}

namespace Kestro::Skyrondel::UI::Layout {

namespace {
using Utility::Math::Range;

// Draws x and y independently between opposite edges, from the Looks random source.
Engine::Vector2 PointIn(const Engine::Rect& rect) {
    const float x = Range(rect.x, rect.x + rect.width).GetRandom(Engine::Random::Looks());
    const float y = Range(rect.y, rect.y + rect.height).GetRandom(Engine::Random::Looks());
    return {x, y};
}
} // namespace

// The rectangle's y is its lower edge, so bottom moves the origin and top merely takes height. For
// x -50, y -50, 100 x 100 with left 10, right 20, bottom 15 and top 5, the result is x -40, y -35,
// 70 x 80. Padding wider than the rectangle gives a negative width, which is not corrected here.
Engine::Rect ChildScatterer::Padding::Pad(Engine::Rect rect) const {
    rect.x += left;
    rect.width -= left + right;
    rect.y += bottom;
    rect.height -= bottom + top;
    return rect;
}

void ChildScatterer::Layout() {
    Engine::GameObject* object = GetGameObject();
    Engine::RectTransform* rectTransform = object->GetRectTransform();
    if (!rectTransform) {
        Utility::Logging::Log::WriteError("'" + object->Name() + "' scatters its children but has no rectangle", std::nullopt, object);
        return;
    }
    const Engine::Rect area = padding.Pad(rectTransform->GetRect());
    switch (shape) {
    case Shape::Rect:
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            const Engine::Vector2 point = PointIn(area);
            // Sets z to 0 as well, so a child's former depth is lost.
            object->GetChild(i)->GetTransform().SetLocalPosition({point.x, point.y, 0});
        }
        return;
    case Shape::Circle: {
        // No point could be found in a circle of no width, or of no number.
        if (!(area.width > 0) || !std::isfinite(area.width) || !std::isfinite(area.height)) {
            Utility::Logging::Log::WriteError("'" + object->Name() + "' cannot scatter its children in a circle: its padded rectangle is " +
                                std::to_string(area.width) + " x " + std::to_string(area.height),
                            std::nullopt, object);
            return;
        }
        // The radius comes from the width alone. In a 100 x 40 area it is 50, so the circle
        // reaches past the top and bottom, but points are still drawn from the area and stay
        // within its height.
        const Utility::Math::Shapes::Circle circle(area.Center(), area.width / 2);
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            // Rejected points are redrawn, so the number of random values used per child varies.
            Engine::Vector2 point = PointIn(area);
            while (!circle.Contains(point)) point = PointIn(area);
            object->GetChild(i)->GetTransform().SetLocalPosition({point.x, point.y, 0});
        }
        return;
    }
    case Shape::Capsule: return;
    }
    // Each named shape returns above, so this is reached by a number outside the enum, such as 3.
    throw Engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "shape",
                                              std::to_string(static_cast<int>(shape)));
}

} // namespace Kestro::Skyrondel::UI::Layout
