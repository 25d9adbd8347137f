#pragma once
// The scene's physics settings: the world's gravity, applied when the scene is built.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class PhysicsSettings2D : public Behaviour {
public:
    Vector2 gravity{0, -9.81f};

protected:
    void Awake() override;
};

} // namespace Engine
