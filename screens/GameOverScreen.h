#pragma once
// The game-over screen, as far as the game flow needs it until the screen itself is built:
// shown on every game over (a second one while shown changes nothing), it holds one element
// lock while shown and offers two choices on its buttons, which the scene binds to
// SecondChance and GiveUp. Giving up tells the game and asks for a new level; continuing
// asks for a video, and once it has been watched to the end tells the game and play goes on
// (a failed video shows the no-internet banner; the screen stays).
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <vector>

namespace Kestro::Skyrondel::UI::Popups {

class GameOverScreen : public Utility::Singletons::SingletonBehaviour<GameOverScreen> {
public:
    // The player gave up (or a give-up was sent from elsewhere), before the game manager
    // changes to a new level.
    static Engine::Event<> OnGiveUp;
    // The player took the second chance.
    static Engine::Event<> OnSecondChance;

    // Raises OnGiveUp, then asks the game manager for a new level; the screen is left alone.
    static void SendGiveUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The two buttons' handlers.
    void SecondChance();
    void GiveUp();

    // The active buttons under the screen at its creation, in hierarchy order: the first
    // offers the second chance, the second gives up. Null while missing.
    Engine::Button* SecondChanceButton() const { return ButtonAt(0); }
    Engine::Button* GiveUpChanceButton() const { return ButtonAt(1); }

private:
    void Show();
    void Hide();
    Engine::Button* ButtonAt(std::size_t index) const { return index < buttons.size() ? buttons[index].Get() : nullptr; }

    std::vector<Engine::Ref<Engine::Button>> buttons;
};

} // namespace Kestro::Skyrondel::UI::Popups
