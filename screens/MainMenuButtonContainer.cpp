/*
 * Slides the menu's button row out of view and back. Awake records the resting position, MoveAway
 * slides the row down and then deactivates it, and Restore reverses both steps using the recorded
 * position.
 */
#include "screens/MainMenuButtonContainer.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/MenuMoves.h"

using Kestro::Skyrondel::UI::Popups::MainMenuButtonContainer;

ENGINE_REFLECT(MainMenuButtonContainer, "Kestro.Skyrondel.UI.Popups.MainMenuButtonContainer", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<MainMenuButtonContainer>>();
}

namespace Kestro::Skyrondel::UI::Popups {

using PlayerManagement::PlayerPathPredictionManager;

void MainMenuButtonContainer::Awake() {
    SingletonBehaviour::Awake();
    // Must be read before the first move, as Restore returns to this exact point.
    startPos = GetTransform().Position();
    const auto buttons = GetComponentsInChildren<Engine::Button>(true);
    if (!buttons.empty()) buttons.back()->GetGameObject()->SetActive(false);
}

void MainMenuButtonContainer::OnEnable() {
    // Restore reactivates the object, so OnEnable runs again and again; the flag keeps the click
    // listener from being added twice.
    if (listening) return;
    listening = true;
    Listen(PlayerPathPredictionManager::OnClick, [this] {
        if (GetGameObject()->ActiveInHierarchy()) StartRoutine(MoveAway(this));
    });
}

void MainMenuButtonContainer::Start() {
    Listen(GameOverScreen::OnGiveUp, [this] { Restore(); });
    Listen(BackToMainDialog::OnReturnToMain, [this] { Restore(); });
}

Engine::Routine MainMenuButtonContainer::MoveAway(Engine::Ref<MainMenuButtonContainer> self) {
    // Minus one height moves the row down by its own height; the object is deactivated only after
    // this wait.
    co_yield MoveBySize(*self, 0, -1, MoveAwaySeconds);
    if (self) self->GetGameObject()->SetActive(false);
}

void MainMenuButtonContainer::StartMoveAway() { StartRoutine(MoveAway(this)); }

void MainMenuButtonContainer::Restore() {
    // Activated first, because the move back is hosted by this component.
    GetGameObject()->SetActive(true);
    MoveToPoint(*this, startPos, RestoreSeconds);
}

} // namespace Kestro::Skyrondel::UI::Popups
