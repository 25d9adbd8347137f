/*
 * Both directions work on one shared state. PauseAll copies each ball's velocity into the slot
 * with that ball's index and zeroes the body, and UnpauseAll writes the slots back by the same
 * index. The paused flag guards both, so a repeated call in either direction does nothing.
 */
#include "gameplay/player/PlayerPauseManager.h"

#include "engine/base/ResettableStatic.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/player/BasePlayer.h"

namespace Kestro::Skyrondel::PlayerManagement {

namespace {
struct PauseState {
    bool paused = false;
    std::vector<Engine::Vector3> velocities;
};
PauseState& State() {
    static Engine::ResettableStatic<PauseState> state;
    return *state;
}
} // namespace

bool PlayerPauseManager::IsPaused() { return State().paused; }
void PlayerPauseManager::SetIsPaused(bool value) { State().paused = value; }
const std::vector<Engine::Vector3>& PlayerPauseManager::Velocities() { return State().velocities; }

void PlayerPauseManager::PauseAll() {
    PauseState& state = State();
    if (state.paused) return;
    state.paused = true;
    const auto& balls = BasePlayer::PlayerInstances();
    // The list is only ever enlarged. If 5 balls were paused earlier and 3 are live now, it stays
    // at 5 entries and the resume loop stops at the third.
    if (state.velocities.size() < balls.size()) state.velocities.resize(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Engine::Rigidbody2D* body = balls[i] ? balls[i]->Rigidbody() : nullptr;
        if (!body) continue;
        // The speed has to be read before the body is zeroed below, or the slot would store a
        // standstill.
        const Engine::Vector2 velocity = body->Velocity();
        state.velocities[i] = {velocity.x, velocity.y, 0};
        body->SetVelocity(Engine::Vector2::Zero());
    }
}

void PlayerPauseManager::UnpauseAll() {
    PauseState& state = State();
    if (!state.paused) return;
    state.paused = false;
    const auto& balls = BasePlayer::PlayerInstances();
    for (std::size_t i = 0; i < balls.size() && i < state.velocities.size(); ++i) {
        Engine::Rigidbody2D* body = balls[i] ? balls[i]->Rigidbody() : nullptr;
        if (body) body->SetVelocity({state.velocities[i].x, state.velocities[i].y});
    }
}

} // namespace Kestro::Skyrondel::PlayerManagement
