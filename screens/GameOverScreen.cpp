#include "screens/GameOverScreen.h"

#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "gameplay/GameManager.h"
#include "engine/base/Console.h"
#include "gameplay/elements/Element.h"
#include "services/ads/AdHandler.h"
#include "services/ads/AdManager.h"

using Kestro::Skyrondel::UI::Popups::GameOverScreen;

ENGINE_REFLECT(GameOverScreen, "Kestro.Skyrondel.UI.Popups.GameOverScreen", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<GameOverScreen>>()
        .Method("SecondChance", &GameOverScreen::SecondChance)
        .Method("GiveUp", &GameOverScreen::GiveUp);
}

namespace Kestro::Skyrondel::UI::Popups {

Engine::Event<> GameOverScreen::OnGiveUp;
Engine::Event<> GameOverScreen::OnSecondChance;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    GameOverScreen::OnGiveUp.Clear();
    GameOverScreen::OnSecondChance.Clear();
});
} // namespace

void GameOverScreen::SendGiveUp() {
    OnGiveUp.Raise();
    if (auto* manager = GameManager::Instance()) manager->ChangeLevel();
}

void GameOverScreen::Awake() {
    SingletonBehaviour::Awake();
    for (Engine::Button* button : GetComponentsInChildren<Engine::Button>()) buttons.emplace_back(button);
    Listen(GameManager::OnGameOver, [this] { Show(); });
    Hide();
}

// The lock pairs with the object's enabling, so a repeated game over takes no second one.
void GameOverScreen::OnEnable() { Elements::Element::SetCanMove(false); }
void GameOverScreen::OnDisable() { Elements::Element::SetCanMove(true); }

void GameOverScreen::SecondChance() {
    auto* ads = Managers::Ads::AdManager::Instance();
    if (!ads) {
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, "There is no video ad manager in the scene for the second chance");
        return;
    }
    Engine::Ref<GameOverScreen> self(this);
    auto handler = std::make_shared<Managers::Ads::AdHandler>();
    handler->OnCompleteCallback = [self] {
        OnSecondChance.Raise();
        if (self) self->Hide();
    };
    ads->StartAd(Managers::Ads::AdType::Video, handler);
}

void GameOverScreen::GiveUp() {
    SendGiveUp();
    Hide();
}

void GameOverScreen::Show() { GetGameObject()->SetActive(true); }
void GameOverScreen::Hide() { GetGameObject()->SetActive(false); }

} // namespace Kestro::Skyrondel::UI::Popups
