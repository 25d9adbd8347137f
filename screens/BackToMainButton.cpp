/*
 * Turns game events into the pause button's interactable state and slides the button to match. The
 * handlers subscribed in Start only change that state or the skip flag; Update reads the state
 * back from the Engine::Button and moves toward INSIDE or OUTSIDE. While isAwake is set, the next
 * SetIsInteractable call is swallowed.
 */
#include "screens/BackToMainButton.h"

#include "core/extensions/Delegate.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/GameManager.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"

using Kestro::Skyrondel::UI::Popups::BackToMainButton;

ENGINE_REFLECT(BackToMainButton, "Kestro.Skyrondel.UI.Popups.BackToMainButton", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Popups {
namespace {

Engine::Ref<BackToMainButton>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<BackToMainButton>> instance;
    return *instance;
}

Engine::Vector3 MoveTowards(Engine::Vector3 from, Engine::Vector3 to, float maxStep) {
    const Engine::Vector3 way = to - from;
    const float length = way.Magnitude();
    // Landing on the target once the step reaches it prevents overshoot. INSIDE and OUTSIDE are
    // 1.3 apart, so at SPEED the whole slide takes about 0.2 seconds.
    if (length <= maxStep || length == 0) return to;
    return from + way * (maxStep / length);
}

} // namespace

BackToMainButton* BackToMainButton::Instance() { return Slot().Get(); }

bool BackToMainButton::IsInteractable() const {
    const auto* control = button.Get();
    return control && control->Interactable();
}

void BackToMainButton::SetIsInteractable(bool value) {
    // The dropped value may be true or false. After Start, a level start's true is spent here and
    // the button stays out; the next true, from a path click, takes effect.
    if (isAwake) {
        isAwake = false;
        return;
    }
    if (auto* control = button.Get()) control->SetInteractable(value);
}

void BackToMainButton::Awake() {
    Behaviour::Awake();
    Slot() = this;
    button = GetComponent<Engine::Button>();
}

void BackToMainButton::Start() {
    // The false must come before the flag is set, or it would be the call that gets dropped.
    SetIsInteractable(false);
    isAwake = true;
    auto in = [this] { SetIsInteractable(true); };
    auto out = [this] { SetIsInteractable(false); };
    auto skip = [this] { isAwake = true; };
    Listen(PlayerManagement::PlayerPathPredictionManager::OnClick, in);
    Listen(BackToMainDialog::OnStayInGame, in);
    Listen(GameOverScreen::OnSecondChance, in);
    Listen(GameManager::OnLevelStart, in);
    Listen(BackToMainDialog::OnReturnToMain, skip);
    // If a skip is already pending, the false spends it and the flag is set again, so one skip is
    // pending either way.
    Listen(GameManager::OnLevelmodeStart, [this] {
        SetIsInteractable(false);
        isAwake = true;
    });
    Listen(GameManager::OnGameOver, out);
    Listen(BackToMainDialog::OnAppear, out);
    GameManager::OnWin = GameManager::OnWin + Extensions::Delegate(ENGINE_BIND(this, BackToMainButton, GameManagerOnWin));
}

// The step-by-step win event is no plain event, so its listener goes by hand.
void BackToMainButton::OnDestroy() {
    GameManager::OnWin = GameManager::OnWin - Extensions::Delegate(ENGINE_BIND(this, BackToMainButton, GameManagerOnWin));
}

void BackToMainButton::Update() {
    Engine::Transform& transform = GetTransform();
    // A missing Button component counts as not interactable, which sends the object to OUTSIDE.
    const Engine::Vector3 target = IsInteractable() ? INSIDE : OUTSIDE;
    transform.SetPosition(MoveTowards(transform.Position(), target, SPEED * Engine::Time::DeltaTime()));
}

} // namespace Kestro::Skyrondel::UI::Popups
