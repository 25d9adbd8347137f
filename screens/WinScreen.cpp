#include "screens/WinScreen.h"

#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

using Kestro::Skyrondel::UI::Popups::WinScreen;

ENGINE_REFLECT(WinScreen, "Kestro.Skyrondel.UI.Popups.WinScreen", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<WinScreen>>();
}

namespace Kestro::Skyrondel::UI::Popups {

Engine::Event<> WinScreen::OnClose;
Engine::Event<> WinScreen::OnAfterClose;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    WinScreen::OnClose.Clear();
    WinScreen::OnAfterClose.Clear();
});
} // namespace

Engine::Routine WinScreen::Closing(Engine::Ref<WinScreen> screen) {
    co_yield Engine::WaitForSecondsRealtime{0.5f};
    WinScreen::OnAfterClose.Raise();
    if (!screen) co_return;
    screen->closing = false;
    screen->GetGameObject()->SetActive(false);
}

void WinScreen::Awake() {
    SingletonBehaviour::Awake();
    for (Engine::Button* button : GetComponentsInChildren<Engine::Button>(true)) buttons.emplace_back(button);
}

void WinScreen::Start() { GetGameObject()->SetActive(false); }

void WinScreen::Show() {
    closing = false;
    GetGameObject()->SetActive(true);
}

void WinScreen::Close() {
    if (!IsShown() || closing) return;
    closing = true;
    OnClose.Raise();
    StartRoutine(Closing(this));
}

bool WinScreen::IsShown() const { return GetGameObject()->ActiveSelf(); }

} // namespace Kestro::Skyrondel::UI::Popups
