/*
 * Plays the flight as a timed sequence on the ball: turn, wait, fly and grow together, wait, then
 * pulse the win screen up and back. The ball's own animations are started without waiting for
 * them, so the fixed waits set the pace. After each wait the ball is tested and the screen fetched
 * again, since either can vanish in between. Without a ball the routine ends; without a screen the
 * ball still grows, but neither the flight nor the pulse happens.
 */
#include "gameplay/player/WinFlyOut.h"

#include "engine/base/RecyclingPool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "framework/animations/FaceTowardsAnimation.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/animations/ScalingAnimation.h"
#include "gameplay/effects/PlayerEffectManager.h"
#include "gameplay/player/BallTweens.h"
#include "gameplay/player/BasePlayer.h"
#include "screens/WinScreen.h"

namespace Kestro::Skyrondel::PlayerManagement {

namespace {
constexpr float FACE_SPEED = 270; // degrees per second
constexpr float FACE_TIME = 1;
// Shorter than the turning time of 1 second, yet 270 degrees a second covers 202.5 degrees by
// then, more than the half turn that is the most a ball needs.
constexpr float FLY_DELAY = 0.75f;
constexpr float FLY_SPEED_FACTOR = 1.5f;
constexpr float FLY_TIME = 0.75f;
constexpr float FLY_GROW_TIME = 0.5f;
constexpr float FLY_SCALE = 3;
constexpr float FLY_WAIT = 0.55f;
constexpr float SCREEN_PULSE_SCALE = 1.2f;
constexpr float SCREEN_PULSE_TIME = 0.1f;
} // namespace

Engine::Routine WinFlyOut(Engine::Ref<BasePlayer> self) {
    namespace Animations = Utility::Animations;
    using UI::Popups::WinScreen;
    auto* screen = WinScreen::Instance();
    // A static body is no longer moved by the physics, so from here on only the animations move
    // the ball.
    if (auto* body = self->Rigidbody()) body->SetBodyType(Engine::RigidbodyType2D::Static);
    if (auto* collider = self->Collider()) collider->SetEnabled(false);
    if (auto* effects = self->EffectManager()) effects->StopEffects();
    if (screen) {
        auto face = Engine::RecyclingPool::MakeShared<Animations::FaceTowardsAnimation>();
        face->SetTargetTransform(&screen->GetTransform());
        face->SetRotationSpeed(FACE_SPEED);
        face->SetAnimationTime(FACE_TIME);
        PlayWithHost(*self, face, self->GetTransform());
    }
    co_yield Engine::WaitForSeconds{FLY_DELAY};
    if (!self) co_return;
    screen = WinScreen::Instance();
    if (screen) {
        const Engine::Vector3 from = self->GetTransform().Position();
        const Engine::Vector3 to = screen->GetTransform().Position();
        const float distance = Engine::Vector2(to.x - from.x, to.y - from.y).Magnitude();
        auto fly = Engine::RecyclingPool::MakeShared<Animations::MovementAnimation>();
        // The offset lies along the ball's own y axis, which is why the turn has to come first. At
        // 1.5 times the distance it aims beyond the screen: from 4 units away the offset is 6.
        fly->SetOffset({0, FLY_SPEED_FACTOR * distance, 0});
        fly->SetUseLocalSpace(true);
        fly->SetAnimationTime(FLY_TIME);
        PlayWithHost(*self, fly, self->GetTransform());
    }
    PlayWithHost(*self, ScaleTween({FLY_SCALE, FLY_SCALE, FLY_SCALE}, FLY_GROW_TIME, EasingTypes::Linear, Easing::None),
                 self->GetTransform());
    // Shorter than the flight's 0.75 seconds, so the pulse begins while the ball is still moving.
    // At an even speed the ball covers the actual distance, two thirds of the offset, after 0.5
    // seconds.
    co_yield Engine::WaitForSeconds{FLY_WAIT};
    if (!self || !(screen = WinScreen::Instance())) co_return;
    // Awaited, unlike the ball's animations, so that the shrinking back to 1 starts only when the
    // growth to 1.2 is complete.
    co_yield self->StartRoutine(ScaleTween({SCREEN_PULSE_SCALE, SCREEN_PULSE_SCALE, SCREEN_PULSE_SCALE}, SCREEN_PULSE_TIME,
                                           EasingTypes::Cubic, Easing::In)
                                    ->Animate(&screen->GetTransform()));
    if (!self || !(screen = WinScreen::Instance())) co_return;
    co_yield self->StartRoutine(ScaleTween({1, 1, 1}, SCREEN_PULSE_TIME, EasingTypes::Cubic, Easing::Out)->Animate(&screen->GetTransform()));
}

} // namespace Kestro::Skyrondel::PlayerManagement
