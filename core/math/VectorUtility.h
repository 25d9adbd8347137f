#pragma once
// Conversions between the play field's canvas ("GameCanvas") and world space, pointer
// positions to world points, and named points of UI rectangles. The canvas and the main
// camera are looked up at first use and again whenever one has been destroyed (a scene
// reload); while either is missing or inactive every conversion that needs it throws
// InvalidOperationException naming it.
#include "core/math/Point.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Rect.h"
#include "engine/scene/Space.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>

namespace Engine {
class Camera;
struct UiEventData;
class RectTransform;
} // namespace Engine

namespace Kestro::Skyrondel::Utility::Math {

class VectorUtility {
public:
    VectorUtility() = delete;

    // The play field's origin, from the canvas's bottom-left corner.
    static constexpr Engine::Vector3 ANCHOR_OFFSET{20, 75, 0};
    static constexpr const char* CanvasName = "GameCanvas";

    static Engine::Vector3 LocalToWorld(Engine::Vector3 local);
    static Engine::Vector3 WorldToLocal(Engine::Vector3 world);
    // Rotation and scale, no translation.
    static Engine::Vector3 ScaleLocalToWorld(Engine::Vector3 vector);
    static Engine::Vector3 ScaleWorldToLocal(Engine::Vector3 vector);
    // Axis 0 x, 1 y, 2 z; another axis: IndexOutOfRangeException.
    static float ScaleLocalToWorld(float value, int scaleAxis);
    static float ScaleWorldToLocal(float value, int scaleAxis);

    static Engine::Vector3 LocalToAnchorOffset(Engine::Vector3 local);
    // The inverse of LocalToAnchorOffset only while the canvas's pivot is its centre.
    static Engine::Vector3 AnchorOffsetToLocal(Engine::Vector3 offset);
    static Engine::Vector3 AnchorOffsetToWorld(Engine::Vector3 offset);
    static Engine::Vector3 WorldToAnchorOffset(Engine::Vector3 world);

    // The event's position (canvas units from the top left) as a screen point at z 0: the
    // world point keeps the camera's z.
    static Engine::Vector3 PointerWorldPos(const Engine::PointerEventData& pointer);
    static Engine::Vector3 PointerWorldPos(Engine::Vector3 screen);
    // A UI pointer event's position (screen pixels from the bottom left) as a world point.
    static Engine::Vector3 PointerWorldPos(const Engine::UiEventData& pointer);

    // Bottom-left, top-left, top-right, bottom-right.
    static std::array<Engine::Vector3, 4> GetWorldCorners(const Engine::RectTransform& transform);
    static std::array<Engine::Vector3, 4> GetLocalCorners(const Engine::RectTransform& transform);
    static Engine::Rect GetWorldRect(const Engine::RectTransform& transform);
    // In world space the size is carried by the play field's canvas, not by the transform
    // itself. An unknown point or space: Engine::Exception without text.
    static Engine::Vector3 GetRectPosition(const Engine::RectTransform& transform, Point point, Engine::Space space);

    // The vector's direction at the given length; a zero vector stays zero.
    static Engine::Vector2 ScaleVectorToLength(Engine::Vector2 vector, float length) { return vector.Normalized() * length; }
    static Engine::Vector3 ScaleVectorToLength(Engine::Vector3 vector, float length) {
        const float magnitude = vector.Magnitude();
        return magnitude > 1e-5f ? vector / magnitude * length : Engine::Vector3::Zero();
    }
    static Engine::Vector4 ScaleVectorToLength(Engine::Vector4 vector, float length) { return vector.Normalized() * length; }

private:
    static Engine::RectTransform& Canvas();
    static Engine::Camera& Cam();
};

} // namespace Kestro::Skyrondel::Utility::Math
