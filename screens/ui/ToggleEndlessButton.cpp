/*
 * Runs endless mode from one button. Update sets each frame whether the button can be pressed,
 * from the resting flag and Ready. ToggleEndless checks both again, gives up or starts endless
 * mode, and then starts Rest, which holds the flag for the lock time.
 */
#include "screens/ui/ToggleEndlessButton.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "screens/GameOverScreen.h"

using Kestro::Skyrondel::UI::ToggleEndlessButton;

ENGINE_REFLECT(ToggleEndlessButton, "Kestro.Skyrondel.UI.ToggleEndlessButton", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Method("ToggleEndless", &ToggleEndlessButton::ToggleEndless);
}

namespace Kestro::Skyrondel::UI {

namespace {
bool GameOverScreenShown() {
    auto* screen = Popups::GameOverScreen::Instance();
    // A screen that exists but is inactive in the hierarchy does not count as shown.
    return screen && screen->GetGameObject()->ActiveInHierarchy();
}
} // namespace

void ToggleEndlessButton::Awake() { button = GetComponent<Engine::Button>(); }

void ToggleEndlessButton::Update() {
    if (button) button->SetInteractable(!resting && Ready());
}

// A give-up under the game-over screen would be the screen's own give-up a second time;
// during a level change or on a won level the game refuses the endless start anyway.
bool ToggleEndlessButton::Ready() {
    auto* manager = GameManager::Instance();
    if (!manager || GameOverScreenShown()) return false;
    return manager->IsEndlessMode() || manager->CanStartEndless();
}

void ToggleEndlessButton::ToggleEndless() {
    auto* manager = GameManager::Instance();
    // Checked again because the state may have changed since the last Update, and a caller may
    // reach this method without the button.
    if (!manager || resting || !Ready()) return;
    float rest = StartLockSeconds;
    if (manager->IsEndlessMode()) {
        Popups::GameOverScreen::SendGiveUp();
        rest = GiveUpLockSeconds;
    } else {
        manager->StartEndless();
    }
    StartRoutine(Rest(this, rest));
}

Engine::Routine ToggleEndlessButton::Rest(Engine::Ref<ToggleEndlessButton> self, float seconds) {
    if (!self) co_return;
    self->resting = true;
    // Called by hand so that the button follows the flag at once, not at the next frame.
    self->Update();
    co_yield Engine::WaitForSeconds{seconds};
    // The component may have gone during the wait, so the reference is tested again before use.
    if (!self) co_return;
    self->resting = false;
    self->Update();
}

} // namespace Kestro::Skyrondel::UI
