/*
 * Collects the particle systems below its object once and plays or stops them together, on direct
 * calls and on screen events. Awake gathers the references and subscribes, so systems added to the
 * object later are not controlled. TryStartEffects depends on the ball's state while StopEffects
 * does not, so a request to start may have no effect.
 */
#include "gameplay/effects/PlayerEffectManager.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/BasePlayer.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"

using Kestro::Skyrondel::PlayerManagement::TrailEffects::PlayerEffectManager;

ENGINE_REFLECT(PlayerEffectManager, "Kestro.Skyrondel.PlayerManagement.TrailEffects.PlayerEffectManager",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

using UI::Popups::BackToMainDialog;
using UI::Popups::GameOverScreen;

namespace {
// Wraps raw pointers in Refs, because the lists outlive the search and their entries are checked
// again at each use.
template <class T>
std::vector<Engine::Ref<T>> RefsOf(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}
} // namespace

void PlayerEffectManager::Awake() {
    Behaviour::Awake();
    player = GetComponentInParent<BasePlayer>();
    trails = RefsOf(GetComponentsInChildren<Engine::TrailRenderer>(true));
    systems = RefsOf(GetComponentsInChildren<Engine::ParticleSystem>(true));
    // Opening the dialog stops the effects, and staying in the game starts them again unless the
    // ball is grounded. A second chance only stops them; another call has to start them
    // afterwards.
    Listen(BackToMainDialog::OnAppear, ENGINE_BIND(this, PlayerEffectManager, StopEffects));
    Listen(BackToMainDialog::OnStayInGame, ENGINE_BIND(this, PlayerEffectManager, TryStartEffects));
    Listen(GameOverScreen::OnSecondChance, ENGINE_BIND(this, PlayerEffectManager, StopEffects));
}

void PlayerEffectManager::TryStartEffects() {
    const BasePlayer* ball = player.Get();
    // A grounded ball merely prevents a start; systems already running are not stopped here. With
    // no ball found above this object, the systems do play.
    if (ball && ball->IsGrounded()) return;
    for (const auto& system : systems)
        if (auto* live = system.Get()) live->Play(true);
}

void PlayerEffectManager::StopEffects() {
    if (IsDestroyed()) return;
    for (const auto& system : systems)
        if (auto* live = system.Get()) live->Stop(true);
}

// Passing true is a request that a grounded ball turns down; passing false stops the systems
// whatever the ball is doing.
void PlayerEffectManager::SetEffectsActive(bool active) {
    if (active) TryStartEffects();
    else StopEffects();
}

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
