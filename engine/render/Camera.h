#pragma once
// An orthographic camera: it looks down the z axis at its object's position and shows
// orthographicSize world units from its centre to the top edge of the screen. The main
// camera is the first active one whose object is tagged "MainCamera".
#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera : public Behaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float orthographicSize = 5;

    // Null when no active camera carries the tag.
    static Camera* Main();
};

} // namespace Engine
