/*
 * Converts in two steps: the screen pixel to a world point through a canvas, then into the
 * rectangle's local space.
 */
#include "engine/ui/ScreenPoint.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Engine::ScreenPoint {

Vector2 ToLocal(const RectTransform& rect, Vector2 screen) {
    // The outermost canvas places the tree in the world.
    const Canvas* outer = nullptr;
    // Climbing on to the top lets each higher canvas replace the one found below.
    for (const GameObject* object = rect.GetGameObject(); object; object = object->Parent())
        if (const Canvas* canvas = object->GetComponent<Canvas>()) outer = canvas;
    // With no canvas above, the pixel itself is the world point, at z 0.
    const Vector3 world = outer ? outer->ScreenToWorld(screen) : Vector3(screen.x, screen.y, 0);
    return Vector2(rect.InverseTransformPoint(world));
}

} // namespace Engine::ScreenPoint
