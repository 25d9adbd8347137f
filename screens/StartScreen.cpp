/*
 * Slides the menu overlay away after a click reported by the path prediction and brings it back
 * when a game is given up or left. The click listener just sets a flag; Update acts on it in a
 * later frame, and MoveAway hides the object and clears the flag. Awake has to record the position
 * before any slide, since Restore moves back to exactly that point.
 */
#include "screens/StartScreen.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/MenuMoves.h"
#include "screens/ui/TutorialAnimator.h"

using Kestro::Skyrondel::UI::Popups::StartScreen;

ENGINE_REFLECT(StartScreen, "Kestro.Skyrondel.UI.Popups.StartScreen", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Popups {

using PlayerManagement::PlayerPathPredictionManager;

void StartScreen::Awake() {
    Behaviour::Awake();
    startPos = GetTransform().Position();
    Listen(PlayerPathPredictionManager::OnClick, [this] { clicked = true; });
    Listen(GameOverScreen::OnGiveUp, [this] { Restore(); });
    Listen(BackToMainDialog::OnReturnToMain, [this] { Restore(); });
}

void StartScreen::Update() {
    if (!clicked) return;
    if (auto* hint = TutorialAnimator::Instance()) hint->SetEnabled(false);
    StartRoutine(MoveAway(this));
}

Engine::Routine StartScreen::MoveAway(Engine::Ref<StartScreen> self) {
    co_yield MoveBySize(*self, 1, 0, MoveAwaySeconds);
    // The overlay may be destroyed during the 0.2 s slide.
    if (!self) co_return;
    self->GetGameObject()->SetActive(false);
    self->clicked = false;
}

// An aim taken while the overlay was away is not waiting to send it off again.
void StartScreen::Restore() {
    clicked = false;
    // Made active before the move, so the return from where the slide left it can be seen.
    GetGameObject()->SetActive(true);
    if (auto* hint = TutorialAnimator::Instance()) hint->SetEnabled(true);
    MoveToPoint(*this, startPos, RestoreSeconds);
}

} // namespace Kestro::Skyrondel::UI::Popups
