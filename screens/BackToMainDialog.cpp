/*
 * Runs the pause dialog by switching its object on, scaling it and stopping game time. Appear sets
 * open and either Close or BackToMain clears it, so a second press during the shrink does nothing.
 * The scaling is a routine, and the end of a shrink switches the object off.
 */
#include "screens/BackToMainDialog.h"

#include "engine/base/RecyclingPool.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/animations/ScalingAnimation.h"
#include "gameplay/GameManager.h"

using Kestro::Skyrondel::UI::Popups::BackToMainDialog;

ENGINE_REFLECT(BackToMainDialog, "Kestro.Skyrondel.UI.Popups.BackToMainDialog", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Method("Appear", &BackToMainDialog::Appear)
        .Method("Close", &BackToMainDialog::Close)
        .Method("BackToMain", &BackToMainDialog::BackToMain);
}

namespace Kestro::Skyrondel::UI::Popups {

Engine::Event<> BackToMainDialog::OnAppear;
Engine::Event<> BackToMainDialog::OnStayInGame;
Engine::Event<> BackToMainDialog::OnReturnToMain;

namespace {
// The events are static and outlive any one dialog, so the reset has to drop their listeners.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    BackToMainDialog::OnAppear.Clear();
    BackToMainDialog::OnStayInGame.Clear();
    BackToMainDialog::OnReturnToMain.Clear();
});
} // namespace

void BackToMainDialog::Awake() {
    Popup::Awake();
    GetTransform().SetLocalScale({1, 1, 1});
    GetGameObject()->SetActive(false);
}

void BackToMainDialog::Appear() {
    // The object must be active before ScaleTo, which starts no routine on an inactive one.
    // Resetting the scale makes a reopened dialog grow from 0.01 again.
    GetGameObject()->SetActive(true);
    GetTransform().SetLocalScale({HiddenScale, HiddenScale, HiddenScale});
    open = true;
    ScaleTo(1, false);
    OnAppear.Raise();
    Engine::Time::SetTimeScale(0);
}

void BackToMainDialog::Close() {
    if (!open) return;
    // Cleared before the event is raised, so a listener that calls back into Close or BackToMain
    // returns at once.
    open = false;
    OnStayInGame.Raise();
    Engine::Time::SetTimeScale(1);
    ScaleTo(HiddenScale, true);
}

void BackToMainDialog::BackToMain() {
    if (!open) return;
    open = false;
    // BackToMainButton sets its skip flag on this event, so it has to come before ChangeLevel for
    // the flag to cover the level events that follow.
    OnReturnToMain.Raise();
    if (auto* manager = GameManager::Instance()) manager->ChangeLevel();
    Engine::Time::SetTimeScale(1);
    ScaleTo(HiddenScale, true);
}

// One scaling at a time: a new one stops the one before, so a close cannot hide a dialog
// that was opened again meanwhile.
void BackToMainDialog::ScaleTo(float scale, bool hideAtEnd) {
    StopRoutine(scaling);
    if (GetGameObject()->ActiveInHierarchy()) scaling = StartRoutine(Scaling(this, scale, hideAtEnd));
}

Engine::Routine BackToMainDialog::Scaling(Engine::Ref<BackToMainDialog> self, float scale, bool hideAtEnd) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetAnimationTime(ScaleSeconds);
    tween->SetEasing(::Easing::In);
    tween->SetEasingType(::EasingTypes::Quadratic);
    tween->SetTargetScale({scale, scale, scale});
    co_yield tween->Animate(&self->GetTransform());
    // The Ref is tested again after the wait, because the dialog may be destroyed while the tween
    // runs.
    if (self && hideAtEnd) self->GetGameObject()->SetActive(false);
}

} // namespace Kestro::Skyrondel::UI::Popups
