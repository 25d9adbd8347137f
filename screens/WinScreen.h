#pragma once
// The win screen, as far as the game flow needs it until the screen itself is built: the
// win sequence shows it; closing it tells the game when it starts to close and once it has
// gone, which starts the next level.
#include "engine/base/Event.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI::Popups {

class WinScreen : public Utility::Singletons::SingletonBehaviour<WinScreen> {
public:
    // Raised when the screen starts to close.
    static Engine::Event<> OnClose;
    // Raised when it has gone, just before it is hidden.
    static Engine::Event<> OnAfterClose;


    // Hidden on its first frame.
    void Start() override;

    void Show();
    // Raises OnClose, then OnAfterClose 0.5 s later, then hides the screen.
    void Close();
    bool IsShown() const;
};

} // namespace Kestro::Skyrondel::UI::Popups
