/*
 * Registers the camera type for reflection, finds the main camera and converts points between
 * pointer and world units. Both conversions pass through the viewport's screen units and use the
 * view built from the camera's current position and size.
 */
#include "engine/render/Camera.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"

ENGINE_REFLECT(Engine::Camera, "Engine.Camera", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>().Field("orthographicSize", &Engine::Camera::orthographicSize);
}

namespace Engine {

Camera* Camera::Main() {
    // Searches the scene's cameras on each call, so a change of tag or active state shows at once.
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->IsActiveAndEnabled() && camera->GetGameObject()->CompareTag(MainCameraTag)) return camera;
    return nullptr;
}

} // namespace Engine

namespace Engine {

CameraView Camera::View() const { return {GetTransform().Position(), orthographicSize}; }

Vector3 Camera::ScreenToWorldPoint(Vector3 pointer) const {
    const Viewport& viewport = Viewport::Current();
    const Vector2 screen = viewport.PointerToScreen(Vector2(pointer));
    return viewport.ScreenToWorld({screen.x, screen.y, pointer.z}, View());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Viewport& viewport = Viewport::Current();
    const Vector3 screen = viewport.WorldToScreen(world, View());
    // The 2D step drops the depth, so z is taken from the screen point afterwards.
    const Vector2 pointer = viewport.ScreenToPointer(Vector2(screen));
    return {pointer.x, pointer.y, screen.z};
}

} // namespace Engine
