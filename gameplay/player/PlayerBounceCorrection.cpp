/*
 * Rewrites the ball's physics velocity at its contacts. OnCollisionEnter2D is the hub: it counts
 * the contact, may raise the speed, shake the camera and jitter, then either crushes the ball or
 * corrects its direction and handles the floor. `velocity` is a tracked speed kept beside the
 * body's own; SpeedUp renews it before Shake and FloorContact read it. Follow starts a flight from
 * a predicted path, and Reset puts the counters back between turns. Awake has to run first, since
 * it fills the ball and body references.
 */
#include "gameplay/player/PlayerBounceCorrection.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Random.h"
#include "engine/math/VectorTurn.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/Floor.h"
#include "gameplay/TurnManager.h"
#include "gameplay/effects/Screenshake.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BasePlayer.h"

#include <cmath>

using Kestro::Skyrondel::PlayerManagement::PlayerBounceCorrection;

ENGINE_REFLECT(PlayerBounceCorrection, "Kestro.Skyrondel.PlayerManagement.PlayerBounceCorrection",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("baseVelocity", &PlayerBounceCorrection::baseVelocity)
        .Field("maxVelocity", &PlayerBounceCorrection::maxVelocity)
        .Field("bounceVelocityIncreaseFactor", &PlayerBounceCorrection::bounceVelocityIncreaseFactor);
}

namespace Kestro::Skyrondel::PlayerManagement {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

namespace {
// Compared with a squared distance, so the ball may stand about 0.32 units away, not 0.1.
constexpr float LAUNCH_SNAP_SQUARED = 0.1f; // how near the path's start the ball must stand
constexpr float SHAKE_SPREAD = 10;
constexpr float SHAKE_TIME = 0.2f;
constexpr float JITTER_DEGREES = 3;
constexpr float AXIS_TOLERANCE_DEGREES = 5;
constexpr float MIN_CORRECTION_DEGREES = 0.5f;
constexpr float MAX_CORRECTION_DEGREES = 2;
constexpr float TOP_SPEED_MARGIN = 0.1f;
constexpr float MIN_FLOOR_BOUNCE_SPEED = 1;

float Multiplier() { return ConfigMapping::Instance()->MovementMultiplier(); }
std::int32_t AllowedFloorBounces() { return ConfigMapping::Instance()->CollisionsWithGround(); }

// Lower bound first: the bounds may cross.
float ClampLowFirst(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}
} // namespace

void PlayerBounceCorrection::Awake() {
    Behaviour::Awake();
    player = GetGameObject()->GetComponent<BasePlayer>();
    rigidbody = GetGameObject()->GetComponent<Engine::Rigidbody2D>();
    currentPath.reset();
    bounceCount = 0;
    bouncesUntilCrush = PRE_CRUSH_BOUNCES;
    remainingFloorBounces = AllowedFloorBounces();
    // The event and the turn manager both hold a binding to this object, so both must be taken
    // back before it goes; `subscribed` records that this is due.
    Elements::Element::OnElementDestroyedByPlayer.Add(ENGINE_BIND(this, PlayerBounceCorrection, OnElementDestroyed));
    TurnManager::Register(ENGINE_BIND(this, PlayerBounceCorrection, Reset), TurnManager::Require::Landed);
    subscribed = true;
}

// Clones are destroyed at every merge: nothing may call into a ball that is gone.
void PlayerBounceCorrection::OnDestroy() {
    Unsubscribe();
    Behaviour::OnDestroy();
}

void PlayerBounceCorrection::Unsubscribe() {
    // The flag makes a second call, or a destroy without an Awake, do nothing. The bindings
    // removed here must match those added in Awake.
    if (!subscribed) return;
    subscribed = false;
    Elements::Element::OnElementDestroyedByPlayer.Remove(ENGINE_BIND(this, PlayerBounceCorrection, OnElementDestroyed));
    TurnManager::Unregister(ENGINE_BIND(this, PlayerBounceCorrection, Reset));
}

void PlayerBounceCorrection::Reset() {
    currentPath.reset();
    bounceCount = 0;
    bouncesUntilCrush = PRE_CRUSH_BOUNCES;
    remainingFloorBounces = AllowedFloorBounces();
}

void PlayerBounceCorrection::OnElementDestroyed(Elements::Element&, BasePlayer& ball) {
    // The event also reports other balls, which are filtered out here. Just the crush countdown
    // starts again; `bounceCount` runs on, so speed-up and jitter stay in force.
    if (&ball == player.Get()) bouncesUntilCrush = PRE_CRUSH_BOUNCES;
}

void PlayerBounceCorrection::Follow(Path path) {
    currentPath = std::move(path);
    remainingFloorBounces = AllowedFloorBounces();
    // The upward velocity must be set before StepPath, which takes its speed from the body and
    // changes the direction alone. It is also the course that remains when the path is empty or
    // starts too far away.
    velocity = baseVelocity * Multiplier();
    if (auto* body = rigidbody.Get()) body->SetVelocity({0, velocity});
    StepPath();
}

void PlayerBounceCorrection::StepPath() {
    if (!currentPath) return;
    Path& path = *currentPath;
    if (path.MoveNext()) {
        const Bounce& start = path.Current();
        Engine::Transform& transform = GetTransform();
        const Engine::Vector3 position = transform.Position();
        const Engine::Vector2 offset{start.Centroid.x - position.x, start.Centroid.y - position.y};
        // With the ball at (0, 0) and a path starting at (0.2, 0.2) the squared offset is 0.08, so
        // the ball is moved onto the start and sent along its exit direction. A start at (0.3,
        // 0.3) gives 0.18 and the ball keeps its course.
        if (offset.SqrMagnitude() <= LAUNCH_SNAP_SQUARED) {
            transform.SetPosition({position.x + offset.x, position.y + offset.y, position.z});
            if (auto* body = rigidbody.Get()) {
                velocity = body->Velocity().Magnitude();
                body->SetVelocity(start.BounceExitDirection * velocity);
            }
            currentPath.reset();
            return;
        }
    }
    path.Dispose();
    currentPath.reset();
}

void PlayerBounceCorrection::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (currentPath) {
        StepPath();
        return;
    }
    ++bounceCount;
    --bouncesUntilCrush;
    // Strictly greater: contact 10 passes unchanged and contact 11 speeds up. SpeedUp comes first
    // because Shake uses the new speed, and Jitter then turns the faster velocity.
    if (bounceCount > PRE_ACCELERATE_BOUNCES) {
        SpeedUp();
        Shake();
        if (bounceCount > PRE_RANDOMIZE_BOUNCES) Jitter();
    }
    if (bouncesUntilCrush <= 0) {
        // Both counters start again, so a ball that plays on after a crush has ten contacts at
        // unchanged speed before it accelerates anew.
        bounceCount = 0;
        bouncesUntilCrush = PRE_CRUSH_BOUNCES;
        // The crush takes the ball off this contact: no correction, and no landing it
        // would repeat after the pop-in.
        if (auto* ball = player.Get()) ball->OnCrush();
        return;
    }
    CorrectTrajectory();
    Engine::GameObject* other = collision.GetGameObject();
    if (other && other->GetComponent<Floor>()) FloorContact();
}

void PlayerBounceCorrection::SpeedUp() {
    auto* body = rigidbody.Get();
    if (!body) return;
    const Engine::Vector2 present = body->Velocity();
    const float oldSpeed = present.Magnitude();
    const float m = Multiplier();
    // With base 10, top 20, factor 1.1 and multiplier 1, a speed of 19 grows to 20.9 and is cut to
    // 20, while a ball slowed to 5 is lifted straight to 10.
    const float newSpeed =
        ClampLowFirst(oldSpeed * bounceVelocityIncreaseFactor * m, baseVelocity * m, maxVelocity * m);
    velocity = newSpeed;
    const float topSpeed = maxVelocity - TOP_SPEED_MARGIN;
    // Counts the crossing, not the state: in that example 19 lies below 19.9 and 20 does not, so
    // the counter rises by one; the next contact starts at 20 and adds nothing.
    if (oldSpeed < topSpeed && newSpeed >= topSpeed) {
        auto& config = *ConfigMapping::Instance();
        config.SetReachedMaxSpeed(WrappingAdd(config.ReachedMaxSpeed(), 1));
    }
    body->SetVelocity(present.Normalized() * newSpeed);
}

void PlayerBounceCorrection::Shake() {
    // A missing body gives a zero velocity here, so the shake can still be started.
    const Engine::Vector2 present = rigidbody ? rigidbody->Velocity() : Engine::Vector2::Zero();
    Effects::Screenshake::StartNew(present, SHAKE_SPREAD, VelocityRange().InverseLerp(velocity), SHAKE_TIME, *this);
}

void PlayerBounceCorrection::Jitter() {
    if (auto* body = rigidbody.Get())
        body->SetVelocity(Engine::Turned(body->Velocity(), Engine::Random::Range(-JITTER_DEGREES, JITTER_DEGREES)));
}

bool PlayerBounceCorrection::CorrectDirection(Engine::Vector2 axis, Engine::Vector2 rotateTowards) {
    auto* body = rigidbody.Get();
    if (!body) return false;
    const Engine::Vector2 present = body->Velocity();
    if (std::abs(Engine::Vector2::SignedAngle(present, axis)) > AXIS_TOLERANCE_DEGREES) return false;
    const float limit = Engine::Random::Range(MIN_CORRECTION_DEGREES, MAX_CORRECTION_DEGREES);
    // The angle to the target is mostly far larger than the limit, so the clamp keeps its sign and
    // cuts its size: 87 degrees with a limit of 1.2 becomes a turn of 1.2, and -87 becomes -1.2.
    const float turn = ClampLowFirst(Engine::Vector2::SignedAngle(present, rotateTowards), -limit, limit);
    body->SetVelocity(Engine::Turned(present, turn));
    return true;
}

void PlayerBounceCorrection::CorrectTrajectory() {
    const Engine::Vector2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    const Engine::Vector2 sideways = GetTransform().Position().x > 0 ? left : right;
    // The first axis that matches ends the search, so a contact gets at most one nudge. The
    // sideways target points towards x = 0; a ball exactly there is turned to the right.
    if (CorrectDirection(up, sideways)) return;
    if (CorrectDirection(down, sideways)) return;
    if (CorrectDirection(left, down)) return;
    CorrectDirection(right, down);
}

void PlayerBounceCorrection::FloorContact() {
    auto* ball = player.Get();
    auto* body = rigidbody.Get();
    if (!ball || !body) return;
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 rest = ball->GetFloorPos();
    // Height and depth come from the rest position while x stays, so the ball bounces or lands
    // where it touched down.
    transform.SetLocalPosition({transform.LocalPosition().x, rest.y, rest.z});
    if (remainingFloorBounces >= 1) {
        --remainingFloorBounces;
        // The sideways speed is kept and the upward part completes the tracked speed: tracked 10
        // and sideways 6 give sqrt(100 - 36) = 8. Comparing first keeps the root's argument from
        // going negative.
        const float vx = body->Velocity().x;
        // At or above the tracked speed sideways no upward part is left: the least one.
        const float up = std::abs(vx) >= velocity
                             ? MIN_FLOOR_BOUNCE_SPEED
                             : std::max(MIN_FLOOR_BOUNCE_SPEED, std::sqrt(velocity * velocity - vx * vx));
        body->SetVelocity({vx, up});
        return;
    }
    // Body and tracked speed are both cleared before the ball is told, so OnFloorCollision finds
    // it already stopped.
    body->SetVelocity(Engine::Vector2::Zero());
    velocity = 0;
    ball->OnFloorCollision();
}

} // namespace Kestro::Skyrondel::PlayerManagement
