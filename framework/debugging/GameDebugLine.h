#pragma once
// A line drawn in the running game for a while: a hidden object with a line renderer that
// destroys itself after its display time (scaled game time; 0 or less: at the end of the
// frame). DrawLine with a time makes one; the other DrawRay and DrawLine forms draw nothing.
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::Utility::Debugging {

class GameDebugLine : public Engine::Behaviour {
public:
    static void DrawRay(Engine::Vector3 from, Engine::Vector3 direction);
    static void DrawRay(Engine::Vector3 from, Engine::Vector3 direction, Engine::Color color);
    static void DrawRay(Engine::Vector3 from, Engine::Vector3 direction, Engine::Color color, float time);
    static void DrawLine(Engine::Vector3 from, Engine::Vector3 to);
    static void DrawLine(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color);
    // A new object "DebugLine <from> - <to>", hidden, kept across scene loads until its time is up.
    static GameDebugLine* DrawLine(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color, float time);

    // Adds the line renderer (width 0.1, the colour opaque) and starts the removal.
    void Init(Engine::Vector3 from, Engine::Vector3 to, float time, Engine::Color color);
};

} // namespace Kestro::Skyrondel::Utility::Debugging
