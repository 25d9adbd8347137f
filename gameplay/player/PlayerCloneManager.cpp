/*
 * Spawns copies of a template at the ball's launch point and lets them go one at a time from a
 * routine. StartSpawn runs on the launch event and keeps the routine's handle, through which
 * AbortSpawn can stop it. The `waiting` list is shared between the routine, which empties each
 * slot as it releases a clone, and OnGameOver, which destroys whatever is still in it.
 */
#include "gameplay/player/PlayerCloneManager.h"

#include "config/variables/ConfigMapping.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/yieldinstructions/WaitForSecondsPauseable.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPauseManager.h"
#include "gameplay/player/SplitPlayer.h"

using Kestro::Skyrondel::PlayerManagement::PlayerCloneManager;

ENGINE_REFLECT(PlayerCloneManager, "Kestro.Skyrondel.PlayerManagement.PlayerCloneManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("splitPlayerTemplate", &PlayerCloneManager::splitPlayerTemplate)
        .Field("cloneDelay", &PlayerCloneManager::cloneDelay);
}

namespace Kestro::Skyrondel::PlayerManagement {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

void PlayerCloneManager::Awake() {
    Behaviour::Awake();
    player = GetGameObject()->GetComponent<Player>();
    Player::OnPlayerLaunched.Add(ENGINE_BIND(this, PlayerCloneManager, StartSpawn));
    TurnManager::Register(ENGINE_BIND(this, PlayerCloneManager, AbortSpawn), TurnManager::Require::Landed);
    // OnWin is a combined delegate that is reassigned, unlike the other events; OnDestroy has to
    // subtract an equal binding to take this one out.
    GameManager::OnWin = GameManager::OnWin + Extensions::Delegate(ENGINE_BIND(this, PlayerCloneManager, AbortSpawn));
    GameManager::OnGameOver.Add(ENGINE_BIND(this, PlayerCloneManager, OnGameOver));
    subscribed = true;
}

void PlayerCloneManager::OnDestroy() {
    if (subscribed) {
        subscribed = false;
        Player::OnPlayerLaunched.Remove(ENGINE_BIND(this, PlayerCloneManager, StartSpawn));
        TurnManager::Unregister(ENGINE_BIND(this, PlayerCloneManager, AbortSpawn));
        GameManager::OnWin = GameManager::OnWin - Extensions::Delegate(ENGINE_BIND(this, PlayerCloneManager, AbortSpawn));
        GameManager::OnGameOver.Remove(ENGINE_BIND(this, PlayerCloneManager, OnGameOver));
    }
    Behaviour::OnDestroy();
}

void PlayerCloneManager::StartSpawn() { spawnRoutine = StartRoutine(SpawnRoutine(this)); }

void PlayerCloneManager::AbortSpawn() {
    // A handle that is empty or already finished skips the stop, so this may be called at any
    // time, also when no launch has happened.
    if (spawnRoutine.IsRunning()) StopRoutine(spawnRoutine);
    spawnRoutine = {};
}

void PlayerCloneManager::OnGameOver() {
    // The routine must stop before the list is cleared: it indexes `waiting` right after each
    // wait, and would otherwise resume with an index past the end.
    AbortSpawn();
    for (const auto& clone : waiting)
        if (clone) Engine::Object::Destroy(clone->GetGameObject());
    waiting.clear();
}

Engine::Routine PlayerCloneManager::SpawnRoutine(Engine::Ref<PlayerCloneManager> self) {
    const std::int32_t count = ConfigMapping::Instance()->NumberOfClones();
    Player* ball = self->player.Get();
    if (count <= 0 || !ball || !self->splitPlayerTemplate) co_return;
    // Velocity, position and powerups are copied before the first wait, because the ball flies on
    // and may change while the clones are still held back.
    const Engine::Vector2 velocity = ball->Rigidbody() ? ball->Rigidbody()->Velocity() : Engine::Vector2::Zero();
    const Engine::Vector3 position = ball->GetTransform().Position();
    Engine::Transform* parent = ball->GetTransform().Parent();
    const Powerups::PowerupManager::List powerups(ball->PowerupManager().begin(), ball->PowerupManager().end());

    self->waiting.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(*self->splitPlayerTemplate, parent);
        copy->GetTransform().SetPosition({position.x, position.y, 0});
        copy->GetTransform().SetRotation(Engine::Quaternion::Identity());
        self->waiting.emplace_back(copy->GetComponent<SplitPlayer>());
    }
    for (std::size_t i = 0; i < self->waiting.size(); ++i) {
        // The wait also precedes the first release: with a delay of 0.1 and three clones they
        // leave at about 0.1, 0.2 and 0.3 seconds, plus any paused time.
        co_yield Utility::YieldInstructions::WaitForSecondsPauseable(self->cloneDelay, &PlayerPauseManager::IsPaused);
        // The manager may have been destroyed during the wait, so the reference is tested before
        // its members are touched again.
        if (!self) co_return;
        SplitPlayer* clone = self->waiting[i].Get();
        // Emptying the slot takes the clone out of OnGameOver's reach, so that a clone in flight
        // is not destroyed with the waiting ones. A clone that vanished in the meantime is
        // skipped, though its delay has passed.
        self->waiting[i].Reset();
        if (!clone) continue;
        clone->SetIsExpired(true);
        clone->CopyPowerups(powerups);
        clone->Release(velocity);
    }
    self->waiting.clear();
}

} // namespace Kestro::Skyrondel::PlayerManagement
