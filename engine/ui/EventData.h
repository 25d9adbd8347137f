#pragma once
// What the UI tells a handler of one pointer: positions in screen pixels (origin bottom
// left, y up), the movement since its previous event, where it went down, and the objects
// it pressed, drags and is over. A handler may mark the event used.
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;

struct UiEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // The object the pointer went down on (the raycast's hit) and the one that took the press.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    bool dragging = false;
    bool used = false;
};

} // namespace Engine
