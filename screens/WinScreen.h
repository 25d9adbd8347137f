#pragma once
// The win screen, as far as the game flow needs it until the screen itself is built: the
// win sequence shows it; closing it tells the game when it starts to close and once it has
// gone, which starts the next level.
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <vector>

namespace Kestro::Skyrondel::UI::Popups {

class WinScreen : public Utility::Singletons::SingletonBehaviour<WinScreen> {
public:
    // Raised when the screen starts to close.
    static Engine::Event<> OnClose;
    // Raised when it has gone, just before it is hidden.
    static Engine::Event<> OnAfterClose;

    void Awake() override;
    // Hidden on its first frame.
    void Start() override;

    void Show();
    // Raises OnClose, then OnAfterClose 0.5 s later, then hides the screen. Ignored while
    // hidden or already closing, so a level is only left once.
    void Close();
    bool IsShown() const;
    bool IsClosing() const { return closing; }

    // The buttons under the screen (inactive ones too), in hierarchy order: the first
    // closes, the second will offer the video. Null while missing.
    Engine::Button* CloseButton() const { return ButtonAt(0); }
    Engine::Button* AdButton() const { return ButtonAt(1); }

private:
    static Engine::Routine Closing(Engine::Ref<WinScreen> screen);
    Engine::Button* ButtonAt(std::size_t index) const { return index < buttons.size() ? buttons[index].Get() : nullptr; }

    std::vector<Engine::Ref<Engine::Button>> buttons;
    bool closing = false;
};

} // namespace Kestro::Skyrondel::UI::Popups
