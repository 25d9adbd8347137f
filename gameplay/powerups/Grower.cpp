/*
 * Animates the ball's scale in coroutines that run on after the call that starts them. Gaining
 * runs ChangeSize from the ball's current x scale; removal runs ShrinkBack, which starts a
 * ChangeSize down to the skin scale together with a move to the floor height. Both coroutines
 * close movement gates and reopen them at their end, so each SetCanMove(false) needs its matching
 * true. A clone simply copies the holder's current scale.
 */
#include "gameplay/powerups/Grower.h"

#include "config/variables/ConfigMapping.h"
#include "engine/base/RecyclingPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/time/Time.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/tasks/Task.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPauseManager.h"
#include "gameplay/player/SplitPlayer.h"

#include <algorithm>

namespace Kestro::Skyrondel::Powerups {

using PlayerManagement::BasePlayer;
using PlayerManagement::Player;
using PlayerManagement::PlayerPauseManager;
using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

namespace {
constexpr float ShrinkTime = 0.5f;

float SkinScale() { return ConfigMapping::Instance()->SkinScaleMultiplier(); }
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
bool Won() { return GameManager::Instance() && GameManager::Instance()->HasWon(); }
} // namespace

void Grower::OnGain(BasePlayer& player) {
    if (!CanBeGained()) return;
    Powerup::OnGain(player);
    const float from = player.GetTransform().LocalScale().x;
    Utility::Tasks::Task::Start(ChangeSize(&player, from, from * scalar * SkinScale(), TRANSITION_TIME, AXIS_DELAY));
}

void Grower::SplitTo(PlayerManagement::SplitPlayer& clone) {
    Powerup::SplitTo(clone);
    if (auto* holder = UsingPlayer()) clone.GetTransform().SetLocalScale(holder->GetTransform().LocalScale());
}

void Grower::Remove() {
    Powerup::Remove();
    if (std::exchange(removed, true)) return; // a clone's list may end the shared powerup again
    if (auto* holder = UsingPlayer()) Utility::Tasks::Task::Start(ShrinkBack(holder));
}

Engine::Routine Grower::ShrinkBack(Engine::Ref<BasePlayer> ball) {
    Player::SetCanMove(false);
    const Player* main = Player::Instance();
    // The start size comes from the main ball even when the holder is a clone. Without a main ball
    // both ends are the skin scale, so the ball takes that scale at once.
    const float from = main ? main->GetTransform().LocalScale().x : SkinScale();
    Utility::Tasks::Task::Start(ChangeSize(ball, from, SkinScale(), ShrinkTime, AXIS_DELAY));
    if (ball) {
        const Engine::Vector3 at = ball->GetTransform().LocalPosition();
        auto settle = Engine::RecyclingPool::MakeShared<Utility::Animations::MovementAnimation>();
        settle->SetEndPoint({at.x, ball->GetFloorPos().y, at.z});
        settle->SetUseLocalSpace(true);
        settle->SetAnimationTime(ShrinkTime);
        Extensions::BehaviourAnimationExtension::RunAnimation(*ball, settle, &ball->GetTransform());
    }
    co_yield Engine::WaitForSeconds{ShrinkTime};
    Player::SetCanMove(true);
}

Engine::Routine Grower::ChangeSize(Engine::Ref<BasePlayer> ball, float startSize, float endSize, float time, float axisDelay) {
    Elements::Element::SetCanMove(false);
    Player::SetCanMove(false);
    float elapsed = 0;
    // Each axis moves for time less the delay, so time must exceed axisDelay. With 0.5 and 0.2
    // that is 0.3 s: the width is done at 0.3 s, while the height runs from 0.2 s to 0.5 s.
    const float scaleTime = time - axisDelay;
    Engine::Vector2 velocity;
    // Saved before the pause and before the loop zeroes it, so the ball can go on with the same
    // velocity afterwards.
    if (ball && ball->Rigidbody()) velocity = ball->Rigidbody()->Velocity();
    PlayerPauseManager::PauseAll();
    while (elapsed < time && !Won() && ball) {
        if (auto* body = ball->Rigidbody()) body->SetVelocity(Engine::Vector2::Zero());
        elapsed += Engine::Time::DeltaTime();
        const float width = Lerp(startSize, endSize, elapsed / scaleTime);
        // The fraction is negative until axisDelay has passed; the clamp in Lerp holds the height
        // at startSize till then.
        const float height = Lerp(startSize, endSize, (elapsed - axisDelay) / scaleTime);
        ball->GetTransform().SetLocalScale({width, height, 1});
        co_yield Engine::WaitForEndOfFrame{};
    }
    // Sets the exact end size, also when a win cut the loop short.
    if (ball) ball->GetTransform().SetLocalScale({endSize, endSize, endSize});
    if (startSize <= endSize) PlayerPauseManager::UnpauseAll();
    else PlayerPauseManager::SetIsPaused(false);
    if (ball)
        if (auto* body = ball->Rigidbody()) body->SetVelocity(velocity);
    Elements::Element::SetCanMove(true);
    Player::SetCanMove(true);
}

} // namespace Kestro::Skyrondel::Powerups
