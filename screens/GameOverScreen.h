#pragma once
// The game-over screen: shown on every game over (a second one while shown changes
// nothing), it holds one element lock while shown and offers a second chance for a video
// watched to the end, or a give-up, which every third game comes with a skippable video. Its
// two events tell the rest of the game what the player chose. Once a choice has been carried
// out the buttons stay off until the next showing, so a tap during the shrink changes nothing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <vector>

namespace Kestro::Skyrondel::UI::Popups {

class GameOverScreen : public Utility::Singletons::SingletonBehaviour<GameOverScreen> {
public:
    static constexpr float PanelSeconds = 0.5f;
    static constexpr float SwingSeconds = 1.0f;
    static constexpr float SwingDegrees = 5.0f;
    static constexpr int VideoEveryGames = 3;

    Engine::Ref<Engine::AudioClip> loseSound;
    Engine::Ref<Engine::AudioClip> giveUpSound;

    // The player gave up (or a give-up was sent from elsewhere), before the game manager
    // changes to a new level.
    static Engine::Event<> OnGiveUp;
    // A second-chance video was watched to the end.
    static Engine::Event<> OnSecondChance;

    // Raises OnGiveUp, then asks the game manager for a new level; the screen is left alone.
    static void SendGiveUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The two buttons' handlers.
    void SecondChance();
    void GiveUp();

    void SetButtonsActive(bool state);
    Engine::RoutineHandle Appear();
    Engine::RoutineHandle Shrink();
    void OnGameOverAdEnd();
    void OnSecondChanceAdEnd();
    static Engine::Routine DisableButtonsTemp(Engine::Ref<GameOverScreen> self, float seconds);

    // The active buttons under the screen at its creation, in hierarchy order: the first
    // offers the second chance, the second gives up. Null while missing.
    Engine::Button* SecondChanceButton() const { return ButtonAt(0); }
    Engine::Button* GiveUpChanceButton() const { return ButtonAt(1); }
    Engine::AudioSource* Audio() const { return audio.Get(); }
    void SetAudio(Engine::AudioSource* source) { audio = source; }

private:
    Engine::Button* ButtonAt(std::size_t index) const { return index < buttons.size() ? buttons[index].Get() : nullptr; }
    Engine::Transform* PanelTransform() const;
    void PlaySound(Engine::AudioClip* clip);
    void StartSwing();
    static Engine::Routine SwingNextFrame(Engine::Ref<Engine::Button> button);

    std::vector<Engine::Ref<Engine::Button>> buttons;
    Engine::Ref<Engine::AudioSource> audio;
};

} // namespace Kestro::Skyrondel::UI::Popups
