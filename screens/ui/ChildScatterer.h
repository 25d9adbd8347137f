#pragma once
// Scatters its children at random inside its own rectangle, shrunk by a padding: anywhere
// in it, or only where it overlaps the circle as wide as the padded rectangle.
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::UI::Layout {

class ChildScatterer : public Engine::Behaviour {
public:
    struct Padding {
        float top = 0;
        float bottom = 0;
        float left = 0;
        float right = 0;

        Engine::Rect Pad(Engine::Rect rect) const;
    };

    // Capsule leaves the children where they are.
    enum class Shape { Rect = 0, Circle = 1, Capsule = 2 };

    Padding padding;
    Shape shape = Shape::Rect;

    // A circle scatter over a padded width that is not positive logs an error naming the
    // object and moves no child, since no point could be found. ArgumentOutOfRangeException
    // for an unknown shape.
    void Layout();
};

} // namespace Kestro::Skyrondel::UI::Layout
