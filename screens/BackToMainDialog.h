#pragma once
// The pause dialog, as far as the game flow needs it until the dialog itself is built: its
// three events, which tell the rest of the game that the game was paused, resumed, or left
// for the main menu. Hidden at creation.
#include "engine/base/Event.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI::Popups {

class BackToMainDialog : public Utility::Singletons::SingletonBehaviour<BackToMainDialog> {
public:
    static Engine::Event<> OnAppear;
    static Engine::Event<> OnStayInGame;
    // The player left the level for the menu, before the game manager changes level.
    static Engine::Event<> OnReturnToMain;


    void Awake() override;
};

} // namespace Kestro::Skyrondel::UI::Popups
