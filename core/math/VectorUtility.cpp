/*
 * Converts points, vectors and lengths between the canvas's local space, world space and offsets
 * from the play field's origin, and turns pointer positions into world points. The conversions go
 * through two cached references, to the canvas and the main camera, which are checked on each
 * access and looked up again when empty. Offsets are reached by way of local space, so a world
 * point passes through the canvas transform first. A named point of a rectangle is built from its
 * corners and size, and in world space that size needs the canvas too.
 */
#include "core/math/VectorUtility.h"

#include "engine/base/Exceptions.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"

namespace Kestro::Skyrondel::Utility::Math {
namespace {
using Engine::Vector3;

// Returned by reference so that Canvas() can refill it. The static lasts for the whole run, while
// the object it refers to may not.
Engine::Ref<Engine::RectTransform>& CachedCanvas() {
    static Engine::Ref<Engine::RectTransform> canvas;
    return canvas;
}

Engine::Ref<Engine::Camera>& CachedCamera() {
    static Engine::Ref<Engine::Camera> camera;
    return camera;
}


float Axis(Vector3 v, int axis) {
    switch (axis) {
    case 0: return v.x;
    case 1: return v.y;
    case 2: return v.z;
    default: throw Engine::IndexOutOfRangeException("Invalid Vector3 index!");
    }
}
} // namespace

Engine::RectTransform& VectorUtility::Canvas() {
    auto& canvas = CachedCanvas();
    if (!canvas) {
        Engine::GameObject* object = Engine::GameObject::Find(CanvasName);
        // The pointer form of dynamic_cast yields null for an object with an ordinary transform,
        // which leaves the reference empty for the check below to report.
        if (object) canvas = dynamic_cast<Engine::RectTransform*>(&object->GetTransform());
    }
    // Activity is tested on every call, because a canvas already cached can be switched off later.
    // The emptiness test must come first, as the second one dereferences.
    if (!canvas || !canvas->GetGameObject()->ActiveInHierarchy())
        throw Engine::InvalidOperationException(std::string(CanvasName) + " is missing, inactive or not a UI rectangle");
    return *canvas;
}

Engine::Camera& VectorUtility::Cam() {
    auto& camera = CachedCamera();
    // Looked up only while the reference is empty: a cached camera that still exists stays in use
    // even if another becomes the main one.
    if (!camera) camera = Engine::Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) throw Engine::InvalidOperationException("The main camera is missing or inactive");
    return *camera;
}

Vector3 VectorUtility::LocalToWorld(Vector3 local) { return Canvas().TransformPoint(local); }
Vector3 VectorUtility::WorldToLocal(Vector3 world) { return Canvas().InverseTransformPoint(world); }
Vector3 VectorUtility::ScaleLocalToWorld(Vector3 vector) { return Canvas().LocalToWorldMatrix().MultiplyVector(vector); }
Vector3 VectorUtility::ScaleWorldToLocal(Vector3 vector) { return Canvas().WorldToLocalMatrix().MultiplyVector(vector); }
// A length has no direction, so it takes the scale of one chosen axis and no rotation: at an x
// scale of 0.5, 10 on axis 0 becomes 5.
float VectorUtility::ScaleLocalToWorld(float value, int scaleAxis) { return value * Axis(Canvas().LossyScale(), scaleAxis); }
float VectorUtility::ScaleWorldToLocal(float value, int scaleAxis) { return value / Axis(Canvas().LossyScale(), scaleAxis); }

// On an 800 by 600 canvas with a centred pivot the bottom-left corner is (-400, -300), so the
// local point (0, 0) becomes (0 + 400 - 20, 0 + 300 - 75) = (380, 225).
Vector3 VectorUtility::LocalToAnchorOffset(Vector3 local) { return local - GetLocalCorners(Canvas())[0] - ANCHOR_OFFSET; }

Vector3 VectorUtility::AnchorOffsetToLocal(Vector3 offset) {
    const Engine::Rect rect = Canvas().GetRect();
    // Half the size stands in for the distance from the bottom-left corner to the pivot. At 800 by
    // 600, (380, 225) gives (380 - 400 + 20, 225 - 300 + 75) = (0, 0).
    return offset - Vector3(rect.width / 2, rect.height / 2, 0) + ANCHOR_OFFSET;
}

Vector3 VectorUtility::AnchorOffsetToWorld(Vector3 offset) { return LocalToWorld(AnchorOffsetToLocal(offset)); }
Vector3 VectorUtility::WorldToAnchorOffset(Vector3 world) { return LocalToAnchorOffset(WorldToLocal(world)); }

// The camera reads pointer positions as they come.
Vector3 VectorUtility::PointerWorldPos(const Engine::PointerEventData& pointer) {
    return PointerWorldPos(Vector3(pointer.position.x, pointer.position.y, 0));
}

Vector3 VectorUtility::PointerWorldPos(Vector3 screen) { return Cam().ScreenToWorldPoint(screen); }

Vector3 VectorUtility::PointerWorldPos(const Engine::UiEventData& pointer) {
    // UI events count pixels from the bottom left, while the camera is given pointer positions
    // measured from the top left, so the viewport converts first.
    return PointerWorldPos(Vector3(Engine::Viewport::Current().ScreenToPointer(pointer.position)));
}

std::array<Vector3, 4> VectorUtility::GetWorldCorners(const Engine::RectTransform& transform) { return transform.GetWorldCorners(); }

std::array<Vector3, 4> VectorUtility::GetLocalCorners(const Engine::RectTransform& transform) {
    const Engine::Rect r = transform.GetRect();
    const Engine::Vector2 min = r.Min();
    const Engine::Vector2 max = r.Max();
    // This order must match GetWorldCorners, since GetRectPosition indexes either array in the
    // same way.
    return {Vector3(min.x, min.y, 0), Vector3(min.x, max.y, 0), Vector3(max.x, max.y, 0), Vector3(max.x, min.y, 0)};
}

Engine::Rect VectorUtility::GetWorldRect(const Engine::RectTransform& transform) {
    const auto corners = GetWorldCorners(transform);
    // The diagonal from bottom-left to top-right, which equals the width and height only while the
    // transform is not rotated.
    const Vector3 size = corners[2] - corners[0];
    return {corners[0].x, corners[0].y, size.x, size.y};
}

Vector3 VectorUtility::GetRectPosition(const Engine::RectTransform& transform, Point point, Engine::Space space) {
    std::array<Vector3, 4> c;
    Vector3 size;
    const Engine::Rect rect = transform.GetRect();
    if (space == Engine::Space::Self) {
        c = GetLocalCorners(transform);
        size = Vector3(rect.width, rect.height, 0);
    } else if (space == Engine::Space::World) {
        c = GetWorldCorners(transform);
        size = ScaleLocalToWorld(Vector3(rect.width, rect.height, 0));
    } else {
        throw Engine::Exception();
    }
    switch (point) {
    // The centre and the corners take their z from the corner array, while the edge midpoints are
    // put at z 0. For corners from (0, 0) to (10, 4), Right is (10, 4 - 2) = (10, 2).
    case Point::Center: return c[0] + size / 2;
    case Point::Top: return {c[1].x + size.x / 2, c[1].y, 0};
    case Point::Right: return {c[2].x, c[2].y - size.y / 2, 0};
    case Point::Left: return {c[1].x, c[1].y - size.y / 2, 0};
    case Point::Bottom: return {c[0].x + size.x / 2, c[0].y, 0};
    case Point::TopRight: return c[2];
    case Point::TopLeft: return c[1];
    case Point::BottomRight: return c[3];
    case Point::BottomLeft: return c[0];
    }
    throw Engine::Exception();
}

} // namespace Kestro::Skyrondel::Utility::Math
