#pragma once
// Wraps its object's position around a box each frame: a coordinate below min - tolerance
// jumps to max - tolerance, one above max + tolerance to min + tolerance. World or local
// position as useWorldSpace says. Fields are set in the scene description. DrawDebug shows
// the box as a magenta frame of debug lines for one frame.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::Utility::Basics {

class Looper : public Engine::Behaviour {
public:
    void Update() override;
    void DrawDebug() const;

    bool drawDebugInfo = false;
    bool useWorldSpace = false;
    Engine::Vector3 max;
    Engine::Vector3 min;
    Engine::Vector3 tolerance{0.2f, 0.2f, 0.2f};
};

} // namespace Kestro::Skyrondel::Utility::Basics
