#pragma once
// The camera jolt felt at a ball's bounces: the main camera drifts against the ball's
// direction for the first half of the time, with a random wobble, and walks the same moves
// back in the second half, so it ends exactly where it started. A shake is a routine of its
// own, stepped at the end of every frame by the component that hosts it; overlapping shakes
// add up and each undoes only its own moves. A shake cut short (its host stopped or gone)
// puts back what it moved, so the field never stays off-centre.
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/routines/IRoutine.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Behaviour;
class Camera;
} // namespace Engine

namespace Kestro::Skyrondel::Effects {

class Screenshake : public Engine::IRoutine {
public:
    struct Request {
        Engine::Vector2 direction;
        float spread = 0;   // degrees
        float severity = 0; // units per second
        float time = 0;     // seconds
    };

    Screenshake(Engine::Vector2 direction, float spread, float severity, float time);
    ~Screenshake() override;
    Screenshake(const Screenshake&) = delete;
    Screenshake& operator=(const Screenshake&) = delete;

    // A jolt away from the direction, started on the host (its first step runs now).
    static std::shared_ptr<Screenshake> StartNew(Engine::Vector2 direction, float spread, float severity, float time,
                                                 Engine::Behaviour& host);
    // Raised by every StartNew, so callers' tests can see which shakes they asked for.
    static Engine::Event<const Request&> OnRequested;

    bool MoveNext() override;
    const Engine::YieldValue& Current() const override { return current; }
    // Undoes every move not undone yet and starts over.
    void Reset() override;

    const std::vector<Engine::Vector2>& Moves() const { return moves; }

private:
    static void MoveCamera(Engine::Vector2 offset);
    void UndoRemaining();

    Engine::Vector2 preferedDirection;
    float spread;
    float severity;
    float time;
    float runtime = 0;
    std::vector<Engine::Vector2> moves;
    std::optional<std::size_t> revertmoves; // next move the return half undoes
    Engine::YieldValue current;
};

} // namespace Kestro::Skyrondel::Effects
