#include "screens/ui/ToggleEndlessButton.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "gameplay/GameManager.h"
#include "screens/GameOverScreen.h"

using Kestro::Skyrondel::UI::ToggleEndlessButton;

ENGINE_REFLECT(ToggleEndlessButton, "Kestro.Skyrondel.UI.ToggleEndlessButton", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Method("ToggleEndless", &ToggleEndlessButton::ToggleEndless);
}

namespace Kestro::Skyrondel::UI {

void ToggleEndlessButton::Awake() { button = GetComponent<Engine::Button>(); }

void ToggleEndlessButton::ToggleEndless() {
    auto* manager = GameManager::Instance();
    if (!manager) return;
    float rest = StartLockSeconds;
    if (manager->IsEndlessMode()) {
        Popups::GameOverScreen::SendGiveUp();
        rest = GiveUpLockSeconds;
    } else {
        manager->StartEndless();
    }
    StartRoutine(Lock(button, rest));
}

Engine::Routine ToggleEndlessButton::Lock(Engine::Ref<Engine::Button> button, float seconds) {
    if (!button) co_return;
    button->SetInteractable(false);
    co_yield Engine::WaitForSeconds{seconds};
    if (button) button->SetInteractable(true);
}

} // namespace Kestro::Skyrondel::UI
