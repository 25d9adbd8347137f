#include "screens/BackToMainDialog.h"

#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "gameplay/GameManager.h"

using Kestro::Skyrondel::UI::Popups::BackToMainDialog;

ENGINE_REFLECT(BackToMainDialog, "Kestro.Skyrondel.UI.Popups.BackToMainDialog", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<BackToMainDialog>>()
        .Method("Appear", &BackToMainDialog::Appear)
        .Method("Close", &BackToMainDialog::Close)
        .Method("BackToMain", &BackToMainDialog::BackToMain);
}

namespace Kestro::Skyrondel::UI::Popups {

Engine::Event<> BackToMainDialog::OnAppear;
Engine::Event<> BackToMainDialog::OnStayInGame;
Engine::Event<> BackToMainDialog::OnReturnToMain;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    BackToMainDialog::OnAppear.Clear();
    BackToMainDialog::OnStayInGame.Clear();
    BackToMainDialog::OnReturnToMain.Clear();
});
} // namespace

void BackToMainDialog::Awake() {
    SingletonBehaviour::Awake();
    GetGameObject()->SetActive(false);
}

void BackToMainDialog::Appear() {
    GetGameObject()->SetActive(true);
    OnAppear.Raise();
    Engine::Time::SetTimeScale(0);
}

void BackToMainDialog::Close() {
    OnStayInGame.Raise();
    Engine::Time::SetTimeScale(1);
    GetGameObject()->SetActive(false);
}

void BackToMainDialog::BackToMain() {
    OnReturnToMain.Raise();
    if (auto* manager = GameManager::Instance()) manager->ChangeLevel();
    Engine::Time::SetTimeScale(1);
    GetGameObject()->SetActive(false);
}

} // namespace Kestro::Skyrondel::UI::Popups
