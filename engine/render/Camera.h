#pragma once
// An orthographic camera: it looks down the z axis at its object's position and shows
// orthographicSize world units from its centre to the top edge of the screen. The main
// camera is the first active one whose object is tagged "MainCamera". Conversions go
// through the current viewport; the camera's rotation is not taken into account.
#include "engine/math/Vector3.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera : public Behaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float orthographicSize = 5;

    // Null when no active camera carries the tag.
    static Camera* Main();

    // Pointer positions (the portrait canvas's units, origin top left, y down, as `Input`
    // reports them; z the distance in front of the camera) to world units, and back.
    Vector3 ScreenToWorldPoint(Vector3 pointer) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    CameraView View() const;

    std::uint32_t WalkKinds() const override { return WalkKind::Camera; }
};

} // namespace Engine
