/*
 * Opens and closes the developer panels and links their buttons to the palette editor. The menu
 * keeps no list of panels: CloseAll finds them by component type among the menu's siblings, so
 * panels must share its parent. A colour button likewise finds its editor by searching upwards.
 */
#include "screens/developer/DeveloperMenu.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "screens/developer/ColorPalletEditor.h"
#include "screens/developer/NotificationEditor.h"
#include "screens/developer/VariableRowsEditor.h"

using Kestro::Skyrondel::UI::ColorPallets::ColorSlotButton;
using Kestro::Skyrondel::UI::ColorPallets::DeveloperMenu;
using Kestro::Skyrondel::UI::ColorPallets::DeveloperPanelsLoader;

ENGINE_REFLECT(DeveloperMenu, "Kestro.Skyrondel.UI.ColorPallets.DeveloperMenu", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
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
    // The menu's own active flag is the only state, so closing it also closes panels opened from
    // elsewhere.
    if (GetGameObject()->ActiveSelf())
        CloseAll();
    else
        GetGameObject()->SetActive(true);
}

void DeveloperMenu::CloseAll() {
    if (Engine::Transform* parent = GetTransform().Parent())
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            Engine::GameObject* sibling = parent->GetChild(i)->GetGameObject();
            // VariableRowsEditor is the base of ConfigEditor and PrefEditor, so the base is asked
            // for. A new kind of panel must be added to this test, or it stays open when the menu
            // closes.
            if (sibling->GetComponent<ColorPalletEditor>() || sibling->GetComponent<VariableRowsEditor>() ||
                sibling->GetComponent<NotificationEditor>())
                sibling->SetActive(false);
        }
    // Outside the parent check, so a menu without a parent still hides itself.
    GetGameObject()->SetActive(false);
}

// A button with no palette editor above it does nothing.
void ColorSlotButton::Select() {
    if (auto* editor = GetComponentInParent<ColorPalletEditor>()) editor->SelectColor(index);
}

void DeveloperPanelsLoader::Awake() {
#ifdef DEBUG_BUILD
    if (const Engine::Template* panels = panelsTemplate.Get()) Engine::Instantiate(*panels); // a root of its own, as a canvas must be
#endif
}

} // namespace Kestro::Skyrondel::UI::ColorPallets
