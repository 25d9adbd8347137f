#pragma once
// The pause dialog, as far as the game flow needs it until the dialog itself is built: it
// opens (freezing the game) and closes at once, without tweens, and its three events tell
// the rest of the game that the game was paused, resumed, or left for the main menu. The
// scene binds its two buttons to Close and BackToMain. Hidden at creation.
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

    // Shows the dialog, raises OnAppear, then stops game time.
    void Appear();
    // Raises OnStayInGame, lets game time run again and hides the dialog.
    void Close();
    // Raises OnReturnToMain, asks the game manager for a new level, lets game time run
    // again and hides the dialog.
    void BackToMain();
};

} // namespace Kestro::Skyrondel::UI::Popups
