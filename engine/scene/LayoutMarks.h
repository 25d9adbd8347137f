#pragma once
// Rectangles whose size changed since the layout phase last ran. A size change marks its
// rectangle (and the children stretched with it) instead of calling back at once, so a
// burst of changes costs one callback per rectangle, delivered in the layout phase.
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {

class RectTransform;

namespace LayoutMarks {
// Each rectangle once until it is taken.
void Add(RectTransform& rect);
// Moves the marked rectangles into `into` (cleared first) and empties the list.
void TakeAll(std::vector<Ref<RectTransform>>& into);
bool Empty();
} // namespace LayoutMarks

} // namespace Engine
