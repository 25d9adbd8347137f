#pragma once
// The controls of the developer panels: the menu that the "DEV" corner button shows and
// hides, whose buttons open the panels; a button that picks one colour of the palette
// editor; and the loader that adds the panels to the game scene in development builds
// only (in other builds it adds nothing).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace Engine {
class GameObject;
}

namespace Kestro::Skyrondel::UI::ColorPallets {

class DeveloperMenu : public Engine::Behaviour {
public:
    void Start() override;
    // Shows the menu, or hides it with every panel.
    void Toggle();
    // Hides the menu and the panels beside it.
    void CloseAll();
};

class ColorSlotButton : public Engine::Behaviour {
public:
    // Selects `index` in the palette editor above the button.
    void Select();

    // Set in the scene: the editor's colour index, 0 to 7.
    int index = 0;
};

class DeveloperPanelsLoader : public Engine::Behaviour {
public:
    void Awake() override;

    // Set in the scene.
    Engine::Ref<Engine::Template> panelsTemplate;
};

} // namespace Kestro::Skyrondel::UI::ColorPallets
