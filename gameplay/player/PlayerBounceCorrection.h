#pragma once
// The game's own shot rules on top of the physics engine's bounces: each contact of the ball
// is counted; from the eleventh of a flight on the ball speeds up and the camera shakes, from
// the fifty-first its direction jitters, and after 400 without a destroyed element the ball
// is crushed. Nearly vertical and horizontal paths are nudged off their axis so no shot
// loops for ever, and floor contacts either bounce the ball up again or land it. It also
// gives the main ball its launch velocity along a predicted path.
#include "core/math/Range.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "gameplay/player/Path.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Rigidbody2D;
}

namespace Kestro::Skyrondel::Elements {
class Element;
}

namespace Kestro::Skyrondel::PlayerManagement {

class BasePlayer;

class PlayerBounceCorrection : public Engine::Behaviour {
public:
    static constexpr std::int32_t PRE_ACCELERATE_BOUNCES = 10;
    static constexpr std::int32_t PRE_RANDOMIZE_BOUNCES = 50;
    static constexpr std::int32_t PRE_CRUSH_BOUNCES = 400;

    // Launch: straight up at the launch speed, then along the path's first step when the
    // ball stands at its start.
    void Follow(Path path);
    // Turn-end action: a fresh count for the next shot.
    void Reset();
    // The next floor contact lands the ball.
    void DenyFloorBounces() { remainingFloorBounces = 0; }

    // The tracked speed, in world units per second.
    float Velocity() const { return velocity; }
    void SetVelocity(float value) { velocity = value; }
    // Launch and top speed without the movement multiplier.
    Utility::Math::Range VelocityRange() const { return {baseVelocity, maxVelocity}; }
    std::int32_t BounceCount() const { return bounceCount; }
    std::int32_t BouncesUntilCrush() const { return bouncesUntilCrush; }
    std::int32_t RemainingFloorBounces() const { return remainingFloorBounces; }

    // Turns the velocity towards the target by 0.5 to 2 degrees when it lies within 5 degrees
    // of the axis; false when it does not.
    bool CorrectDirection(Engine::Vector2 axis, Engine::Vector2 rotateTowards);
    // Nearly vertical paths turn towards the middle of the field, nearly horizontal ones down.
    void CorrectTrajectory();

    // Set in the scene.
    float baseVelocity = 0;
    float maxVelocity = 0;
    float bounceVelocityIncreaseFactor = 1;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void StepPath();
    void SpeedUp();
    void Shake();
    void Jitter();
    void FloorContact();
    void OnElementDestroyed(Elements::Element& element, BasePlayer& ball);
    void Unsubscribe();

    Engine::Ref<BasePlayer> player;
    Engine::Ref<Engine::Rigidbody2D> rigidbody;
    std::optional<Path> currentPath;
    std::int32_t remainingFloorBounces = 0;
    std::int32_t bounceCount = 0;
    std::int32_t bouncesUntilCrush = PRE_CRUSH_BOUNCES;
    float velocity = 0;
    bool subscribed = false;
};

} // namespace Kestro::Skyrondel::PlayerManagement
