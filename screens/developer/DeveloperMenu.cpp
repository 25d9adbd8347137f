#include "screens/developer/DeveloperMenu.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefReflection.h"
#include "screens/developer/ColorPalletEditor.h"

using Kestro::Skyrondel::UI::ColorPallets::ColorSlotButton;
using Kestro::Skyrondel::UI::ColorPallets::DeveloperMenu;
using Kestro::Skyrondel::UI::ColorPallets::DeveloperPanelsLoader;

ENGINE_REFLECT(DeveloperMenu, "Kestro.Skyrondel.UI.ColorPallets.DeveloperMenu", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("panels", &DeveloperMenu::panels)
        .Method("Toggle", &DeveloperMenu::Toggle)
        .Method("CloseAll", &DeveloperMenu::CloseAll);
}

ENGINE_REFLECT(ColorSlotButton, "Kestro.Skyrondel.UI.ColorPallets.ColorSlotButton", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("index", &ColorSlotButton::index).Method("Select", &ColorSlotButton::Select);
}

ENGINE_REFLECT(DeveloperPanelsLoader, "Kestro.Skyrondel.UI.ColorPallets.DeveloperPanelsLoader", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("panelsTemplate", &DeveloperPanelsLoader::panelsTemplate);
}

namespace Kestro::Skyrondel::UI::ColorPallets {

void DeveloperMenu::Start() { GetGameObject()->SetActive(false); }

void DeveloperMenu::Toggle() {
    if (GetGameObject()->ActiveSelf())
        CloseAll();
    else
        GetGameObject()->SetActive(true);
}

void DeveloperMenu::CloseAll() {
    for (const auto& panel : panels)
        if (Engine::GameObject* object = panel.Get()) object->SetActive(false);
    GetGameObject()->SetActive(false);
}

void ColorSlotButton::Select() {
    if (auto* editor = GetComponentInParent<ColorPalletEditor>()) editor->SelectColor(index);
}

void DeveloperPanelsLoader::Awake() {
#ifdef DEBUG_BUILD
    if (const Engine::Template* panels = panelsTemplate.Get()) Engine::Instantiate(*panels); // a root of its own, as a canvas must be
#endif
}

} // namespace Kestro::Skyrondel::UI::ColorPallets
