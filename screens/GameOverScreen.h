#pragma once
// The game-over screen, as far as the game flow needs it until the screen itself is built:
// shown on every game over (a second one while shown changes nothing), it holds one element
// lock while shown and offers two choices. Giving up tells the game and asks for a new
// level; continuing tells the game and play goes on. No video is shown yet.
#include "engine/base/Event.h"
#include "framework/singletons/SingletonBehaviour.h"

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
    void OnDestroy() override;

    // The two buttons' handlers.
    void SecondChance();
    void GiveUp();

private:
    void Show();
    void Hide();

    Engine::EventToken gameOverToken = 0;
};

} // namespace Kestro::Skyrondel::UI::Popups
